#pragma once

#include <filesystem>
#include <stop_token>

#include "core/net/http_client.h"
#include "core/net/url.h"
#include "core/progress/progress_tracker.h"
#include "core/records/records.h"
#include "core/result.h"
#include "core/runtime/blocking.h"

namespace launcher {

// Downloads `file` from `url` into its target in `game_dir` through the partial file (the
// target's name + ".part"), resuming from what an earlier try left there, hashing while it
// writes; checks size and hash, renames onto the target and returns the target's record.
// Up to MAX_ATTEMPTS tries. Moves tracker.bytes_done / bytes_received and reports unforced; the
// caller calls file_started before and file_finished after a success.
// File-system steps run through `blocking` (on the calling thread when null).
// A stop request ends it at its current step with is_cancelled(): the partial file keeps what
// was written, and the counters are not taken back.
// Errors: Io, Http, HttpStatus, SizeMismatch, HashMismatch.
[[nodiscard]] Result<FileRecord> download_file(const HttpClient& client, const Url& url,
                                               const std::filesystem::path& game_dir,
                                               const ManifestFile& file, ProgressTracker& tracker,
                                               std::stop_token stop,
                                               BlockingExecutor* blocking = nullptr);

// The partial file of `target`: the same folder, the whole file name followed by ".part".
std::filesystem::path partial_path(const std::filesystem::path& target);

}  // namespace launcher
