#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/hash/sha256.h"
#include "core/result.h"

namespace launcher {

inline constexpr std::size_t HASH_BUFFER_SIZE = 1024 * 1024;
inline constexpr std::uint64_t WHOLE_FILE = ~std::uint64_t{0};

// SHA-256 state over the first min(limit, length) bytes of the file, left unfinished
// so that a resumed download can go on feeding it.
Result<Sha256, std::error_code> hash_file_prefix(const std::filesystem::path& path,
                                                 std::uint64_t limit);

// The blocking-pool body that hashes a partial download before it is resumed.
Result<Sha256, std::error_code> hash_part_prefix_task(const std::filesystem::path& part_path,
                                                      std::uint64_t length);

}  // namespace launcher
