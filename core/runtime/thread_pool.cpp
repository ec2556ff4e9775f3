#include "core/runtime/thread_pool.h"

#include <cstddef>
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
  permits_.release();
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
  permits_.release(static_cast<std::ptrdiff_t>(threads_.size()));
  for (auto& thread : threads_) thread.join();
  // `dropped` goes last, outside the lock: its jobs' captures may own anything.
}

void ThreadPool::serve() {
  for (;;) {
    permits_.acquire();
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      // Every permit before the close stands for a queued job.
      if (closed_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace launcher
