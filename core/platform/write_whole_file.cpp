#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "core/platform/platform.h"

namespace launcher::platform {

SysResult<void> write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  auto file = WriteFile::open(path, WriteFile::Mode::Truncate);
  if (!file) return Err{file.error()};
  auto written = file->write(std::as_bytes(std::span(bytes)));
  if (written) written = file->close();
  if (written) return written;
  // The handle goes first: Windows only marks an open file for deletion.
  { const WriteFile dropped = std::move(*file); }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return written;
}

}  // namespace launcher::platform
