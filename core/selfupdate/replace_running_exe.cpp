#include "core/selfupdate/replace_running_exe.h"

#include <system_error>

#include "core/errors/update_error.h"
#include "core/platform/platform.h"

namespace launcher {

Result<void> replace_running_exe(const std::filesystem::path& downloaded) {
  if (auto swapped = platform::replace_running_executable(downloaded); !swapped) {
    return Err{UpdateError{UpdateError::Io{downloaded, swapped.error()}}};
  }
  std::error_code ec;
  std::filesystem::remove(downloaded, ec);
  if (ec) return Err{UpdateError{UpdateError::Io{downloaded, ec}}};
  return {};
}

}  // namespace launcher
