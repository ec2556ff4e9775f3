#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <system_error>

#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/runtime/thread_pool.h"
#include "core/runtime/thread_start.h"

namespace launcher {

// Where the launcher's background work runs: tasks on worker threads, and the blocking steps
// they wait for (hashing, file-system work). A task is plain code that waits only through
// stop-aware calls (execute, sleep_unless_stopped, Notify::wait); shutting the runtime down
// requests stop, so every task returns at its next wait.
//
// A task holds its thread while it waits for a blocking step, so the step runs right there
// ("block in place"): the thread leaves the worker role for the step's time and one of the
// blocking threads takes up queued tasks meanwhile. The hand-off between the two roles is a
// counter, with no sleep and no wake-up, which is what a check of many small files pays per file.
class Runtime final : public BlockingExecutor {
 public:
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime() override;

  // Runs `task` on a worker thread with the runtime's stop token. Nothing waits for it; after
  // shutdown it is dropped unrun. A task that throws ends there, with one line on standard error.
  void spawn(std::function<void(std::stop_token)> task);

  // Runs `job` and waits for it: on the calling task's thread as its blocking step, or, called
  // from outside the runtime, on the calling thread. Stopped, without running it, when `stop`
  // was requested first or the runtime is shut down.
  [[nodiscard]] JobOutcome execute(std::stop_token stop, std::function<void()> job) override;

  // Requests stop, lets every running task return at its next wait and every running blocking
  // job end, then joins all threads; queued tasks are dropped. Call it from outside the runtime.
  void shutdown();

 private:
  friend Result<std::shared_ptr<Runtime>, std::error_code> make_runtime(unsigned, unsigned,
                                                                        const ThreadStart&);
  explicit Runtime(std::unique_ptr<ThreadPool> threads) : threads_(std::move(threads)) {}

  std::stop_source stop_;
  std::unique_ptr<ThreadPool> threads_;
};

// A shared runtime with `worker_threads` running tasks at once and `blocking_threads` more to
// take up tasks while workers are in blocking steps, or the system error of creating a thread
// (the threads already started are then stopped and joined).
[[nodiscard]] Result<std::shared_ptr<Runtime>, std::error_code> make_runtime(
    unsigned worker_threads = 2, unsigned blocking_threads = 2,
    const ThreadStart& start = start_thread);

}  // namespace launcher
