#pragma once

#include <functional>
#include <stop_token>
#include <system_error>

#include "core/runtime/blocking.h"

namespace launcher::test {

// Runs the jobs on the calling thread; the job numbered `throwing` (from 1) throws instead.
class ThrowingExecutor final : public BlockingExecutor {
 public:
  explicit ThrowingExecutor(int throwing) : throwing_(throwing) {}
  JobOutcome execute(std::stop_token, std::function<void()> job) override {
    if (++jobs_ != throwing_) return run_job(job);
    return run_job([] { throw std::system_error(std::make_error_code(std::errc::io_error)); });
  }

 private:
  int throwing_;
  int jobs_ = 0;  // the calling thread only
};

}  // namespace launcher::test
