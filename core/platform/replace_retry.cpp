#include "core/platform/replace_retry.h"

#include <array>

namespace launcher::platform {

std::error_code replace_retrying(const ReplaceSteps& steps) {
  using std::chrono::milliseconds;
  static constexpr std::array waits{milliseconds{10}, milliseconds{20}, milliseconds{40},
                                    milliseconds{80}, milliseconds{150}};
  std::error_code error = steps.rename();
  for (const milliseconds wait : waits) {
    if (!error || !steps.retryable(error)) return error;
    if (!steps.clear_read_only()) steps.wait(wait);
    error = steps.rename();
  }
  return error;
}

}  // namespace launcher::platform
