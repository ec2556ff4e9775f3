#include "core/runtime/linked_stop.h"

namespace launcher {

LinkedStop::LinkedStop(const std::stop_token& stop, Notify* signal)
    : on_stop_(stop, [this] { source_.request_stop(); }) {
  // Runs under the notification's lock; requesting stop never calls back into it.
  if (signal != nullptr) on_signal_.emplace(*signal, [this] { source_.request_stop(); });
}

}  // namespace launcher
