/*
 * Runs one HTTP request on libcurl's multi interface, driven by the caller's own calls. start
 * prepares and attaches the handle; wait_for_head and then repeated next_chunk calls drive it
 * through pump. Inside those calls libcurl runs the static callbacks, which fill the head, the
 * body buffer and the flags that pump tests. A full buffer pauses the transfer until next_chunk
 * resumes it. A failure is kept, so that later next_chunk calls report it again.
 */
#include "core/net/curl_transfer.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace launcher {
namespace {

// Bytes held for the reader before the transfer is paused; with the receive buffer below this
// bounds the memory of a download whatever the file's size.
constexpr std::size_t BODY_LIMIT = 1024 * 1024;
// A long, because curl_easy_setopt is variadic and reads this option's argument as one.
constexpr long RECEIVE_BUFFER = 256 * 1024;
constexpr std::size_t IDLE_MULTIS = 4;

bool equals_ascii_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::string_view trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Names match whatever their ASCII case; of repeated headers the first one wins.
const HttpHeader* find_header(const std::vector<HttpHeader>& headers, std::string_view name) {
  for (const auto& header : headers) {
    if (equals_ascii_case(header.name, name)) return &header;
  }
  return nullptr;
}

HttpError stop_error() {
  return HttpError{HTTP_ERROR_CANCELLED, "request cancelled"};
}

// The transfer library follows a 3xx to its first location with more than blanks in it; a 3xx
// without one is the final reply.
bool is_followed_redirect(long code, const std::vector<HttpHeader>& headers) {
  if (code < 300 || code > 399) return false;
  return std::any_of(headers.begin(), headers.end(), [](const HttpHeader& header) {
    return equals_ascii_case(header.name, "location") &&
           header.value.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
  });
}

}  // namespace

// Prefers the handle given back last. A multi handle keeps its open connections between transfers,
// so reusing one can spare a new connection. A new handle is made outside the lock and may be
// null, which start checks.
CurlMulti CurlMultiPool::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      CurlMulti multi = std::move(idle_.back());
      idle_.pop_back();
      return multi;
    }
  }
  return CurlMulti(curl_multi_init());
}

// A null handle is dropped here, so take never finds one among the idle handles.
void CurlMultiPool::give_back(CurlMulti multi) {
  std::lock_guard lock(mutex_);
  if (multi && idle_.size() < IDLE_MULTIS) idle_.push_back(std::move(multi));
}

CurlTransfer::CurlTransfer(std::shared_ptr<CurlMultiPool> pool,
                           std::chrono::milliseconds read_timeout, std::stop_token stop)
    : pool_(std::move(pool)),
      multi_(pool_->take()),
      easy_(curl_easy_init()),
      read_timeout_(read_timeout),
      stop_(std::move(stop)) {}

// The order matters: the wake-up holds the raw multi handle and goes first, the easy handle must
// leave the multi before it is freed, and the multi returns to the pool last, with nothing
// attached.
CurlTransfer::~CurlTransfer() {
  wake_.reset();
  if (attached_) curl_multi_remove_handle(multi_.get(), easy_.get());
  easy_.reset();
  pool_->give_back(std::move(multi_));
}

