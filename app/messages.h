#pragma once

#include <cstdint>
#include <utility>

#include "app/ui_thread.h"
#include "core/errors/update_error.h"
#include "core/game/game_watch.h"
#include "core/progress/progress.h"
#include "core/result.h"
#include "core/update/run_update.h"
#include "ui/window_ref.h"

namespace launcher {

// What background work reports to the window. Each record is posted with post_message and its
// body, apply_message, runs on the UI thread: it does nothing when the window is gone.
struct StatusMessage {
  UpdateEvent event;
  WindowRef window;
};
struct ProgressMessage {
  WindowRef window;
  std::uint64_t bytes_total = 0;
  std::uint64_t bytes_done = 0;
  double speed = 0;  // bytes per second
};
struct ResultMessage {
  Result<RunOutcome> result;
  WindowRef window;
};
struct SelfUpdateStatusMessage {
  WindowRef window;
};
struct QuitMessage {};

void apply_message(const StatusMessage& message);
void apply_message(const ProgressMessage& message);
void apply_message(const ResultMessage& message);
void apply_message(const SelfUpdateStatusMessage& message);
void apply_message(const QuitMessage& message);
void apply_message(const GameWatchMessage<WindowRef>& message);

template <class Message>
void post_message(Message message) {
  post_to_ui_thread([message = std::move(message)] { apply_message(message); });
}

}  // namespace launcher
