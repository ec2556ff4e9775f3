#pragma once

#include <filesystem>
#include <string_view>

#include "core/errors/launch_error.h"
#include "core/platform/platform.h"
#include "core/result.h"

namespace launcher {

// The game executable's file name, looked for directly in the game folder.
inline constexpr std::string_view GAME_EXECUTABLE = "Vyre.exe";

// Starts the game executable of `game_folder` with no arguments, that folder as its working
// folder and its standard streams on the null device. NotFound when the executable is not a
// regular file; Spawn when the system refuses to start it.
Result<platform::Process, LaunchError> launch_game(const std::filesystem::path& game_folder);

}  // namespace launcher
