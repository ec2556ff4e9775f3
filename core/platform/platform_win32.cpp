#include <windows.h>

#include <algorithm>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/records/file_record.h"

namespace launcher::platform {
namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::uint64_t join(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::uint64_t ticks(const FILETIME& t) {
  return join(t.dwHighDateTime, t.dwLowDateTime);
}

// What the file system knows of `path`. Opening the file (not asking for its attributes by
// name) follows links; backup semantics lets a folder be opened too.
SysResult<BY_HANDLE_FILE_INFORMATION> file_information(const wchar_t* path) {
  Win32Handle file(::CreateFileW(path, 0, SHARE_ALL, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return Err{last_win32_error()};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) return Err{last_win32_error()};
  return info;
}

SysResult<FileMetadata> metadata_of(const wchar_t* path) {
  auto found = file_information(path);
  if (!found) return Err{found.error()};
  const BY_HANDLE_FILE_INFORMATION& info = *found;
  const bool is_directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return FileMetadata{
      .size = join(info.nFileSizeHigh, info.nFileSizeLow),
      .modified = filetime_to_unix_nanos(static_cast<std::int64_t>(ticks(info.ftLastWriteTime))),
      .is_regular = !is_directory,
      .is_directory = is_directory,
  };
}

}  // namespace

SysResult<FileMetadata> file_metadata(const std::filesystem::path& path) {
  return metadata_of(path.c_str());
}

SysResult<FileMetadata> FolderFiles::metadata(std::string_view relative) {
  // As appending the segments does: UTF-8 to UTF-16, the system's separator between them.
  text_.resize(prefix_);
  for (const char16_t c : utf16_from_utf8(relative)) {
    text_ += c == u'/' ? L'\\' : static_cast<wchar_t>(c);
  }
  return metadata_of(text_.c_str());
}

SysResult<FileAttributeData> file_attribute_data(const std::filesystem::path& path) {
  auto found = file_information(path.c_str());
  if (!found) return Err{found.error()};
  const BY_HANDLE_FILE_INFORMATION& info = *found;
  return FileAttributeData{
      .attributes = info.dwFileAttributes,
      .created = ticks(info.ftCreationTime),
      .accessed = ticks(info.ftLastAccessTime),
      .written = ticks(info.ftLastWriteTime),
      .size = join(info.nFileSizeHigh, info.nFileSizeLow),
  };
}

SysResult<ReadFile> ReadFile::open(const std::filesystem::path& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Err{last_win32_error()};
  return ReadFile(reinterpret_cast<std::intptr_t>(file));
}

ReadFile::ReadFile(ReadFile&& other) noexcept : handle_(other.handle_) {
  other.handle_ = -1;
}

ReadFile& ReadFile::operator=(ReadFile&& other) noexcept {
  if (this != &other) {
    Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

ReadFile::~ReadFile() {
  Win32Handle closed(reinterpret_cast<HANDLE>(handle_));
}

SysResult<std::size_t> ReadFile::read(std::span<std::byte> buffer) {
  const auto want = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), buffer.data(), want, &got, nullptr))
    return Err{last_win32_error()};
  return static_cast<std::size_t>(got);
}

SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Err{last_win32_error()};
  std::error_code error;
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) {
      error = last_win32_error();
      break;
    }
    bytes.remove_prefix(written);
  }
  if (!::CloseHandle(file) && !error) error = last_win32_error();
  if (!error) return {};
  // What was written is only a part; closed first, since an open file would only be marked.
  ::DeleteFileW(path.c_str());
  return Err{error};
}

}  // namespace launcher::platform
