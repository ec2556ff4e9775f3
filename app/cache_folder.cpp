#include "app/cache_folder.h"

#include <array>

#include "core/paths/manifest_path.h"
#include "core/platform/platform.h"

namespace launcher {

std::string cache_label() {
  constexpr std::array folders{CACHE_FOLDER};
  std::string label;
  for (const auto folder : folders) {
    if (!label.empty()) label += ", ";
    label += std::string(folder) + "/";
  }
  return label;
}

Result<void> clear_cache_folder(const std::filesystem::path& game_dir) {
  // The cache folder obeys the same rule as the listed files, so it never leaves the game folder.
  if (auto checked = check_manifest_path(CACHE_FOLDER); !checked) return checked;
  auto path = game_dir;
  push_path_segments(path, CACHE_FOLDER);
  auto removed = platform::remove_tree(path);
  if (!removed && !platform::is_not_found(removed.error())) {
    return Err{UpdateError{UpdateError::Io{path, removed.error()}}};
  }
  return {};
}

}  // namespace launcher
