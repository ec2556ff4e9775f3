#include "core/runtime/runtime.h"

#include <exception>
#include <iostream>
#include <memory>

namespace launcher {

Result<std::shared_ptr<Runtime>, std::error_code> make_runtime(unsigned worker_threads,
                                                               unsigned blocking_threads,
                                                               const ThreadStart& start) {
  auto threads = ThreadPool::start(worker_threads + blocking_threads, worker_threads, start);
  if (!threads) return Err{threads.error()};
  return std::shared_ptr<Runtime>(new Runtime(std::move(*threads)));
}

Runtime::~Runtime() {
  shutdown();
}

void Runtime::spawn(std::function<void(std::stop_token)> task) {
  (void)threads_->submit([task = std::move(task), stop = stop_.get_token()] {
    // A worker may take a queued task between the stop request and the pool's closing.
    if (stop.stop_requested()) return;
    try {
      task(stop);
    } catch (const std::exception& e) {
      std::cerr << "background task failed: " << e.what() << "\n";
    } catch (...) {
      std::cerr << "background task failed\n";
    }
  });
}

JobOutcome Runtime::execute(std::stop_token stop, std::function<void()> job) {
  if (stop.stop_requested() || stop_.stop_requested()) return JobOutcome::stopped();
  if (!threads_->runs_here()) return run_job(job);
  JobOutcome outcome = JobOutcome::stopped();
  threads_->lend([&] { outcome = run_job(job); });
  return outcome;
}

void Runtime::shutdown() {
  stop_.request_stop();
  threads_->close();
}

}  // namespace launcher
