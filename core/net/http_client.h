#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/update_error.h"
#include "core/net/url.h"
#include "core/result.h"
#include "core/selfupdate/launcher_version.h"

namespace launcher {

namespace detail {
// The launcher's name, a slash and its version, with a NUL after it for curl.
inline constexpr auto USER_AGENT_BYTES = [] {
  constexpr std::string_view name = "velmo-launcher/";
  std::array<char, name.size() + LAUNCHER_VERSION.size() + 1> text{};
  std::ranges::copy(LAUNCHER_VERSION, std::ranges::copy(name, text.begin()).out);
  return text;
}();
}  // namespace detail

// The user-agent header of every request.
inline constexpr std::string_view USER_AGENT{detail::USER_AGENT_BYTES.data(),
                                             detail::USER_AGENT_BYTES.size() - 1};
// Establishing a connection, TLS handshake included.
inline constexpr std::chrono::milliseconds CONNECT_TIMEOUT = std::chrono::seconds{15};
// Silence of the server: before the reply's head, and between two chunks of the body.
inline constexpr std::chrono::milliseconds READ_TIMEOUT = std::chrono::seconds{30};
// Tries of one fetch_bytes or download_file call.
inline constexpr int MAX_ATTEMPTS = 3;
// Redirects followed in a row; one more fails the request.
inline constexpr long MAX_REDIRECTS = 10;

// HttpError::code of a request given up because its stop token was requested: the caller is
// abandoning the work, so nothing retries it. Other codes are the transfer library's, but for
// the one below.
inline constexpr int HTTP_ERROR_CANCELLED = -1;
// HttpError::code of a redirect from https to plain http, which the client refuses: every try
// meets the same redirect, so nothing retries it.
inline constexpr int HTTP_ERROR_PLAIN_REDIRECT = -2;

// 408, 429 and every status of 500 or above.
bool is_retryable_status(std::uint16_t status);
// An error made by a stop request (HTTP_ERROR_CANCELLED) rather than by the server or the disk.
bool is_cancelled(const UpdateError& error);
UpdateError cancelled_error();
// The refused redirect from https to plain http (HTTP_ERROR_PLAIN_REDIRECT).
bool is_refused_redirect(const UpdateError& error);

// Time limits of a client. The defaults are the launcher's; tests shorten them.
struct HttpClientOptions {
  std::chrono::milliseconds connect_timeout = CONNECT_TIMEOUT;
  std::chrono::milliseconds read_timeout = READ_TIMEOUT;
  // The wait after failed try n is n times this.
  std::chrono::milliseconds retry_wait = std::chrono::seconds{1};
  // Tests only: certificates to trust in place of the system's trust store. Empty: the system's.
  std::string trust_file;
};

struct HttpHeader {
  std::string name;
  std::string value;
};

class CurlTransfer;

// The final reply of a request, once its head has arrived; the body is read chunk by chunk.
// Dropping it ends the request.
class HttpReply {
 public:
  explicit HttpReply(std::unique_ptr<CurlTransfer> transfer);
  HttpReply(HttpReply&&) noexcept;
  HttpReply& operator=(HttpReply&&) noexcept;
  ~HttpReply();

  std::uint16_t status() const;
  // The first header of that name (ASCII case ignored), without surrounding blanks.
  std::optional<std::string> header(std::string_view name) const;
  // The body length that the reply declares, when it declares an exact one.
  std::optional<std::uint64_t> content_length() const;
  // The next bytes of the body, valid until the next call; empty at the end of the body.
  // A stop request gives HTTP_ERROR_CANCELLED.
  [[nodiscard]] Result<std::span<const std::byte>, HttpError> next_chunk();

 private:
  std::unique_ptr<CurlTransfer> transfer_;
};

// An HTTP/1.1 client: user agent, accept "*/*", no content decoding, the time limits above,
// redirects (never from https to plain http), Basic authorization from the URL, TLS checked
// against the system's trust store, proxies from the environment as read when it was built.
// Requests may run concurrently from several threads.
class HttpClient {
 public:
  struct Impl;
  explicit HttpClient(std::unique_ptr<Impl> impl);
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

  // Sends a GET request with the default headers and `headers`, and returns once the final
  // reply's head has arrived (any status). A stop request gives HTTP_ERROR_CANCELLED at once.
  [[nodiscard]] Result<HttpReply, HttpError> get(const Url& url,
                                                 std::span<const HttpHeader> headers,
                                                 std::stop_token stop) const;

  const HttpClientOptions& options() const;

 private:
  std::unique_ptr<Impl> impl_;
};

// A new client with its own connections. Failure: UpdateError::Http.
[[nodiscard]] Result<HttpClient> build_http_client(const HttpClientOptions& options = {});

// The process-wide TLS and transfer library set-up; build_http_client runs it once.
void install_crypto_provider();

}  // namespace launcher
