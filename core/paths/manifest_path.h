#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace launcher {

// Keeps a manifest path inside the game folder and off the launcher's own names.
// Failure: UpdateError::Manifest "path \"<escaped>\" <reason>".
[[nodiscard]] Result<void> check_manifest_path(std::string_view path);

// The game folder followed by the path's segments. The path has passed check_manifest_path.
std::filesystem::path local_path(std::string_view manifest_path,
                                 const std::filesystem::path& game_dir);

// Appends every '/'-separated segment of `relative` (UTF-8) to `folder` as one component each,
// empty ones included.
void push_path_segments(std::filesystem::path& folder, std::string_view relative);

}  // namespace launcher
