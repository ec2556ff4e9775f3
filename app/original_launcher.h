#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>

#include "core/errors/update_error.h"
#include "core/result.h"

namespace launcher {

// The installed copy deletes the executable it was copied from; that one may still be locked
// for a moment after its process ended.
inline constexpr int CLEANUP_ATTEMPTS = 20;
inline constexpr std::chrono::milliseconds CLEANUP_RETRY_INTERVAL{500};

// The file operations of the clean-up; tests put in their own.
struct CleanupSteps {
  // Deletes one file; a file that is not there is no error.
  std::function<std::error_code(const std::filesystem::path&)> remove =
      [](const std::filesystem::path& path) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return error;
      };
  std::function<void(std::chrono::milliseconds)> sleep = [](std::chrono::milliseconds d) {
    std::this_thread::sleep_for(d);
  };
};

// Deletes `original` unless it is `running_exe` itself or differs from it in size (or either
// cannot be read): up to CLEANUP_ATTEMPTS tries, CLEANUP_RETRY_INTERVAL apart. The error of the
// last try when all failed, otherwise none.
std::optional<UpdateError> delete_original_launcher(const std::filesystem::path& original,
                                                    const std::filesystem::path& running_exe,
                                                    const CleanupSteps& steps = {});

// Runs the clean-up of `original` on a detached thread of its own, which writes a failure to
// standard error. The error is the system's when no thread can be made.
[[nodiscard]] Result<void, std::error_code> start_original_launcher_cleanup(
    std::filesystem::path original);

}  // namespace launcher
