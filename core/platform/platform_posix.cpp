#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

std::error_code last_error() {
  return {errno, std::system_category()};
}

std::uint64_t unix_nanos(const struct timespec& t) {
  if (t.tv_sec < 0) return 0;
  return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000u +
         static_cast<std::uint64_t>(t.tv_nsec);
}

SysResult<FileMetadata> metadata_of(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return Err{last_error()};
  return FileMetadata{
      .size = static_cast<std::uint64_t>(st.st_size),
      .modified = unix_nanos(st.st_mtim),
      .is_regular = S_ISREG(st.st_mode),
      .is_directory = S_ISDIR(st.st_mode),
  };
}

}  // namespace

SysResult<FileMetadata> file_metadata(const std::filesystem::path& path) {
  return metadata_of(path.c_str());
}

SysResult<FileMetadata> FolderFiles::metadata(std::string_view relative) {
  // The relative path's bytes and separators are already this system's own.
  text_.resize(prefix_);
  text_ += relative;
  return metadata_of(text_.c_str());
}

SysResult<ReadFile> ReadFile::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Err{last_error()};
  return ReadFile(fd);
}

ReadFile::ReadFile(ReadFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

ReadFile::~ReadFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

SysResult<std::size_t> ReadFile::read(std::span<std::byte> buffer) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return Err{last_error()};
  }
}

SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Err{last_error()};
  std::error_code error;
  while (!bytes.empty() && !error) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = last_error();
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  if (::close(fd) != 0 && !error) error = last_error();
  if (!error) return {};
  // What was written is only a part.
  ::unlink(path.c_str());
  return Err{error};
}

}  // namespace launcher::platform
