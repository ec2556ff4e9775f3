#pragma once

#include <filesystem>
#include <stop_token>
#include <vector>

#include "core/progress/progress.h"
#include "core/records/records.h"
#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/update/update_mode.h"

namespace launcher {

// Checks every listed file in manifest order, one at a time on `blocking`, reporting
// CheckingFiles (i of n) before each and (n of n) after the last. A current file's record goes
// into `state`; a file to download loses its record and is returned, in manifest order.
// UpdateMode::VerifyAll ignores the stored records. Errors: UpdateError::Io of the local path,
// also for a check that failed inside (threw). Stopped when the stop request came first.
[[nodiscard]] Stoppable<Result<std::vector<ManifestFile>>> check_local_files(
    const Manifest& manifest, LocalState& state, const std::filesystem::path& game_dir,
    UpdateMode mode, const UpdateEventSink& on_event, BlockingExecutor& blocking,
    std::stop_token stop);

}  // namespace launcher
