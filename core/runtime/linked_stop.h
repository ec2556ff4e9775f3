#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "core/runtime/notify.h"

namespace launcher {

// A stop source that is requested when `stop` is, or at a signal of `signal` (when given), for
// as long as it lives: one wait on its token then ends at whichever comes first. The signal's
// permit stays for its owner to take.
class LinkedStop {
 public:
  LinkedStop(const std::stop_token& stop, Notify* signal);
  LinkedStop(const LinkedStop&) = delete;
  LinkedStop& operator=(const LinkedStop&) = delete;

  std::stop_token token() const { return source_.get_token(); }

 private:
  std::stop_source source_;  // first: the links below go before it
  std::stop_callback<std::function<void()>> on_stop_;
  std::optional<Notify::Listener> on_signal_;
};

}  // namespace launcher
