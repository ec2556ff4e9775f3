#pragma once

#include <cstdint>
#include <string>

#include "core/platform/platform.h"
#include "core/records/records.h"

namespace launcher {

// A file time (100 ns intervals since 1601-01-01 UTC) as ns since 1970; 0 before 1970.
std::uint64_t filetime_to_unix_nanos(std::int64_t filetime);

// A record of metadata the caller has already read; touches no file.
FileRecord file_record_from_metadata(std::string hash, const platform::FileMetadata& metadata);

}  // namespace launcher
