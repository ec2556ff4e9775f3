#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

#include "core/result.h"

namespace launcher {

// Runs `work` on a thread of its own, as std::async does, but gives the system's refusal to make
// that thread as a value instead of throwing it.
template <class F>
[[nodiscard]] Result<std::future<std::invoke_result_t<F>>, std::error_code> start_async(F&& work) {
  try {
    return std::async(std::launch::async, std::forward<F>(work));
  } catch (const std::system_error& e) {
    return Err{e.code()};
  }
}

}  // namespace launcher
