#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include "core/net/http_client.h"
#include "core/records/records.h"
#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/update/progress.h"
#include "core/update/update_options.h"

namespace launcher {

// Downloads every file of `pending` (in order, at most max(parallel_downloads, 1) at once) and
// stores each downloaded file's record in `state`. Ends with no error, with the first failed
// download's error, or with UpdateError::Paused when options.control's pause fired (looked at
// first every time the stage wakes; a pause pending from before the stage wins at once).
// A pause or a stop request stops the downloads in flight, which keep their partial files; a
// stop request ends the stage with is_cancelled(). Events go to `on_event` through one tracker.
[[nodiscard]] Result<void> download_pending(const std::vector<ManifestFile>& pending,
                                            LocalState& state, const Manifest& manifest,
                                            const UpdateOptions& options, const HttpClient& client,
                                            std::shared_ptr<const UpdateEventSink> on_event,
                                            std::stop_token stop,
                                            BlockingExecutor* blocking = nullptr);

}  // namespace launcher
