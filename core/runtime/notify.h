#pragma once

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <stop_token>

namespace launcher {

// A notification that keeps at most one pending permit: a signal wakes one waiter, or, when
// nobody waits, is stored; a second signal while one is stored changes nothing.
class Notify {
 public:
  void notify_one();
  // Takes the stored permit, if any.
  bool try_take();
  // Waits for a permit and takes it; false when `stop` was requested first.
  bool wait(std::stop_token stop);

  // Calls `on_signal` on the signalling thread at every signal while the listener lives, so that
  // a waiter can race this notification against other events on its own condition variable.
  // `on_signal` runs under this notification's lock: it must not call back into it (set a flag
  // under the waiter's own lock instead, and call try_take() after waking).
  class Listener {
   public:
    Listener(Notify& notify, std::function<void()> on_signal);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

   private:
    Notify& notify_;
    std::list<std::function<void()>>::iterator it_;
  };

 private:
  std::mutex mutex_;
  std::condition_variable_any cv_;
  bool permit_ = false;
  std::list<std::function<void()>> listeners_;
};

}  // namespace launcher
