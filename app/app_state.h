#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>

#include "core/result.h"
#include "core/runtime/runtime.h"
#include "core/runtime/task_control.h"

namespace launcher {

// The control record of the current or last run, replaced by every new run.
struct ControlSlot {
  std::mutex mutex;
  std::shared_ptr<TaskControl> control = std::make_shared<TaskControl>();
};

// The controller's shared record. Every handler that needs it holds its own copy; the runtime
// shuts down with the last copy, which main releases with the window.
struct AppState {
  std::shared_ptr<Runtime> runtime;
  std::shared_ptr<std::atomic<bool>> busy;
  std::shared_ptr<ControlSlot> control;
  std::shared_ptr<std::atomic<bool>> self_update_checked;
};

// A fresh state with a new runtime; `self_update_checked` as the command line says. Fails only
// when the runtime's threads cannot be made.
[[nodiscard]] Result<AppState, std::error_code> make_app_state(bool self_update_checked);

}  // namespace launcher
