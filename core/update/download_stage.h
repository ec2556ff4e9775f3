#pragma once

#include <memory>
#include <stop_token>
#include <vector>

#include "core/net/http_client.h"
#include "core/progress/progress.h"
#include "core/records/records.h"
#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/update/update_options.h"

namespace launcher {

// Downloads every file of `pending`, one at a time in order, and stores each downloaded file's
// record in `state`. Ends with no error, with the first failed download's error, or with
// UpdateError::Paused when options.control's pause fired: the pause is looked at before every
// download and after it, so a pause pending from before the stage wins at once and one given
// while a download ends wins over its result. A pause or a stop request stops the download in
// flight, which keeps its partial file; a stop request ends the stage Stopped. Events go to
// `on_event` through one tracker.
[[nodiscard]] Stoppable<Result<void>> download_pending(
    const std::vector<ManifestFile>& pending, LocalState& state, const Manifest& manifest,
    const UpdateOptions& options, const HttpClient& client,
    std::shared_ptr<const UpdateEventSink> on_event, std::stop_token stop,
    BlockingExecutor* blocking = nullptr);

}  // namespace launcher
