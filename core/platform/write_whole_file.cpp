#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "core/platform/platform.h"
#include "core/platform/write_new_file.h"

namespace launcher::platform {

SysResult<void> write_new_file(const std::filesystem::path& path,
                               const std::function<SysResult<void>(WriteFile&)>& fill) {
  auto file = WriteFile::open(path, WriteFile::Mode::Truncate);
  if (!file) return Err{file.error()};
  auto written = fill(*file);
  if (written) written = file->close();
  if (written) return written;
  // The handle goes first: Windows only marks an open file for deletion.
  { const WriteFile dropped = std::move(*file); }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return written;
}

SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  return write_new_file(
      path, [&](WriteFile& file) { return file.write(std::as_bytes(std::span(bytes))); });
}

}  // namespace launcher::platform
