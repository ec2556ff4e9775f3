#include "core/runtime/runtime.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace launcher {
namespace {

// The meeting point of a waiting task and its blocking job.
struct BlockingCall {
  enum class Stage { Queued, Running, Succeeded, Failed, Abandoned };
  std::mutex mutex;
  std::condition_variable_any cv;
  Stage stage = Stage::Queued;  // guarded by mutex
};

}  // namespace

Runtime::Runtime(unsigned worker_threads, unsigned blocking_threads)
    : blocking_(blocking_threads), workers_(worker_threads) {}

Runtime::~Runtime() {
  shutdown();
}

void Runtime::spawn(std::function<void(std::stop_token)> task) {
  (void)workers_.submit([task = std::move(task), stop = stop_.get_token()] {
    try {
      task(stop);
    } catch (...) {
      // A task that throws ends there; the worker goes on with the next one.
    }
  });
}

bool Runtime::execute(std::stop_token stop, std::function<void()> job) {
  using Stage = BlockingCall::Stage;
  // Shared with the pool, which may pop an abandoned call after the caller has left.
  auto call = std::make_shared<BlockingCall>();
  const bool queued = blocking_.submit([call, &job] {
    {
      std::lock_guard lock(call->mutex);
      if (call->stage == Stage::Abandoned) return;  // `job` is gone with its caller
      call->stage = Stage::Running;
    }
    bool succeeded = false;
    try {
      job();
      succeeded = true;
    } catch (...) {
      // Reported to the waiter as a failed call.
    }
    {
      std::lock_guard lock(call->mutex);
      call->stage = succeeded ? Stage::Succeeded : Stage::Failed;
    }
    call->cv.notify_all();
  });
  if (!queued) return false;

  std::unique_lock lock(call->mutex);
  const auto ended = [&] {
    return call->stage == Stage::Succeeded || call->stage == Stage::Failed;
  };
  call->cv.wait(lock, stop, ended);
  if (call->stage == Stage::Queued) {
    call->stage = Stage::Abandoned;
    return false;
  }
  // A started job may borrow from the caller's frame, so it is waited for even after stop.
  call->cv.wait(lock, ended);
  return call->stage == Stage::Succeeded;
}

void Runtime::shutdown() {
  stop_.request_stop();
  workers_.close();
  blocking_.close();
}

}  // namespace launcher
