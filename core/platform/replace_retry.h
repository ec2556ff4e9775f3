#pragma once

// The replacing rename's steps on a system whose rename refuses a read-only target and, for a
// moment, a file that another process (an indexer, a virus scanner) holds open: Windows. Kept
// apart from the system calls so that the steps can be tested where the system allows both.

#include <chrono>
#include <functional>
#include <system_error>

namespace launcher::platform {

struct ReplaceSteps {
  std::function<std::error_code()> rename;
  // A sharing violation or access denied: the refusals a retry may get past.
  std::function<bool(const std::error_code&)> retryable;
  // Clears the target's read-only attribute; true when it was set and is cleared now.
  std::function<bool()> clear_read_only;
  std::function<void(std::chrono::milliseconds)> wait;
};

// Renames; after a retryable refusal, clears the target's read-only attribute or else waits,
// and tries again, five more times within 300 ms in all. Other errors end it at once. The last
// error, or none.
std::error_code replace_retrying(const ReplaceSteps& steps);

}  // namespace launcher::platform
