#include <system_error>

#include "core/platform/platform.h"

namespace launcher::platform {

namespace fs = std::filesystem;

SysResult<void> replace_running_executable(const fs::path& new_executable) {
  auto target = running_executable_path();
  if (!target) return Err{target.error()};
  // The copy is made beside the target, so that the rename stays on one file system and swaps
  // the whole file at once; the running process keeps its old, now unnamed, file.
  fs::path copy = *target;
  copy += ".new";
  std::error_code ec;
  const auto mode = fs::status(*target, ec).permissions();
  if (!ec) {
    if (auto copied = copy_file_replacing(new_executable, copy); !copied) ec = copied.error();
  }
  if (!ec) fs::permissions(copy, mode, ec);
  if (!ec) fs::rename(copy, *target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(copy, ignored);
    return Err{ec};
  }
  return {};
}

void startup_hook(int, char**) {}

}  // namespace launcher::platform
