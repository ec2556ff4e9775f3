#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "core/config/configuration.h"
#include "core/errors/update_error.h"
#include "core/net/http_client.h"
#include "core/progress/progress.h"
#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/runtime/task_control.h"
#include "core/selfupdate/self_update_step.h"
#include "core/update/update_mode.h"

namespace launcher {

// What a successful run did.
struct RunOutcome {
  std::string version;                 // the manifest's
  std::uint64_t files_downloaded = 0;  // 0: the game was already up to date
  std::uint64_t bytes_downloaded = 0;  // the listed sizes of those files
};

// What the controller hands to a run, and where the run's reports go. The outputs are called
// on the run's worker thread; each only posts its message to the UI thread.
struct RunInputs {
  UpdateMode mode = UpdateMode::Normal;
  std::shared_ptr<std::atomic<bool>> busy;  // set by the controller; the run clears it
  std::shared_ptr<std::atomic<bool>> self_update_checked;
  std::shared_ptr<TaskControl> control;                         // its pause ends the download stage
  std::shared_ptr<const UpdateEventSink> events;                // the status sink
  std::shared_ptr<const UpdateEventSink> self_update_progress;  // the new launcher's download
  std::function<void(Result<RunOutcome>)> post_result;          // once, at the run's end
  std::function<void()> post_self_update_status;                // a newer launcher is being fetched
  std::function<void()> post_quit;  // the updated launcher has been started
  // The configuration lookups, called each time a value is needed.
  std::function<std::string()> manifest_url = launcher::manifest_url;
  std::function<std::filesystem::path()> game_dir = launcher::game_dir;
  // The runtime, for the file checks and the downloads' file steps; null: the run's own thread.
  BlockingExecutor* blocking = nullptr;
  HttpClientOptions http{};
};

// The self-update step's part of a run's inputs.
SelfUpdateInputs self_update_inputs(const RunInputs& inputs);

// One update run: the launcher self-update once per process, then the manifest, the check of
// every listed file, the state file, the downloads and, at the end, busy cleared and the result
// posted. A stop request drops the run at its next wait: nothing is written or posted after it.
void run_update(const RunInputs& inputs, std::stop_token stop);

}  // namespace launcher
