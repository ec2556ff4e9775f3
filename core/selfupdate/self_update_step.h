#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/net/http_client.h"
#include "core/progress/progress.h"
#include "core/runtime/blocking.h"

namespace launcher {

// File name, in the game folder, of the downloaded new launcher.
inline constexpr std::string_view SELF_UPDATE_FILE = ".launcher-update";

// What the step works with, taken from the run's inputs.
struct SelfUpdateInputs {
  std::function<std::string()> manifest_url;  // called when needed
  std::function<std::filesystem::path()> game_dir;
  std::shared_ptr<const UpdateEventSink> progress;  // the new launcher's download
  std::function<void()> post_status;                // a newer launcher is being fetched
  std::function<void()> post_quit;                  // the updated launcher has been started
  BlockingExecutor* blocking = nullptr;             // null: the calling thread
  HttpClientOptions http{};
};

enum class SelfUpdateEnd {
  GoOn,       // nothing to do, or a failure written to standard error: the run goes on
  Restarted,  // the new launcher runs and the quit is posted: the run ends without a result
  Stopped,    // the stop request came: the run is dropped
};

// Fetches the launcher record next to the manifest and, when it offers a newer launcher for
// this platform, downloads it into the game folder, swaps it in for the running executable and
// starts it with "--updated". Each failure is one line "launcher self-update: ..." on standard
// error; a missing record (404) and no update are silent.
SelfUpdateEnd self_update_step(const SelfUpdateInputs& inputs, std::stop_token stop);

}  // namespace launcher
