#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/result.h"
#include "core/runtime/thread_start.h"

namespace launcher {

// A fixed set of threads that run queued jobs in order of submission, at most `active` at once.
// A job may lend its thread out for a blocking step (lend): for that time it does not count, so
// one of the spare threads (threads beyond `active`) can take up queued work meanwhile.
class ThreadPool {
 public:
  // All threads started, or the first refusal, after the threads already started are joined.
  [[nodiscard]] static Result<std::unique_ptr<ThreadPool>, std::error_code> start(
      unsigned threads, unsigned active, const ThreadStart& start_thread);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  // Queues `job`; false (and `job` dropped) once the pool is closed.
  bool submit(std::function<void()> job);

  // Whether the calling thread is one of the pool's.
  bool runs_here() const;

  // Runs `step`, which must not throw, on the calling pool thread, which meanwhile does not
  // count as active.
  void lend(const std::function<void()>& step);

  // Drops the jobs that have not started, lets the running ones end and joins the threads.
  void close();

 private:
  explicit ThreadPool(unsigned active) : active_limit_(active) {}
  void serve();

  const unsigned active_limit_;
  std::mutex mutex_;
  std::condition_variable work_;             // queued work a thread may take, or the close
  std::deque<std::function<void()>> queue_;  // guarded by mutex_
  unsigned active_ = 0;                      // guarded by mutex_: running jobs, lent ones not
  bool closed_ = false;                      // guarded by mutex_
  std::vector<std::thread> threads_;         // filled before any job is submitted
  // Their ids, apart from the threads that close() joins while a job may still ask runs_here().
  std::vector<std::thread::id> ids_;
};

}  // namespace launcher
