#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <type_traits>

#include "core/runtime/job_outcome.h"

namespace launcher {

// Runs short file-system steps where they may block, and waits for them.
class BlockingExecutor {
 public:
  virtual ~BlockingExecutor() = default;

  // Runs `job` and waits for it. Stopped, without running it, when `stop` is requested before
  // the job starts. A job that has started always ends before this returns, so it may borrow
  // from the caller's frame.
  [[nodiscard]] virtual JobOutcome execute(std::stop_token stop, std::function<void()> job) = 0;

  // The result of `fn`, or how the job did not run. When `fn` gives a Result with a system
  // error, a throw becomes that error, as any other failure of the step.
  template <class F>
  JobResult<std::invoke_result_t<F&>> run(std::stop_token stop, F&& fn) {
    using R = std::invoke_result_t<F&>;
    std::optional<R> out;
    const JobOutcome outcome = execute(std::move(stop), [&] { out.emplace(fn()); });
    if (outcome) return std::move(*out);
    if constexpr (is_system_result<R>) {
      if (const auto* error = outcome.failure()) return R{Err{*error}};
    }
    return JobResult<R>(outcome);
  }
};

// Runs every job on the calling thread: for callers that are allowed to block.
class InlineExecutor final : public BlockingExecutor {
 public:
  [[nodiscard]] JobOutcome execute(std::stop_token stop, std::function<void()> job) override {
    if (stop.stop_requested()) return JobOutcome::stopped();
    return run_job(job);
  }
};

}  // namespace launcher
