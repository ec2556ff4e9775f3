/*
 * Answers questions about files and reads them through Win32 calls. Metadata, identity and
 * attribute data share one pattern: the path goes through an open that asks for no access, and the
 * facts are then taken from the handle, not from the name. Reading content uses a separate open
 * with read access, whose handle the ReadFile keeps.
 */
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "core/platform/platform.h"
#include "core/platform/win32_error.h"
#include "core/platform/win32_handle.h"
#include "core/platform/win32_long_path.h"
#include "core/records/file_record.h"

namespace launcher::platform {
namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The high half is widened before the shift, since shifting a 32-bit DWORD by 32 bits is
// undefined. High 1 and low 5 give 4294967301.
std::uint64_t join(DWORD high, DWORD low) {
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::uint64_t ticks(const FILETIME& t) {
  return join(t.dwHighDateTime, t.dwLowDateTime);
}

// `path` opened for no access at all. Opening the file (not asking for its attributes by
// name) follows links; backup semantics lets a folder be opened too.
SysResult<Win32Handle> open_for_information(const wchar_t* path) {
  // Access 0 is enough to query information, so this can succeed on a file whose content the user
  // may not read.
  Win32Handle file(::CreateFileW(path, 0, SHARE_ALL, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return Err{last_win32_error()};
  return file;
}

// What the file system knows of `path`.
SysResult<BY_HANDLE_FILE_INFORMATION> file_information(const wchar_t* path) {
  auto file = open_for_information(path);
  if (!file) return Err{file.error()};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file->get(), &info)) return Err{last_win32_error()};
  return info;
}

SysResult<FileMetadata> metadata_of(const wchar_t* path) {
  auto found = file_information(path);
  if (!found) return Err{found.error()};
  const BY_HANDLE_FILE_INFORMATION& info = *found;
  // Regular here means no more than "not a folder"; there is no third kind, unlike in the POSIX
  // version, where a device is neither.
  const bool is_directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return FileMetadata{
      .size = join(info.nFileSizeHigh, info.nFileSizeLow),
      .modified = filetime_to_unix_nanos(static_cast<std::int64_t>(ticks(info.ftLastWriteTime))),
      .is_regular = !is_directory,
      .is_directory = is_directory,
  };
}

}  // namespace

bool FileHandleTraits::close(Value handle) {
  return Win32HandleTraits::close(reinterpret_cast<HANDLE>(handle));
}

SysResult<FileMetadata> file_metadata(const std::filesystem::path& path) {
  return metadata_of(system_path(path).c_str());
}

SysResult<FileMetadata> FolderFiles::metadata(std::string_view relative) {
  // As appending the segments does: UTF-8 to UTF-16, the system's separator between them.
  text_.resize(prefix_);
  for (const char16_t c : utf16_from_utf8(relative)) {
    text_ += c == u'/' ? L'\\' : static_cast<wchar_t>(c);
  }
  // A long text takes the way through system_path, at the cost of a path object; shorter ones go
  // to the system directly. Either way text_ keeps the whole name until the next call cuts it back
  // to the prefix.
  if (text_.size() >= long_path::SHORTEST_LIMIT) return file_metadata(text_);
  return metadata_of(text_.c_str());
}

SysResult<FileIdentity> file_identity(const std::filesystem::path& path) {
  auto file = open_for_information(system_path(path).c_str());
  if (!file) return Err{file.error()};
  // The 128-bit id where the system has it: on ReFS the 64-bit file index is not unique.
  FILE_ID_INFO id{};
  // A file system that cannot answer this query makes it fail, which is not reported: the older
  // 64-bit index below is used instead.
  if (::GetFileInformationByHandleEx(file->get(), FileIdInfo, &id, sizeof id)) {
    FileIdentity identity{.volume = id.VolumeSerialNumber};
    std::memcpy(identity.file.data(), &id.FileId, sizeof id.FileId);
    return identity;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file->get(), &info)) return Err{last_win32_error()};
  FileIdentity identity{.volume = info.dwVolumeSerialNumber};
  const std::uint64_t index = join(info.nFileIndexHigh, info.nFileIndexLow);
  // The index takes the first 8 bytes and the other 8 stay zero.
  std::memcpy(identity.file.data(), &index, sizeof index);
  return identity;
}

SysResult<FileAttributeData> file_attribute_data(const std::filesystem::path& path) {
  auto found = file_information(system_path(path).c_str());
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
  // Without backup semantics a folder cannot be opened here, so opening one to read fails at this
  // point.
  HANDLE file = ::CreateFileW(system_path(path).c_str(), GENERIC_READ, SHARE_ALL, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Err{last_win32_error()};
  return ReadFile(FileHandle(reinterpret_cast<std::intptr_t>(file)));
}

SysResult<std::size_t> ReadFile::read(std::span<std::byte> buffer) {
  // ReadFile takes a 32-bit count. A buffer of exactly 4 GiB would be cut to 0 by the cast alone,
  // and the result would look like the end of the file; capped at 1 GiB it gives a short read, and
  // the caller asks again.
  const auto want = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_.get()), buffer.data(), want, &got, nullptr))
    return Err{last_win32_error()};
  return static_cast<std::size_t>(got);
}

}  // namespace launcher::platform
