#pragma once

#include <filesystem>
#include <stop_token>
#include <vector>

#include "core/records/records.h"
#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/update/progress.h"
#include "core/update/update_mode.h"

namespace launcher {

// Checks every listed file in manifest order, one at a time on `blocking`, reporting
// CheckingFiles (i of n) before each and (n of n) after the last. A current file's record goes
// into `state`; a file to download loses its record and is returned, in manifest order.
// UpdateMode::VerifyAll ignores the stored records. Errors: the check's UpdateError::Io; a stop
// request, or a check that failed inside (reported as "check task panicked"), gives
// is_cancelled().
[[nodiscard]] Result<std::vector<ManifestFile>> check_local_files(
    const Manifest& manifest, LocalState& state, const std::filesystem::path& game_dir,
    UpdateMode mode, const UpdateEventSink& on_event, BlockingExecutor& blocking,
    std::stop_token stop);

}  // namespace launcher
