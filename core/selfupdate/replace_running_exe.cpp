#include "core/selfupdate/replace_running_exe.h"

#include "core/errors/update_error.h"
#include "core/platform/platform.h"

namespace launcher {

Result<void> replace_running_exe(const std::filesystem::path& downloaded) {
  if (auto swapped = platform::replace_running_executable(downloaded); !swapped) {
    return Err{UpdateError{UpdateError::Io{downloaded, swapped.error()}}};
  }
  if (auto removed = platform::remove_file(downloaded); !removed) {
    return Err{UpdateError{UpdateError::Io{downloaded, removed.error()}}};
  }
  return {};
}

}  // namespace launcher
