#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace launcher {

// A fixed set of threads that run queued jobs in order of submission.
class ThreadPool {
 public:
  explicit ThreadPool(unsigned threads);
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  ~ThreadPool();

  // Queues `job`; false (and `job` dropped) once the pool is closed.
  bool submit(std::function<void()> job);

  // Drops the jobs that have not started, lets the running ones end and joins the threads.
  void close();

 private:
  void serve();

  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;  // guarded by mutex_
  bool closed_ = false;                      // guarded by mutex_
  // Changes at every submit and at the close. An idle thread watches it for a moment, then
  // sleeps on it. Unlike a semaphore's release, notifying it costs no system call unless a
  // thread really sleeps, so a job that closely follows the previous one is handed over
  // without any.
  std::atomic<std::uint32_t> signals_{0};
  std::vector<std::thread> threads_;
};

}  // namespace launcher
