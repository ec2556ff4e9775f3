/*
 * Deletes the executable an install was started from, on a background thread so that the retries
 * never hold up the window. Two checks come before the first try: the path must not be the running
 * program, and both files must have the same size.
 */
#include "app/original_launcher.h"

#include <iostream>

#include "core/platform/platform.h"
#include "core/runtime/thread_start.h"
#include "core/selfupdate/same_location.h"

namespace launcher {

std::optional<UpdateError> delete_original_launcher(const std::filesystem::path& original,
                                                    const std::filesystem::path& running_exe,
                                                    const CleanupSteps& steps) {
  if (same_location(original, running_exe)) return std::nullopt;
  const auto original_meta = platform::file_metadata(original);
  const auto running_meta = platform::file_metadata(running_exe);
  // A file of another size is not the launcher this copy was made from.
  if (!original_meta || !running_meta || original_meta->size != running_meta->size) {
    return std::nullopt;
  }
  std::error_code error;
  for (int attempt = 1; attempt <= CLEANUP_ATTEMPTS; ++attempt) {
    // The wait comes before each try but the first, so 20 tries wait 19 times, at most 9.5 seconds
    // in all.
    if (attempt > 1) steps.sleep(CLEANUP_RETRY_INTERVAL);
    error = steps.remove(original);
    if (!error || platform::is_not_found(error)) return std::nullopt;
  }
  return UpdateError{UpdateError::Io{original, error}};
}

Result<void, std::error_code> start_original_launcher_cleanup(std::filesystem::path original) {
  auto started = start_thread([path = std::move(original)] {
    const auto running_exe = platform::running_executable_path();
    // Without the running program's path neither check can be made, so nothing is deleted.
    if (!running_exe) return;
    if (auto error = delete_original_launcher(path, *running_exe)) {
      std::cerr << "could not delete the original launcher: " << display_update_error(*error)
                << '\n';
    }
  });
  if (!started) return Err{started.error()};
  // The thread owns its path, so it can outlive this call.
  started->detach();
  return {};
}

}  // namespace launcher
