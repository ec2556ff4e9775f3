#pragma once

#include <functional>
#include <system_error>
#include <thread>

#include "core/result.h"

namespace launcher {

// Starts a thread that runs `body`, or gives the system's refusal. Tests pass one that fails.
using ThreadStart = std::function<Result<std::thread, std::error_code>(std::function<void()> body)>;

// std::thread's own start, its std::system_error as a value.
Result<std::thread, std::error_code> start_thread(std::function<void()> body);

}  // namespace launcher
