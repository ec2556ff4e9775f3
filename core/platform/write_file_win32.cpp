#include <windows.h>

#include <algorithm>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"
#include "core/platform/win32_write_opening.h"

namespace launcher::platform {

SysResult<WriteFile> WriteFile::open(const std::filesystem::path& path, Mode mode) {
  const WriteOpening how = write_opening(mode);
  HANDLE file =
      ::CreateFileW(system_path(path).c_str(), how.access, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, how.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Err{last_win32_error()};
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
