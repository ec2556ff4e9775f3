// File steps retried as Windows needs them (a replacing rename here), driven by a scripted
// stand-in for the system, since the Linux system and Wine allow what Windows refuses.
#include "core/platform/retry_refused.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace launcher::platform {
namespace {

using std::chrono::milliseconds;

const std::error_code SHARING = std::make_error_code(std::errc::device_or_resource_busy);
const std::error_code DENIED = std::make_error_code(std::errc::permission_denied);
const std::error_code MISSING = std::make_error_code(std::errc::no_such_file_or_directory);

struct Case {
  std::string name;
  bool read_only;                     // the target's attribute at the start
  std::vector<std::error_code> held;  // what the attempts meet while the target is writable
  std::error_code expected;
  int attempts;
  milliseconds waited;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RetryRefused : public testing::TestWithParam<Case> {};

TEST_P(RetryRefused, RetriesOnlyRefusalsAndWithinABoundedTime) {
  const Case& c = GetParam();
  bool read_only = c.read_only;
  int attempts = 0;
  milliseconds waited{0};
  const std::error_code error = retry_refused({
      .attempt =
          [&] {
            ++attempts;
            // As Windows: MoveFileExW refuses to replace a read-only file.
            if (read_only) return DENIED;
            const auto held = attempts - 1 - (c.read_only ? 1 : 0);
            return held < static_cast<int>(c.held.size()) ? c.held[held] : std::error_code{};
          },
      .retryable = [](const std::error_code& e) { return e == SHARING || e == DENIED; },
      .clear_read_only = [&] { return std::exchange(read_only, false); },
      .wait = [&](milliseconds wait) { waited += wait; },
  });
  EXPECT_EQ(error, c.expected);
  EXPECT_EQ(attempts, c.attempts);
  EXPECT_EQ(waited, c.waited);
  EXPECT_FALSE(read_only && !error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RetryRefused,
    testing::Values(
        Case{"Replaces", false, {}, {}, 1, milliseconds{0}},
        Case{"WindowsReadOnlyTargetIsClearedThenReplaced", true, {}, {}, 2, milliseconds{0}},
        Case{"WindowsSharingViolationOfAScannerIsWaitedOut",
             false,
             {SHARING, SHARING},
             {},
             3,
             milliseconds{30}},
        Case{"WindowsAccessDeniedOfAFileBeingDeletedIsWaitedOut",
             false,
             {DENIED},
             {},
             2,
             milliseconds{10}},
        Case{"WindowsReadOnlyTargetHeldByAScanner", true, {SHARING}, {}, 3, milliseconds{20}},
        Case{"LastingSharingViolationFailsAfter300Milliseconds",
             false,
             {SHARING, SHARING, SHARING, SHARING, SHARING, SHARING},
             SHARING,
             6,
             milliseconds{300}},
        Case{"OtherErrorsFailAtOnce", false, {MISSING}, MISSING, 1, milliseconds{0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace launcher::platform