// Each early return destroys the half-built transfer, and attached_ tells the destructor whether
// the easy handle has to be removed from the multi. The transfer itself advances only once pump
// runs.
Result<std::unique_ptr<CurlTransfer>, HttpError> CurlTransfer::start(
    const TransferSettings& settings, const Url& url, std::span<const HttpHeader> headers,
    std::stop_token stop) {
  std::unique_ptr<CurlTransfer> transfer(
      new CurlTransfer(settings.pool, settings.options.read_timeout, std::move(stop)));
  CURL* easy = transfer->easy_.get();
  if (!transfer->multi_ || easy == nullptr) {
    return Err{HttpError{CURLE_OUT_OF_MEMORY, "cannot create a transfer"}};
  }

  curl_slist* list = curl_slist_append(nullptr, "Accept: */*");
  for (const auto& header : headers) {
    if (list != nullptr)
      list = curl_slist_append(list, (header.name + ": " + header.value).c_str());
  }
  // libcurl keeps just the pointer to this list, so the transfer owns it for as long as the
  // request may read it.
  transfer->request_headers_.reset(list);
  if (list == nullptr) return Err{HttpError{CURLE_OUT_OF_MEMORY, "cannot build the request"}};

  const bool https = url.scheme() == "https";
  transfer->https_ = https;
  const auto& proxy = https ? settings.proxies.https : settings.proxies.http;
  CURLcode rc = CURLE_OK;
  // After the first failure the remaining options are skipped, so rc still holds the error that
  // caused it.
  const auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_ERRORBUFFER, transfer->error_text_);
  set(CURLOPT_URL, url.text().c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect never takes an https request to plain http.
  set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  set(CURLOPT_USERAGENT, USER_AGENT.data());
  set(CURLOPT_HTTPHEADER, list);
  set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
  set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // The operating system's trust store on Windows; elsewhere the system's CA bundle.
  set(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
  if (!settings.options.trust_file.empty()) {
    set(CURLOPT_CAINFO, settings.options.trust_file.c_str());
  }
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.options.connect_timeout.count()));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_BUFFERSIZE, RECEIVE_BUFFER);
  // The proxies come from our own reading of the environment only: "" means none, and
  // libcurl's own environment lookup never runs.
  set(CURLOPT_PROXY, proxy ? proxy->c_str() : "");
  set(CURLOPT_NOPROXY, settings.proxies.no_proxy.c_str());
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_HEADERFUNCTION, &CurlTransfer::on_header);
  set(CURLOPT_HEADERDATA, transfer.get());
  set(CURLOPT_WRITEFUNCTION, &CurlTransfer::on_body);
  set(CURLOPT_WRITEDATA, transfer.get());
  set(CURLOPT_PREREQFUNCTION, &CurlTransfer::on_connected);
  set(CURLOPT_PREREQDATA, transfer.get());
  if (rc != CURLE_OK) return Err{HttpError{rc, curl_easy_strerror(rc)}};

  const CURLMcode added = curl_multi_add_handle(transfer->multi_.get(), easy);
  if (added != CURLM_OK) return Err{HttpError{added, curl_multi_strerror(added)}};
  transfer->attached_ = true;
  transfer->wake_.emplace(transfer->stop_, Wake{transfer->multi_.get()});
  return transfer;
}

// Drives the transfer until ready() holds or the transfer has ended. An ended transfer also
// returns success here, even when it failed, so callers must look at their own condition and at
// result_. ready() is tested after curl_multi_perform because the callbacks change its state in
// there.
template <class Ready>
Result<void, HttpError> CurlTransfer::pump(Ready ready) {
  const auto wait_start = Clock::now();
  for (;;) {
    if (stop_.stop_requested()) return Err{stop_error()};
    int running = 0;
    const CURLMcode rc = curl_multi_perform(multi_.get(), &running);
    if (rc != CURLM_OK) return Err{HttpError{rc, curl_multi_strerror(rc)}};
    int queued = 0;
    // This multi carries a single easy handle, so a DONE message can only be about this transfer.
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg == CURLMSG_DONE) {
        done_ = true;
        result_ = message->data.result;
      }
    }
    // A callback that saw the stop request aborted the transfer; that is no transfer error.
    if (stop_.stop_requested()) return Err{stop_error()};
    if (ready() || done_) return {};

    auto wait = read_timeout_;
    if (connected_) {
      // Silence counts from the later of the last byte and the entry to this call, so time the
      // caller spends between calls is not blamed on the server. With a time-out of 30 s and 12 s
      // of silence, the wait below is 18 s.
      const auto silent = Clock::now() - std::max(last_byte_, wait_start);
      if (silent >= read_timeout_) {
        return Err{HttpError{
            CURLE_OPERATION_TIMEDOUT,
            "no data from the server for " + std::to_string(read_timeout_.count()) + " ms"}};
      }
      // Rounded up, since 0.4 ms cut down to 0 would make the poll return at once and the loop
      // spin.
      wait = std::chrono::ceil<std::chrono::milliseconds>(read_timeout_ - silent);
    }
    // Also returns for the transfer library's own timers (connect time-out) and for wake-ups.
    curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(wait.count()), nullptr);
  }
}

bool CurlTransfer::redirected_to_plain_http() const {
  // The refused redirect fails as an unsupported protocol, with the effective address already
  // the redirect's target.
  char* effective = nullptr;
  curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &effective);
  // Five characters are enough to tell "http:" from "https".
  return https_ && result_ == CURLE_UNSUPPORTED_PROTOCOL && effective != nullptr &&
         equals_ascii_case(std::string_view(effective).substr(0, 5), "http:");
}

// For a transfer that has ended. CURLE_OK gets here only from wait_for_head, when the transfer
// ended without a final head.
HttpError CurlTransfer::transfer_error() const {
  if (result_ == CURLE_OK) return HttpError{CURLE_GOT_NOTHING, "the server sent no reply"};
  if (redirected_to_plain_http()) {
    return HttpError{HTTP_ERROR_PLAIN_REDIRECT,
                     "the server redirected an https address to plain http"};
  }
  // libcurl's own text for this transfer is usually more exact; the general text stands in when
  // the buffer is empty.
  const std::string detail = error_text_[0] != '\0' ? error_text_ : curl_easy_strerror(result_);
  return HttpError{result_, detail};
}

