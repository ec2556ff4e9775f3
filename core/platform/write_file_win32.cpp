#include <windows.h>

#include <algorithm>
#include <string>

#include "core/platform/files_win32.h"
#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"
#include "core/platform/win32_write_opening.h"

namespace launcher::platform {

SysResult<WriteFile> WriteFile::open(const std::filesystem::path& path, Mode mode) {
  const WriteOpening how = write_opening(mode);
  const std::wstring name = system_path(path);
  HANDLE file = INVALID_HANDLE_VALUE;
  // Another process (an indexer, a virus scanner) may hold an existing file for a moment.
  const std::error_code error = retry_windows_refusals(
      [&] {
        file = ::CreateFileW(name.c_str(), how.access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                             how.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        return file == INVALID_HANDLE_VALUE ? last_win32_error() : std::error_code{};
      },
      [] { return false; });
  if (error) return Err{error};
  WriteFile opened(FileHandle(reinterpret_cast<std::intptr_t>(file)));
  if (how.truncate && !::SetEndOfFile(file)) return Err{last_win32_error()};
  return opened;
}

SysResult<void> WriteFile::write(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(reinterpret_cast<HANDLE>(handle_.get()), bytes.data(), chunk, &written,
                     nullptr)) {
      return Err{last_win32_error()};
    }
    bytes = bytes.subspan(written);
  }
  return {};
}

SysResult<void> WriteFile::close() {
  if (!handle_.close()) return Err{last_win32_error()};
  return {};
}

}  // namespace launcher::platform
