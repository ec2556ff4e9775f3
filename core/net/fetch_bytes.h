#pragma once

#include <cstddef>
#include <stop_token>
#include <vector>

#include "core/net/http_client.h"
#include "core/net/url.h"
#include "core/result.h"

namespace launcher {

// The whole body of `url`, for small documents, sent with "cache-control: no-cache". Up to
// MAX_ATTEMPTS tries; every failure but a status outside RETRYABLE and a refused redirect is
// tried again after a wait.
// Errors: Http, HttpStatus {url.display(), status}, SizeMismatch {url.display(), declared, read};
// a stop request ends it at once with is_cancelled().
[[nodiscard]] Result<std::vector<std::byte>> fetch_bytes(const HttpClient& client, const Url& url,
                                                         std::stop_token stop);

}  // namespace launcher
