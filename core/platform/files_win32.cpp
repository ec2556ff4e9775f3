#include "core/platform/files_win32.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/platform/platform.h"
#include "core/platform/retry_refused.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_folder_entries.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// The error is one of `codes` from the Windows API (either error category that carries them).
bool has_windows_code(const std::error_code& error, std::initializer_list<DWORD> codes) {
  if (error.category() != win32_category() && error.category() != std::system_category())
    return false;
  for (const DWORD code : codes) {
    if (static_cast<DWORD>(error.value()) == code) return true;
  }
  return false;
}

// True when `path` was read-only and is not any more.
bool clear_read_only(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(system_path(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         ::SetFileAttributesW(system_path(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// One call on the file `target`, retried past the `retried` errors (a read-only `target`
// cleared).
template <class Call>
SysResult<void> retrying_refusals(const Call& call, const fs::path& target,
                                  std::initializer_list<DWORD> retried = BRIEF_REFUSALS) {
  const std::error_code error =
      retry_windows_refusals([&] { return call() ? std::error_code{} : last_win32_error(); },
                             [&] { return clear_read_only(target); }, retried);
  if (error) return Err{error};
  return {};
}

SysResult<void> remove_entry(const fs::path& path, DWORD attributes, DWORD reparse_tag);

SysResult<void> remove_folder_contents(const fs::path& folder) {
  FolderEntries entries(folder);
  std::error_code error;
  while (const auto* entry = entries.next(error)) {
    // The find data holds the reparse tag of an entry that is a reparse point.
    auto removed =
        remove_entry(folder / entry->cFileName, entry->dwFileAttributes, entry->dwReserved0);
    if (!removed) return removed;
  }
  if (error) return Err{error};
  return {};
}

// A link (symbolic link or junction, to a file or a folder) is removed itself, never entered.
// Windows refuses to delete a read-only entry, and a folder whose last file another process
// still holds for a moment (deleted, but not gone until it lets go) is not empty yet.
SysResult<void> remove_entry(const fs::path& path, DWORD attributes, DWORD reparse_tag) {
  const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (folder && !is_link_entry(attributes, reparse_tag)) {
    auto emptied = remove_folder_contents(path);
    if (!emptied) return emptied;
  }
  if (!folder)
    return retrying_refusals([&] { return ::DeleteFileW(system_path(path).c_str()); }, path);
  return retrying_refusals([&] { return ::RemoveDirectoryW(system_path(path).c_str()); }, path,
                           {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_DIR_NOT_EMPTY});
}

// The reparse tag of the entry that `path` names (not followed); none when it cannot be read.
std::optional<DWORD> reparse_tag(const fs::path& path) {
  WIN32_FIND_DATAW entry{};
  const FindHandle find(::FindFirstFileExW(system_path(path).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0));
  if (!find) return std::nullopt;
  return entry.dwReserved0;
}

}  // namespace

std::error_code retry_windows_refusals(const std::function<std::error_code()>& attempt,
                                       const std::function<bool()>& clear_read_only,
                                       std::initializer_list<DWORD> retried) {
  return retry_refused({
      .attempt = attempt,
      .retryable = [&](const std::error_code& e) { return has_windows_code(e, retried); },
      .clear_read_only = clear_read_only,
      .wait = [](std::chrono::milliseconds wait) { ::Sleep(static_cast<DWORD>(wait.count())); },
  });
}

SysResult<void> remove_file(const fs::path& path) {
  auto removed = retrying_refusals([&] { return ::DeleteFileW(system_path(path).c_str()); }, path);
  if (!removed && has_windows_code(removed.error(), {ERROR_FILE_NOT_FOUND})) return {};
  return removed;
}

SysResult<void> replace_file(const fs::path& from, const fs::path& to) {
  return retrying_refusals(
      [&] {
        return ::MoveFileExW(system_path(from).c_str(), system_path(to).c_str(),
                             MOVEFILE_REPLACE_EXISTING);
      },
      to);
}

SysResult<void> remove_tree(const fs::path& path) {
  // The attributes of the name itself: a link named `path` is not followed.
  const DWORD attributes = ::GetFileAttributesW(system_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return Err{last_win32_error()};
  // A reparse point whose tag cannot be read counts as a link: nothing behind it is touched.
  const DWORD tag = (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                        ? reparse_tag(path).value_or(IO_REPARSE_TAG_SYMLINK)
                        : 0;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || is_link_entry(attributes, tag))
    return Err{win32_error(ERROR_DIRECTORY)};
  return remove_entry(path, attributes, tag);
}

bool is_not_found(const std::error_code& error) {
  return has_windows_code(error, {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE,
                                  ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME}) ||
         (error.category() == std::generic_category() &&
          error == std::errc::no_such_file_or_directory);
}

bool is_permission_denied(const std::error_code& error) {
  return has_windows_code(error, {ERROR_ACCESS_DENIED, WSAEACCES, ERROR_WRITE_PROTECT}) ||
         (error.category() == std::generic_category() &&
          (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
           error == std::errc::read_only_file_system));
}

}  // namespace launcher::platform
