#pragma once

#include <functional>
#include <utility>

namespace launcher {

// A window callback: at most one handler; connecting replaces it, raising without one does
// nothing.
template <class... Args>
class Callback {
 public:
  using Handler = std::function<void(Args...)>;

  void connect(Handler handler) { handler_ = std::move(handler); }
  void operator()(Args... args) const {
    if (handler_) handler_(args...);
  }

 private:
  Handler handler_;
};

}  // namespace launcher
