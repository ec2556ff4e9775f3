#pragma once

#include "core/runtime/notify.h"

namespace launcher {

// One update run's control record, shared by the application state and the run.
struct TaskControl {
  Notify pause;
};

}  // namespace launcher
