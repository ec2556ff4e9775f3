#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <system_error>

#include "core/result.h"
#include "core/runtime/blocking.h"
#include "core/runtime/thread_pool.h"

namespace launcher {

// Where the launcher's background work runs: tasks on worker threads, and the blocking steps
// they wait for (hashing, file-system work) on a pool of their own. A task is plain code that
// waits only through stop-aware calls (execute, sleep_unless_stopped, Notify::wait); shutting
// the runtime down requests stop, so every task returns at its next wait.
class Runtime final : public BlockingExecutor {
 public:
  // Throws std::system_error, as std::thread does, when a thread cannot be made; make_runtime
  // gives that as a value.
  explicit Runtime(unsigned worker_threads = 2, unsigned blocking_threads = 2);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime() override;

  // Runs `task` on a worker thread with the runtime's stop token. Nothing waits for it; after
  // shutdown it is dropped unrun.
  void spawn(std::function<void(std::stop_token)> task);

  // Runs `job` on the blocking pool and waits for it. False when `stop` was requested before
  // the job started (it then never runs), when the job threw, or after shutdown.
  [[nodiscard]] bool execute(std::stop_token stop, std::function<void()> job) override;

  // Requests stop, lets every running task return at its next wait and every running blocking
  // job end, then joins all threads; queued work is dropped. Call it from outside the runtime.
  void shutdown();

 private:
  std::stop_source stop_;
  // Tasks wait for blocking jobs, so the blocking pool must outlive the workers: members are
  // destroyed in reverse order, and shutdown() closes the workers first.
  ThreadPool blocking_;
  ThreadPool workers_;
};

// A shared runtime, or the system error of creating its threads.
[[nodiscard]] Result<std::shared_ptr<Runtime>, std::error_code> make_runtime();

}  // namespace launcher
