#pragma once

// Steps on files for a system that refuses to replace or delete a read-only file and, for a
// moment, a file that another process (an indexer, a virus scanner) holds open: Windows. Kept
// apart from the system calls so that they can be tested where the system allows both.

#include <chrono>
#include <functional>
#include <system_error>

namespace launcher::platform {

struct RefusableStep {
  std::function<std::error_code()> attempt;
  // The refusals a retry may get past: a sharing violation, access denied.
  std::function<bool(const std::error_code&)> retryable;
  // Clears the read-only attribute of the file in the way; true when it was set and is cleared.
  std::function<bool()> clear_read_only;
  std::function<void(std::chrono::milliseconds)> wait;
};

// Attempts the step; after a retryable refusal, clears the read-only attribute or else waits,
// and attempts it again, five more times within 300 ms in all. Other errors end it at once.
// The last error, or none.
std::error_code retry_refused(const RefusableStep& step);

}  // namespace launcher::platform
