#pragma once

#include <cstdint>
#include <memory>

#include "app/app_state.h"
#include "core/errors/update_error.h"
#include "core/progress/progress.h"
#include "core/result.h"
#include "core/update/run_update.h"
#include "core/update/update_mode.h"
#include "ui/window_ref.h"

namespace launcher {

class LauncherWindow;

// Starts an update run unless one is busy: resets the run's part of the window, gives the run a
// fresh control record and spawns it on the runtime. UI thread only.
void start_update_run(const AppState& state, LauncherWindow& window, UpdateMode mode);

void handle_update_game(const WindowRef& window, const AppState& state);
void handle_check_files(const WindowRef& window, const AppState& state);
// Signals the pause of the current run's control record.
void handle_pause(const AppState& state);

// The sinks handed to a run: each posts what it receives to the UI thread for `window`.
std::shared_ptr<const UpdateEventSink> post_update_event(WindowRef window);
std::shared_ptr<const UpdateEventSink> post_self_update_progress(WindowRef window);

// Message bodies, run on the UI thread.
void apply_update_event(LauncherWindow& window, const UpdateEvent& event);
void apply_self_update_progress(LauncherWindow& window, std::uint64_t bytes_total,
                                std::uint64_t bytes_done, double speed);
void apply_run_result(LauncherWindow& window, const Result<RunOutcome>& result);
void show_launcher_updating(LauncherWindow& window);
// The updated launcher runs now; this one ends.
void quit_after_restart();

}  // namespace launcher
