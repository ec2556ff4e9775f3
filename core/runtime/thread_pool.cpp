#include "core/runtime/thread_pool.h"

#include <utility>

namespace launcher {

ThreadPool::ThreadPool(unsigned threads) {
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

ThreadPool::~ThreadPool() {
  close();
}

bool ThreadPool::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(job));
  }
  signals_.fetch_add(1);
  signals_.notify_one();
  return true;
}

void ThreadPool::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    dropped.swap(queue_);
  }
  signals_.fetch_add(1);
  signals_.notify_all();
  for (auto& thread : threads_) thread.join();
  // `dropped` goes last, outside the lock: its jobs' captures may own anything.
}

void ThreadPool::serve() {
  for (;;) {
    // Read before the queue is looked at: a job queued after that look changes it.
    const auto seen = signals_.load();
    std::function<void()> job;
    bool found = false;
    {
      std::lock_guard lock(mutex_);
      if (closed_) return;
      if (!queue_.empty()) {
        job = std::move(queue_.front());
        queue_.pop_front();
        found = true;
      }
    }
    if (found) {
      job();
    } else {
      signals_.wait(seen);
    }
  }
}

}  // namespace launcher
