/*
 * Answers questions about files and reads them through POSIX calls. Both metadata entry points end
 * in one helper built on stat, while the identity query makes its own stat call. A failed system
 * call comes back as its errno value in the system category. A descriptor opened here passes
 * straight into the ReadFile that owns it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

std::error_code last_error() {
  return {errno, std::system_category()};
}

std::uint64_t unix_nanos(const struct timespec& t) {
  // Negative seconds (a time before 1970) would wrap to a huge number in the cast below. Otherwise
  // 2 s and 5 ns give 2000000005.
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

bool FileHandleTraits::close(Value handle) {
  return ::close(static_cast<int>(handle)) == 0;
}

SysResult<FileMetadata> file_metadata(const std::filesystem::path& path) {
  return metadata_of(path.c_str());
}

SysResult<FileMetadata> FolderFiles::metadata(std::string_view relative) {
  // The relative path's bytes and separators are already this system's own.
  text_.resize(prefix_);
  text_ += relative;
  return metadata_of(text_.c_str());
}

SysResult<FileIdentity> file_identity(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Err{last_error()};
  FileIdentity identity{.volume = static_cast<std::uint64_t>(st.st_dev)};
  const auto inode = static_cast<std::uint64_t>(st.st_ino);
  // Fills the first 8 of the 16 bytes; the others stay zero from the initializer, so two
  // identities of one file compare equal.
  std::memcpy(identity.file.data(), &inode, sizeof inode);
  return identity;
}

SysResult<ReadFile> ReadFile::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Err{last_error()};
  return ReadFile(FileHandle(fd));
}

SysResult<std::size_t> ReadFile::read(std::span<std::byte> buffer) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_.get()), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal that interrupts the call before any byte arrives is no failure: the read is made
    // again.
    if (errno != EINTR) return Err{last_error()};
  }
}

}  // namespace launcher::platform
