#include "core/platform/retry_refused.h"

#include <array>

namespace launcher::platform {

std::error_code retry_refused(const RefusableStep& step) {
  using std::chrono::milliseconds;
  static constexpr std::array waits{milliseconds{10}, milliseconds{20}, milliseconds{40},
                                    milliseconds{80}, milliseconds{150}};
  std::error_code error = step.attempt();
  for (const milliseconds wait : waits) {
    if (!error || !step.retryable(error)) return error;
    if (!step.clear_read_only()) step.wait(wait);
    error = step.attempt();
  }
  return error;
}

}  // namespace launcher::platform
