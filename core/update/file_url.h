#pragma once

#include <string_view>

#include "core/errors/update_error.h"
#include "core/net/url.h"
#include "core/result.h"

namespace launcher {

// The address of a listed file: the base (`base_url` resolved against the manifest's folder, or
// that folder when empty) with the path's segments appended, each percent-encoded.
// `path` has passed check_manifest_path. Failure: UpdateError::Manifest "bad URL: ...".
[[nodiscard]] Result<Url> file_url(const Url& manifest_url, std::string_view base_url,
                                   std::string_view path);

}  // namespace launcher
