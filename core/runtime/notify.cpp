#include "core/runtime/notify.h"

#include <utility>

namespace launcher {

void Notify::notify_one() {
  {
    std::lock_guard lock(mutex_);
    permit_ = true;
    // Listeners run under the lock so that one cannot be removed while it is being called.
    for (auto& listener : listeners_) listener();
  }
  cv_.notify_one();
}

bool Notify::try_take() {
  std::lock_guard lock(mutex_);
  return std::exchange(permit_, false);
}

bool Notify::wait(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  if (!cv_.wait(lock, stop, [this] { return permit_; })) return false;
  permit_ = false;
  return true;
}

Notify::Listener::Listener(Notify& notify, std::function<void()> on_signal) : notify_(notify) {
  std::lock_guard lock(notify_.mutex_);
  it_ = notify_.listeners_.insert(notify_.listeners_.end(), std::move(on_signal));
}

Notify::Listener::~Listener() {
  std::lock_guard lock(notify_.mutex_);
  notify_.listeners_.erase(it_);
}

}  // namespace launcher
