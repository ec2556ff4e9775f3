#include "core/game/launch_game.h"

namespace launcher {

Result<platform::Process, LaunchError> launch_game(const std::filesystem::path& game_folder) {
  const std::filesystem::path executable = game_folder / GAME_EXECUTABLE;
  const auto metadata = platform::file_metadata(executable);
  if (!metadata || !metadata->is_regular) return Err{LaunchError::NotFound{executable}};
  auto process = platform::Process::start({
      // A bare name would be looked up on the search path; start the file checked above.
      .program = executable.has_parent_path() ? executable : "." / executable,
      .arguments = {},
      .working_dir = game_folder,
      .streams = platform::StdStreams::Null,
  });
  if (!process) return Err{LaunchError::Spawn{process.error()}};
  return std::move(*process);
}

}  // namespace launcher
