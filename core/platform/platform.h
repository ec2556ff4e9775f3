#pragma once

// The operating system as the core sees it. One implementation per platform:
// platform_posix.cpp here, platform_win32.cpp on Windows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "core/result.h"

namespace launcher::platform {

template <class T>
using SysResult = Result<T, std::error_code>;

struct FileMetadata {
  std::uint64_t size = 0;
  std::uint64_t modified = 0;  // last-write time, ns since 1970-01-01 UTC; 0 before
  bool is_regular = false;
  bool is_directory = false;
};

// Metadata of `path`, links followed.
SysResult<FileMetadata> file_metadata(const std::filesystem::path& path);

// A file opened for reading only; others may read, write and delete it meanwhile.
class ReadFile {
 public:
  static SysResult<ReadFile> open(const std::filesystem::path& path);

  ReadFile(ReadFile&& other) noexcept;
  ReadFile& operator=(ReadFile&& other) noexcept;
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;
  ~ReadFile();

  // Bytes read into `buffer`; 0 at the end of the file.
  SysResult<std::size_t> read(std::span<std::byte> buffer);

 private:
  explicit ReadFile(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;
};

// Creates or truncates `path` and writes `bytes` to it.
SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace launcher::platform
