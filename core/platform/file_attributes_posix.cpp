/*
 * Fills Windows-style file attributes and times from one statx call. Times become counts of
 * 100-nanosecond steps since 1601, with 0 where no creation time is known.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

// Seconds from 1601-01-01 (the file-time epoch) to 1970-01-01.
constexpr std::int64_t FILETIME_EPOCH_OFFSET = 11'644'473'600;

std::uint64_t to_filetime(const struct statx_timestamp& t) {
  const std::int64_t seconds = t.tv_sec + FILETIME_EPOCH_OFFSET;
  // Times before 1601 would wrap around as unsigned, so they become 0. The epoch of 1970 gives
  // 116444736000000000.
  if (seconds < 0) return 0;
  return static_cast<std::uint64_t>(seconds) * 10'000'000u + t.tv_nsec / 100u;
}

}  // namespace

SysResult<FileAttributeData> file_attribute_data(const std::filesystem::path& path) {
  struct statx st {};
  // statx, not stat: only it knows the creation time, on file systems that keep one.
  const unsigned mask =
      STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
  // With no flags set, a symbolic link is followed and its target described.
  if (::statx(AT_FDCWD, path.c_str(), 0, mask, &st) != 0) {
    return Err{std::error_code(errno, std::system_category())};
  }
  std::uint32_t attributes =
      S_ISDIR(st.stx_mode) ? file_attributes::directory : file_attributes::archive;
  // Read-only means that nobody may write: mode 0444 counts, 0644 does not.
  if ((st.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attributes |= file_attributes::read_only;
  return FileAttributeData{
      .attributes = attributes,
      .created = (st.stx_mask & STATX_BTIME) != 0 ? to_filetime(st.stx_btime) : 0,
      .accessed = to_filetime(st.stx_atime),
      .written = to_filetime(st.stx_mtime),
      .size = st.stx_size,
  };
}

}  // namespace launcher::platform
