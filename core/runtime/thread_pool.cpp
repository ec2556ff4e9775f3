#include "core/runtime/thread_pool.h"

#include <algorithm>
#include <utility>

namespace launcher {

Result<std::unique_ptr<ThreadPool>, std::error_code> ThreadPool::start(
    unsigned threads, unsigned active, const ThreadStart& start_thread) {
  std::unique_ptr<ThreadPool> pool(new ThreadPool(active));
  pool->threads_.reserve(threads);
  pool->ids_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    auto started = start_thread([raw = pool.get()] { raw->serve(); });
    if (!started) return Err{started.error()};  // the pool's destructor joins the others
    pool->ids_.push_back(started->get_id());
    pool->threads_.push_back(std::move(*started));
  }
  return pool;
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
  // No system call when no thread sleeps.
  work_.notify_one();
  return true;
}

bool ThreadPool::runs_here() const {
  const auto self = std::this_thread::get_id();
  return std::find(ids_.begin(), ids_.end(), self) != ids_.end();
}

void ThreadPool::lend(const std::function<void()>& step) {
  bool waiting_work = false;
  {
    std::lock_guard lock(mutex_);
    --active_;
    waiting_work = !queue_.empty();
  }
  // Only queued work needs a spare thread woken; a step on an otherwise idle pool costs no
  // system call.
  if (waiting_work) work_.notify_one();
  step();
  std::lock_guard lock(mutex_);
  ++active_;
}

void ThreadPool::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    closed_ = true;
    dropped.swap(queue_);
  }
  work_.notify_all();
  for (auto& thread : threads_) thread.join();
  // `dropped` goes last, outside the lock: its jobs' captures may own anything.
}

void ThreadPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return closed_ || (!queue_.empty() && active_ < active_limit_); });
    if (closed_) return;
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    ++active_;
    lock.unlock();
    job();
    job = nullptr;  // its captures go before the next wait
    lock.lock();
    --active_;
    // A thread that waited for a free place may now take queued work.
    if (!queue_.empty()) work_.notify_one();
  }
}

}  // namespace launcher