void CurlTransfer::fail(HttpError error) {
  // After a stop request a callback refuses the bytes, and resuming a held-back transfer
  // reports that as a write error: whatever failed then, it is the stop.
  failure_ = stop_.stop_requested() ? stop_error() : std::move(error);
}

// Body bytes that arrive together with the head stay held for next_chunk. An error that ends the
// transfer after its head is not reported here but by next_chunk.
Result<void, HttpError> CurlTransfer::wait_for_head() {
  auto pumped = pump([this] { return head_done_; });
  if (!pumped) {
    fail(pumped.error());
  } else if (!head_done_) {
    fail(transfer_error());
  }
  if (failure_) return Err{*failure_};
  return {};
}

// The span points into body_ and is valid until the next call, which clears it. Held bytes are
// handed out before a failure is reported, and an empty span means that the transfer ended without
// error.
Result<std::span<const std::byte>, HttpError> CurlTransfer::next_chunk() {
  if (std::exchange(body_handed_out_, false)) body_.clear();
  if (failure_) return Err{*failure_};
  if (paused_) {
    // Cleared before resuming, because on_body can run inside curl_easy_pause and pause again if
    // body_ is still full; clearing it afterwards would lose that pause and stall the transfer.
    paused_ = false;
    // Hands the held bytes to on_body at once.
    const CURLcode rc = curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
    if (rc != CURLE_OK) fail(HttpError{rc, curl_easy_strerror(rc)});
  }
  if (!failure_ && body_.empty() && !done_) {
    auto pumped = pump([this] { return !body_.empty(); });
    if (!pumped) fail(pumped.error());
  }
  if (!body_.empty()) {
    body_handed_out_ = true;
    return std::span<const std::byte>(body_);
  }
  if (failure_) return Err{*failure_};
  if (result_ != CURLE_OK) {
    fail(transfer_error());
    return Err{*failure_};
  }
  return std::span<const std::byte>();
}

std::optional<std::string> CurlTransfer::header(std::string_view name) const {
  if (const auto* found = find_header(head_, name)) return found->value;
  return std::nullopt;
}

// The whole value must be one unsigned decimal: "1024" gives 1024, while "12, 12", an empty value
// or an overflow gives none.
std::optional<std::uint64_t> CurlTransfer::content_length() const {
  if (const auto* coding = find_header(head_, "transfer-encoding")) {
    if (!coding->value.empty()) return std::nullopt;  // chunked: no declared length
  }
  const auto* length = find_header(head_, "content-length");
  if (length == nullptr) return std::nullopt;
  std::uint64_t value = 0;
  const auto& text = length->value;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Runs at the empty line that closes each header block. A 302 with a location is discarded and the
// next block awaited; a 304 without one becomes the head.
void CurlTransfer::end_of_block() {
  long code = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
  // Interim replies and the redirects that the transfer follows are not the final reply.
  if (code >= 200 && !is_followed_redirect(code, block_)) {
    head_done_ = true;
    status_ = static_cast<std::uint16_t>(code);
    head_ = std::move(block_);
  }
  block_.clear();
}

// Returning anything other than count makes libcurl abort the transfer, which is how a stop
// request ends it here.
std::size_t CurlTransfer::on_header(char* data, std::size_t, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  if (transfer.stop_.stop_requested()) return 0;
  transfer.last_byte_ = Clock::now();
  if (transfer.head_done_) return count;  // trailers
  const std::string_view line(data, count);
  // A status line opens a new block, so headers of an earlier reply cannot mix with it.
  if (line.starts_with("HTTP/")) {
    transfer.block_.clear();
  } else if (trim_blanks(line).empty()) {
    transfer.end_of_block();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer.block_.push_back(HttpHeader{std::string(line.substr(0, colon)),
                                         std::string(trim_blanks(line.substr(colon + 1)))});
  }
  return count;
}

std::size_t CurlTransfer::on_body(char* data, std::size_t, std::size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  if (transfer.stop_.stop_requested()) return CURL_WRITEFUNC_ERROR;
  transfer.last_byte_ = Clock::now();
  // Bytes ahead of the final head are reported as taken but not kept.
  if (!transfer.head_done_) return count;
  // Tested before adding, so body_ may pass the limit by one piece. libcurl keeps a piece refused
  // with a pause and delivers it again after the resume, so nothing is lost.
  if (transfer.body_.size() >= BODY_LIMIT) {
    transfer.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  transfer.body_.insert(transfer.body_.end(), bytes, bytes + count);
  return count;
}

// libcurl calls this once a connection is ready and before it sends the request. From then on pump
// applies the read time-out; until then libcurl's connect time-out governs.
int CurlTransfer::on_connected(void* self, char*, char*, int, int) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  transfer.connected_ = true;
  transfer.last_byte_ = Clock::now();
  return CURL_PREREQFUNC_OK;
}

}  // namespace launcher
