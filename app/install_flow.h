#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/platform/platform.h"
#include "core/result.h"

namespace launcher {

// Created and deleted in the chosen folder to learn whether the launcher may write there.
inline constexpr std::string_view WRITE_PROBE_FILE = ".launcher-write-test";

// The game counts as installed when LAUNCHER_GAME_DIR is set (to anything), or when the game
// folder holds the state file.
bool is_installed();

// The default folder: the brand name in the system's games folder (C:\Games\<brand> on a usual
// Windows system, ~/Games/<brand> on POSIX).
std::string default_install_dir(std::string_view brand_name);

// Where the folder picker opens: `folder` itself or its nearest ancestor that exists as a
// folder, in the folder's own spelling; none when there is no such folder.
std::optional<std::filesystem::path> browse_start_folder(const std::filesystem::path& folder);

// What the install is asked to do.
struct InstallRequest {
  std::filesystem::path folder;
  platform::SysResult<std::filesystem::path> exe;  // the running executable
  bool create_shortcut = true;
  std::string brand_name;
};

// The ways the install reaches out; main passes the real ones, tests their own.
struct InstallActions {
  // Writes the start-menu and desktop shortcuts to `target`.
  std::function<Result<void>(std::string_view display_name, const std::filesystem::path& target)>
      create_shortcuts;
  // Starts a process without waiting for it or keeping it.
  std::function<platform::SysResult<void>(const platform::ProcessLaunch&)> start_process =
      [](const platform::ProcessLaunch& launch) -> platform::SysResult<void> {
    auto process = platform::Process::start(launch);
    if (!process) return Err{process.error()};
    return {};
  };
};

enum class InstallDone {
  RunsHere,     // the launcher already runs from the chosen folder: nothing was started
  CopyStarted,  // the copy in the chosen folder runs now; this instance should quit
};

// Why the install failed: the line for standard error and whether it was for lack of rights.
struct InstallFailure {
  std::string line;
  bool permission_denied = false;
};

// Prepares the folder (created, probed, the executable copied in unless it runs from there, an
// empty state file unless one exists), writes the shortcuts when asked (a failure is only
// written to standard error) and starts the copy with "--installed-from" and the running
// executable's path. What was made before a failure stays.
Result<InstallDone, InstallFailure> install_launcher(const InstallRequest& request,
                                                     const InstallActions& actions);

}  // namespace launcher
