/*
 * Builds a listed file's address in steps: the manifest's folder, then the optional base on top of
 * it, then the path's segments. Each refusal made here goes through bad_url, which gives it the
 * common prefix.
 */
#include "core/update/file_url.h"

#include <string>

#include "core/errors/update_error.h"

namespace launcher {
namespace {

UpdateError bad_url(const std::string& message) {
  return UpdateError::Manifest{"bad URL: " + message};
}

}  // namespace

Result<Url> file_url(const Url& manifest_url, std::string_view base_url, std::string_view path) {
  auto folder = manifest_url.resolve(".");
  if (!folder) return Err{bad_url(folder.error())};

  Url base = *folder;
  if (!base_url.empty()) {
    std::string reference(base_url);
    // Without the final slash, URL resolution would treat the last segment as a file name, not a
    // folder.
    if (!reference.ends_with('/')) reference += '/';
    auto resolved = folder->resolve(reference);
    if (!resolved) return Err{bad_url(resolved.error())};
    base = std::move(*resolved);
  }
  if (!base.can_hold_path()) return Err{bad_url("URL cannot hold a path")};
  return base.with_path_segments(path);
}

}  // namespace launcher
