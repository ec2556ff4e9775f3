/*
 * Shows no dialog: each call returns none, whatever the start folder.
 */
#include "core/platform/platform.h"

namespace launcher::platform {

std::optional<std::filesystem::path> pick_folder(const std::optional<std::filesystem::path>&) {
  return std::nullopt;
}

}  // namespace launcher::platform
