#include "core/records/file_record.h"

#include <utility>

namespace launcher {

std::uint64_t filetime_to_unix_nanos(std::int64_t filetime) {
  constexpr std::int64_t unix_epoch = 116444736000000000;
  if (filetime < unix_epoch) return 0;
  // Modulo 2^64 by definition of unsigned arithmetic.
  return static_cast<std::uint64_t>(filetime - unix_epoch) * 100u;
}

FileRecord file_record_from_metadata(std::string hash, const platform::FileMetadata& metadata) {
  return FileRecord{metadata.size, metadata.modified, std::move(hash)};
}

}  // namespace launcher
