#include "core/net/http_client.h"

#include <mutex>
#include <utility>

#include "core/net/curl_transfer.h"
#include "core/platform/platform.h"

namespace launcher {

bool is_retryable_status(std::uint16_t status) {
  return status == 408 || status == 429 || status >= 500;
}

bool is_cancelled(const UpdateError& error) {
  const auto* http = error.get_if<UpdateError::Http>();
  return http != nullptr && http->error.code == HTTP_ERROR_CANCELLED;
}

bool is_refused_redirect(const UpdateError& error) {
  const auto* http = error.get_if<UpdateError::Http>();
  return http != nullptr && http->error.code == HTTP_ERROR_PLAIN_REDIRECT;
}

UpdateError cancelled_error() {
  return UpdateError::Http{HttpError{HTTP_ERROR_CANCELLED, "request cancelled"}};
}

HttpReply::HttpReply(std::unique_ptr<CurlTransfer> transfer) : transfer_(std::move(transfer)) {}
HttpReply::HttpReply(HttpReply&&) noexcept = default;
HttpReply& HttpReply::operator=(HttpReply&&) noexcept = default;
HttpReply::~HttpReply() = default;

std::uint16_t HttpReply::status() const {
  return transfer_->status();
}

std::optional<std::string> HttpReply::header(std::string_view name) const {
  return transfer_->header(name);
}

std::optional<std::uint64_t> HttpReply::content_length() const {
  return transfer_->content_length();
}

Result<std::span<const std::byte>, HttpError> HttpReply::next_chunk() {
  return transfer_->next_chunk();
}

struct HttpClient::Impl {
  TransferSettings settings;
};

HttpClient::HttpClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
HttpClient::~HttpClient() = default;

const HttpClientOptions& HttpClient::options() const {
  return impl_->settings.options;
}

Result<HttpReply, HttpError> HttpClient::get(const Url& url, std::span<const HttpHeader> headers,
                                             std::stop_token stop) const {
  auto transfer = CurlTransfer::start(impl_->settings, url, headers, std::move(stop));
  if (!transfer) return Err{transfer.error()};
  auto head = (*transfer)->wait_for_head();
  if (!head) return Err{head.error()};
  return HttpReply(std::move(*transfer));
}

void install_crypto_provider() {
  // Sets up the TLS library too; must run before any other thread uses the transfer library.
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

Result<HttpClient> build_http_client(const HttpClientOptions& options) {
  static std::once_flag crypto_provider_installed;
  std::call_once(crypto_provider_installed, install_crypto_provider);

  auto impl = std::make_unique<HttpClient::Impl>();
  impl->settings.pool = std::make_shared<CurlMultiPool>();
  impl->settings.options = options;
  impl->settings.proxies =
      proxy_settings_from([](const char* name) { return platform::environment_text(name); });
  // A client is a set of transfer handles made per request; check that one can be made.
  if (CurlEasy probe(curl_easy_init()); !probe) {
    return Err{UpdateError::Http{HttpError{CURLE_FAILED_INIT, "cannot create an HTTP client"}}};
  }
  return HttpClient(std::move(impl));
}

}  // namespace launcher
