#pragma once

#include <filesystem>

#include "core/errors/update_error.h"
#include "core/result.h"

namespace launcher {

// Swaps the running executable for the downloaded one at `downloaded`, which is then deleted.
// Failure of either step: UpdateError::Io with `downloaded`.
[[nodiscard]] Result<void> replace_running_exe(const std::filesystem::path& downloaded);

}  // namespace launcher
