#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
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
  // One permit per queued job, and one per thread once closed. A semaphore rather than a
  // condition variable: an idle thread takes a job several times sooner.
  std::counting_semaphore<> permits_{0};
  std::vector<std::thread> threads_;
};

}  // namespace launcher
