/*
 * Finds the manifest address and the game folder, with environment variables taking precedence.
 */
#include "core/config/configuration.h"

#include "core/platform/platform.h"

namespace launcher {

std::string manifest_url() {
  return platform::environment_text("LAUNCHER_MANIFEST_URL")
      .value_or(std::string(DEFAULT_MANIFEST_URL));
}

std::filesystem::path game_dir() {
  if (auto folder = platform::environment_native("LAUNCHER_GAME_DIR")) return *folder;
  const auto exe = platform::running_executable_path();
  // A path without a parent would yield an empty folder, so it counts as unknown.
  if (!exe || !exe->has_parent_path()) return ".";
  return exe->parent_path();
}

}  // namespace launcher
