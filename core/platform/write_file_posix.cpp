#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

std::error_code last_error() {
  return {errno, std::system_category()};
}

}  // namespace

SysResult<WriteFile> WriteFile::open(const std::filesystem::path& path, Mode mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return Err{last_error()};
  return WriteFile(FileHandle(fd));
}

SysResult<void> WriteFile::write(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(static_cast<int>(handle_.get()), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Err{last_error()};
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return {};
}

SysResult<void> WriteFile::close() {
  if (!handle_.close()) return Err{last_error()};
  return {};
}

}  // namespace launcher::platform
