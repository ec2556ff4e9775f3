#pragma once

#include <chrono>
#include <stop_token>

namespace launcher {

// Waits `duration`, or less when `stop` is requested (woken at once). False when stopped.
[[nodiscard]] bool sleep_unless_stopped(std::stop_token stop, std::chrono::nanoseconds duration);

}  // namespace launcher
