#pragma once

// Inside the HTTP client only: one request on libcurl. Includes curl.h, so only the client's
// .cpp files include it.

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/update_error.h"
#include "core/net/http_client.h"
#include "core/net/proxy_settings.h"
#include "core/net/url.h"
#include "core/result.h"

namespace launcher {

struct CurlMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// Multi handles of finished requests, with their open connections, for the client's next ones.
class CurlMultiPool {
 public:
  CurlMulti take();
  void give_back(CurlMulti multi);

 private:
  std::mutex mutex_;
  std::vector<CurlMulti> idle_;  // guarded by mutex_
};

// What a request takes from its client.
struct TransferSettings {
  std::shared_ptr<CurlMultiPool> pool;
  HttpClientOptions options;
  ProxySettings proxies;
};

// One request, driven through a multi handle of its own so that a stop request wakes its
// wait at once (curl_multi_wakeup) and the read timeout can be kept as silence of the server.
class CurlTransfer {
 public:
  [[nodiscard]] static Result<std::unique_ptr<CurlTransfer>, HttpError> start(
      const TransferSettings& settings, const Url& url, std::span<const HttpHeader> headers,
      std::stop_token stop);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer();

  // Runs the request until the final reply's head is in.
  [[nodiscard]] Result<void, HttpError> wait_for_head();

  std::uint16_t status() const { return status_; }
  std::optional<std::string> header(std::string_view name) const;
  std::optional<std::uint64_t> content_length() const;
  [[nodiscard]] Result<std::span<const std::byte>, HttpError> next_chunk();

 private:
  using Clock = std::chrono::steady_clock;
  struct Wake {
    CURLM* multi;
    void operator()() const { curl_multi_wakeup(multi); }
  };

  CurlTransfer(std::shared_ptr<CurlMultiPool> pool, std::chrono::milliseconds read_timeout,
               std::stop_token stop);
  template <class Ready>
  Result<void, HttpError> pump(Ready ready);
  HttpError transfer_error() const;
  void fail(HttpError error);
  bool redirected_to_plain_http() const;
  void end_of_block();

  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  static int on_connected(void* self, char*, char*, int, int);

  std::shared_ptr<CurlMultiPool> pool_;
  CurlMulti multi_;
  CurlEasy easy_;
  CurlList request_headers_;
  bool attached_ = false;
  bool https_ = false;  // of the address first requested
  std::chrono::milliseconds read_timeout_;
  std::stop_token stop_;
  char error_text_[CURL_ERROR_SIZE] = {};

  bool connected_ = false;         // the request is being sent: the read timeout runs
  Clock::time_point last_byte_{};  // of the reply, head or body
  std::vector<HttpHeader> block_;  // header lines of the reply being read
  bool head_done_ = false;         // the final reply's head is in
  std::uint16_t status_ = 0;
  std::vector<HttpHeader> head_;  // the final reply's headers
  std::vector<std::byte> body_;   // received; may have come in with the head
  bool body_handed_out_ = false;  // body_ went to the reader; drop it at the next call
  bool paused_ = false;           // curl holds bytes that did not fit into body_
  bool done_ = false;
  CURLcode result_ = CURLE_OK;
  std::optional<HttpError> failure_;  // once set, every later call returns it

  std::optional<std::stop_callback<Wake>> wake_;  // first to go, before the handles
};

}  // namespace launcher
