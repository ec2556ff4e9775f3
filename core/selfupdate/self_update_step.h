#pragma once

#include <stop_token>
#include <string_view>

#include "core/update/run_update.h"

namespace launcher {

// File name, in the game folder, of the downloaded new launcher.
inline constexpr std::string_view SELF_UPDATE_FILE = ".launcher-update";

enum class SelfUpdateEnd {
  GoOn,       // nothing to do, or a failure written to standard error: the run goes on
  Restarted,  // the new launcher runs and the quit is posted: the run ends without a result
  Stopped,    // the stop request came: the run is dropped
};

// Fetches the launcher record next to the manifest and, when it offers a newer launcher for
// this platform, downloads it into the game folder, swaps it in for the running executable and
// starts it with "--updated". Each failure is one line "launcher self-update: ..." on standard
// error; a missing record (404) and no update are silent.
SelfUpdateEnd self_update_step(const RunInputs& inputs, std::stop_token stop);

}  // namespace launcher
