#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/records/records.h"
#include "core/result.h"

namespace launcher {

inline constexpr std::string_view STATE_FILE_NAME = ".launcher-state.json";

// The state file in `game_dir`; the empty state when it is missing, unreadable or refused.
LocalState load_state(const std::filesystem::path& game_dir);

// Writes the state under the ".tmp" name, then renames it over the state file, so that a
// reader never sees half a file.
[[nodiscard]] Result<void> save_state(const std::filesystem::path& game_dir,
                                      const LocalState& state);

// True when the state file names an existing file (links followed).
bool state_file_exists(const std::filesystem::path& game_dir);

// The exact bytes save_state writes.
std::string serialize_state(const LocalState& state);

}  // namespace launcher
