#include "core/runtime/stop_sleep.h"

#include <condition_variable>
#include <mutex>

namespace launcher {

bool sleep_unless_stopped(std::stop_token stop, std::chrono::nanoseconds duration) {
  std::mutex mutex;
  std::condition_variable_any cv;
  std::unique_lock lock(mutex);
  cv.wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace launcher
