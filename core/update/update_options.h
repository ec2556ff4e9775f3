#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "core/net/url.h"
#include "core/runtime/task_control.h"
#include "core/update/update_mode.h"

namespace launcher {

// What one update run works with, built once the manifest address is parsed.
struct UpdateOptions {
  Url manifest_url;
  std::filesystem::path game_dir;
  // Most downloads in flight, 0 counting as 1; the stage keeps to one at a time, which every
  // value allows.
  std::size_t parallel_downloads = 1;
  std::shared_ptr<TaskControl> control;  // without one the download stage cannot be paused
  UpdateMode mode = UpdateMode::Normal;
};

}  // namespace launcher
