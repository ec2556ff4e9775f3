/*
 * Removes and replaces files through std::filesystem's non-throwing calls, handing their error
 * codes back as results, and sorts such codes into the kinds callers ask about.
 */
#include "core/platform/platform.h"

namespace launcher::platform {

namespace fs = std::filesystem;

SysResult<void> remove_file(const fs::path& path) {
  std::error_code error;
  // A missing file sets no error, so removing it succeeds.
  fs::remove(path, error);
  if (error) return Err{error};
  return {};
}

SysResult<void> replace_file(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // rename replaces an existing file in one step, but fails across file systems.
  fs::rename(from, to, error);
  if (error) return Err{error};
  return {};
}

SysResult<void> remove_tree(const fs::path& path) {
  std::error_code error;
  // Looks at the name itself, so a link to a folder is refused as not_a_directory.
  const auto status = fs::symlink_status(path, error);
  if (error) return Err{error};
  if (status.type() != fs::file_type::directory) {
    return Err{std::make_error_code(std::errc::not_a_directory)};
  }
  // remove_all does not follow symbolic links: a link is unlinked, its target stays.
  fs::remove_all(path, error);
  if (error) return Err{error};
  return {};
}

bool is_not_found(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory;
}

bool is_permission_denied(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
         error == std::errc::read_only_file_system;
}

}  // namespace launcher::platform
