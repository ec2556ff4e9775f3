#include "core/runtime/thread_start.h"

#include <utility>

namespace launcher {

Result<std::thread, std::error_code> start_thread(std::function<void()> body) {
  try {
    return std::thread(std::move(body));
  } catch (const std::system_error& e) {
    return Err{e.code()};
  }
}

}  // namespace launcher
