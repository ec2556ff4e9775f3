/*
 * Builds the controller's shared record: the runtime is made first, so a failure there returns
 * before any flag or control slot is allocated.
 */
#include "app/app_state.h"

#include <utility>

namespace launcher {

Result<AppState, std::error_code> make_app_state(bool self_update_checked) {
  auto runtime = make_runtime();
  if (!runtime) return Err{runtime.error()};
  return AppState{
      .runtime = std::move(*runtime),
      .busy = std::make_shared<std::atomic<bool>>(false),
      .control = std::make_shared<ControlSlot>(),
      .self_update_checked = std::make_shared<std::atomic<bool>>(self_update_checked),
  };
}

}  // namespace launcher
