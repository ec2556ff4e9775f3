#include "core/net/fetch_bytes.h"

#include <array>

#include "core/runtime/stop_sleep.h"

namespace launcher {
namespace {

Result<std::vector<std::byte>> fetch_once(const HttpClient& client, const Url& url,
                                          std::stop_token stop) {
  const std::array headers{HttpHeader{"Cache-Control", "no-cache"}};
  auto reply = client.get(url, headers, stop);
  if (!reply) return Err{UpdateError{UpdateError::Http{reply.error()}}};
  if (reply->status() < 200 || reply->status() > 299) {
    return Err{UpdateError{UpdateError::HttpStatus{url.display(), reply->status()}}};
  }
  const auto declared = reply->content_length();
  std::vector<std::byte> body;
  for (;;) {
    auto chunk = reply->next_chunk();
    if (!chunk) return Err{UpdateError{UpdateError::Http{chunk.error()}}};
    if (chunk->empty()) break;
    body.insert(body.end(), chunk->begin(), chunk->end());
  }
  if (declared && *declared != body.size()) {
    return Err{UpdateError{UpdateError::SizeMismatch{url.display(), *declared, body.size()}}};
  }
  return body;
}

bool fetch_retries(const UpdateError& error) {
  if (is_cancelled(error)) return false;
  if (is_refused_redirect(error)) return false;
  const auto* status = error.get_if<UpdateError::HttpStatus>();
  return status == nullptr || is_retryable_status(status->status);
}

}  // namespace

Result<std::vector<std::byte>> fetch_bytes(const HttpClient& client, const Url& url,
                                           std::stop_token stop) {
  for (int attempt = 1;; ++attempt) {
    auto body = fetch_once(client, url, stop);
    if (body || attempt == MAX_ATTEMPTS || !fetch_retries(body.error())) return body;
    if (!sleep_unless_stopped(stop, attempt * client.options().retry_wait)) {
      return Err{cancelled_error()};
    }
  }
}

}  // namespace launcher
