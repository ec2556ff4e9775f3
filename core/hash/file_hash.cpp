#include "core/hash/file_hash.h"

#include <algorithm>
#include <memory>

#include "core/platform/platform.h"

namespace launcher {
namespace {

// Page-aligned: the system's copy into a buffer that is not aligned to a cache line splits every
// store, which costs about a quarter of the hashing speed on a file in the page cache.
struct alignas(4096) HashBuffer {
  std::byte bytes[HASH_BUFFER_SIZE];
};

}  // namespace

Result<Sha256, std::error_code> hash_file_prefix(const std::filesystem::path& path,
                                                 std::uint64_t limit) {
  auto file = platform::ReadFile::open(path);
  if (!file) return Err{file.error()};

  Sha256 state;
  if (limit == 0) return state;
  const auto buffer = std::make_unique_for_overwrite<HashBuffer>();
  std::uint64_t remaining = limit;
  while (remaining != 0) {
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(remaining, HASH_BUFFER_SIZE));
    auto got = file->read({buffer->bytes, want});
    if (!got) return Err{got.error()};
    if (*got == 0) break;
    state.update({buffer->bytes, *got});
    remaining -= *got;
  }
  return state;
}

Result<Sha256, std::error_code> hash_part_prefix_task(const std::filesystem::path& part_path,
                                                      std::uint64_t length) {
  return hash_file_prefix(part_path, length);
}

}  // namespace launcher
