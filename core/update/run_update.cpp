/*
 * Runs one update from start to posted result. run_update does the self-update step first, then
 * update_game_files fetches and validates the manifest, checks the local files against the stored
 * state and downloads what is pending. The same LocalState passes through the check and the
 * download stage, which both change it, and it is saved after each. A stopped run returns without
 * posting a result or clearing busy.
 */
#include "core/update/run_update.h"

#include <numeric>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/net/fetch_bytes.h"
#include "core/records/json_reader.h"
#include "core/records/state_file.h"
#include "core/update/check_local_files.h"
#include "core/update/download_stage.h"
#include "core/update/update_options.h"
#include "core/update/validate_manifest.h"

namespace launcher {
namespace {

UpdateError manifest_error(std::string text) {
  return UpdateError{UpdateError::Manifest{text}};
}

std::uint64_t listed_bytes(const std::vector<ManifestFile>& files) {
  return std::accumulate(files.begin(), files.end(), std::uint64_t{0},
                         [](std::uint64_t sum, const ManifestFile& f) { return sum + f.size; });
}

// The game-file part of a run; Stopped when the run was dropped.
Stoppable<Result<RunOutcome>> update_game_files(const RunInputs& in, BlockingExecutor& blocking,
                                                std::stop_token stop) {
  using RunEnd = Result<RunOutcome>;
  auto url = Url::parse(in.manifest_url());
  if (!url) return RunEnd(Err{manifest_error("manifest URL: " + url.error())});
  const UpdateOptions options{std::move(*url), in.game_dir(), 1, in.control, in.mode};
  const auto& game_dir = options.game_dir;

  auto client = build_http_client(in.http);
  if (!client) return RunEnd(Err{std::move(client).error()});
  // An empty game folder is the current folder, which exists.
  std::error_code created;
  // create_directories reports no error for a folder that already exists, so `created` is set only
  // on a real failure.
  if (!game_dir.empty()) std::filesystem::create_directories(game_dir, created);
  if (created) return RunEnd(Err{UpdateError{UpdateError::Io{game_dir, created}}});

  (*in.events)(UpdateEvent{UpdateEvent::Checking{}});
  auto body = fetch_bytes(*client, options.manifest_url, stop);
  // Past each wait: a stop that came meanwhile drops the run there.
  if (stop.stop_requested()) return Stopped{};
  if (!body) return RunEnd(Err{std::move(body).error()});
  auto manifest =
      read_manifest(std::string_view(reinterpret_cast<const char*>(body->data()), body->size()));
  if (!manifest) return RunEnd(Err{manifest_error(manifest.error())});
  // Comes before the paths are used on disk, and also puts the hashes in lower case for the steps
  // below.
  if (auto valid = validate_manifest(*manifest); !valid) {
    return RunEnd(Err{std::move(valid).error()});
  }

  LocalState state = load_state(game_dir);
  auto checked = check_local_files(*manifest, state, game_dir, in.mode, *in.events, blocking, stop);
  if (is_stopped(checked)) return Stopped{};
  auto& pending = std::get<Result<std::vector<ManifestFile>>>(checked);
  if (!pending) return RunEnd(Err{std::move(pending).error()});
  // Saved before the downloads, so the records dropped for pending files are gone from the state
  // file even if the run is stopped during the next stage.
  if (auto saved = save_state(game_dir, state); !saved)
    return RunEnd(Err{std::move(saved).error()});

  auto stage =
      download_pending(*pending, state, *manifest, options, *client, in.events, stop, &blocking);
  if (is_stopped(stage)) return Stopped{};
  auto& downloaded = std::get<Result<void>>(stage);
  // The version moves on only when the whole stage succeeded; after a pause or a failure the state
  // keeps its earlier version.
  if (downloaded) state.manifest_version = manifest->version;
  // Saved before the stage's error is returned, so files finished before a pause or a failure keep
  // their records. If this save fails too, its error is the one returned.
  if (auto saved = save_state(game_dir, state); !saved)
    return RunEnd(Err{std::move(saved).error()});
  if (!downloaded) return RunEnd(Err{std::move(downloaded).error()});
  return RunEnd(RunOutcome{manifest->version, pending->size(), listed_bytes(*pending)});
}

}  // namespace

SelfUpdateInputs self_update_inputs(const RunInputs& inputs) {
  return SelfUpdateInputs{
      .manifest_url = inputs.manifest_url,
      .game_dir = inputs.game_dir,
      .progress = inputs.self_update_progress,
      .post_status = inputs.post_self_update_status,
      .post_quit = inputs.post_quit,
      .blocking = inputs.blocking,
      .http = inputs.http,
  };
}

void run_update(const RunInputs& inputs, std::stop_token stop) {
  // exchange returns the earlier value, so only the first run to get here takes the self-update
  // step. The flag stays set however that step ends.
  if (!inputs.self_update_checked->exchange(true) &&
      self_update_step(self_update_inputs(inputs), stop) != SelfUpdateEnd::GoOn) {
    return;  // restarted (busy stays set while the process quits) or dropped
  }
  // Lives in this frame because `blocking` may refer to it until update_game_files returns.
  InlineExecutor on_this_thread;
  BlockingExecutor& blocking = inputs.blocking ? *inputs.blocking : on_this_thread;
  auto result = update_game_files(inputs, blocking, stop);
  if (is_stopped(result)) return;
  // Cleared before the result is posted, so whoever handles the result already finds busy false.
  inputs.busy->exchange(false);
  inputs.post_result(std::move(std::get<Result<RunOutcome>>(result)));
}

}  // namespace launcher
