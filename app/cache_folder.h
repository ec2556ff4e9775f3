#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/result.h"

namespace launcher {

// The game's cache folder, relative to the game folder ('/'-separated).
inline constexpr std::string_view CACHE_FOLDER = "Cache";

// The cache folders as the tools overlay names them: "Cache/".
std::string cache_label();

// Deletes the cache folder of `game_dir` with everything below it; links inside go as links. A
// missing folder counts as cleared. Failure: UpdateError::Io with the cache folder's path.
[[nodiscard]] Result<void> clear_cache_folder(const std::filesystem::path& game_dir);

}  // namespace launcher
