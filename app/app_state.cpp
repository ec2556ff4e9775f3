#include "app/app_state.h"

namespace launcher {

AppState make_app_state(bool self_update_checked) {
  return {
      .runtime = std::make_shared<Runtime>(),
      .busy = std::make_shared<std::atomic<bool>>(false),
      .control = std::make_shared<ControlSlot>(),
      .self_update_checked = std::make_shared<std::atomic<bool>>(self_update_checked),
  };
}

}  // namespace launcher
