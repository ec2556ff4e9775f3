/*
 * Downloads the pending files in sequence and records each success in the state. download_pending
 * drives the loop and download_job handles one file: it builds the address, reports the start,
 * fetches, and reports the finish. The linked stop token lets either a pause or the run's stop cut
 * a transfer, and the loop then tests both sources to tell which one ended it.
 */
#include "core/update/download_stage.h"

#include <numeric>
#include <utility>

#include "core/net/download_file.h"
#include "core/progress/progress_tracker.h"
#include "core/runtime/linked_stop.h"
#include "core/update/file_url.h"

namespace launcher {
namespace {

std::uint64_t listed_bytes(const std::vector<ManifestFile>& files) {
  return std::accumulate(
      files.begin(), files.end(), std::uint64_t{0},
      [](std::uint64_t sum, const ManifestFile& file) { return sum + file.size; });
}

Result<FileRecord> download_job(const ManifestFile& file, const Manifest& manifest,
                                const UpdateOptions& options, const HttpClient& client,
                                ProgressTracker& tracker, std::stop_token stop,
                                BlockingExecutor* blocking) {
  auto url = file_url(options.manifest_url, manifest.base_url, file.path);
  if (!url) return Err{std::move(url).error()};
  tracker.file_started(file.path);
  auto record = download_file(client, *url, options.game_dir, file, tracker, stop, blocking);
  // A failed download has a start event but no finish event from here.
  if (record) tracker.file_finished(file.path);
  return record;
}

}  // namespace

Stoppable<Result<void>> download_pending(const std::vector<ManifestFile>& pending,
                                         LocalState& state, const Manifest& manifest,
                                         const UpdateOptions& options, const HttpClient& client,
                                         std::shared_ptr<const UpdateEventSink> on_event,
                                         std::stop_token stop, BlockingExecutor* blocking) {
  using StageEnd = Result<void>;
  Notify* pause = options.control ? &options.control->pause : nullptr;
  // Takes the pause's permit, consuming the signal.
  const auto paused = [pause] { return pause != nullptr && pause->try_take(); };
  // The totals are fixed before the first download: files of 10 and 20 bytes give 2 files and 30
  // bytes.
  ProgressTracker tracker(std::move(on_event), pending.size(), listed_bytes(pending));
  // A download ends at the run's stop or at a pause, whichever comes first.
  const LinkedStop download_stop(stop, pause);
  for (std::size_t next = 0;; ++next) {
    // Tested before the end of the list, so a waiting pause gives Paused even when `pending` is
    // empty.
    if (paused()) return StageEnd(Err{UpdateError{UpdateError::Paused{}}});
    if (stop.stop_requested()) return Stopped{};
    if (next == pending.size()) return StageEnd();
    const ManifestFile& file = pending[next];
    auto record =
        download_job(file, manifest, options, client, tracker, download_stop.token(), blocking);
    // A pause that cut the download, or came as it ended, wins over its result.
    if (paused()) return StageEnd(Err{UpdateError{UpdateError::Paused{}}});
    // Must come before the record is looked at, or a download cut by the stop would be returned as
    // a failure.
    if (stop.stop_requested()) return Stopped{};
    if (!record) return StageEnd(Err{std::move(record).error()});
    // Stored file by file, so the records of earlier downloads remain in `state` when a later one
    // fails.
    state.files[file.path] = std::move(*record);
  }
}

}  // namespace launcher
