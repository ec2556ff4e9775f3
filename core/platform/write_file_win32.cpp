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
  WriteFile opened(reinterpret_cast<std::intptr_t>(file));
  if (how.truncate && !::SetEndOfFile(file)) return Err{last_win32_error()};
  return opened;
}

WriteFile::WriteFile(WriteFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

WriteFile& WriteFile::operator=(WriteFile&& other) noexcept {
  if (this != &other) {
    Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

WriteFile::~WriteFile() {
  Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
}

SysResult<void> WriteFile::write(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(reinterpret_cast<HANDLE>(handle_), bytes.data(), chunk, &written, nullptr)) {
      return Err{last_win32_error()};
    }
    bytes = bytes.subspan(written);
  }
  return {};
}

SysResult<void> WriteFile::close() {
  const auto handle = reinterpret_cast<HANDLE>(handle_);
  handle_ = -1;
  if (!::CloseHandle(handle)) return Err{last_win32_error()};
  return {};
}

}  // namespace launcher::platform
