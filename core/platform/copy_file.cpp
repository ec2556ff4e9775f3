// The copy for every platform, on the layer's own reads and writes, so that a failed write
// reports the system's reason (no space left, quota) rather than a generic one.
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/write_new_file.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t COPY_BUFFER = std::size_t{1} << 20;

// Everything `source` still holds, written to `target`.
SysResult<void> write_rest(ReadFile& source, WriteFile& target) {
  std::vector<std::byte> buffer(COPY_BUFFER);
  for (;;) {
    auto got = source.read(buffer);
    if (!got) return Err{got.error()};
    if (*got == 0) return {};
    if (auto written = target.write(std::span(buffer).first(*got)); !written) return written;
  }
}

}  // namespace

SysResult<void> copy_file_replacing(const fs::path& from, const fs::path& to) {
  auto source = ReadFile::open(from);
  if (!source) return Err{source.error()};
  std::error_code error;
  const auto permissions = fs::status(from, error).permissions();
  if (error) return Err{error};
  auto written = write_new_file(to, [&](WriteFile& target) { return write_rest(*source, target); });
  if (!written) return written;
  fs::permissions(to, permissions, error);
  if (!error) return {};
  std::error_code ignored;
  fs::remove(to, ignored);
  return Err{error};
}

}  // namespace launcher::platform
