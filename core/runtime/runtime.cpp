#include "core/runtime/runtime.h"

#include <atomic>
#include <memory>

namespace launcher {
namespace {

enum class Stage { Queued, Running, Succeeded, Failed, Abandoned };

bool has_ended(Stage stage) {
  return stage == Stage::Succeeded || stage == Stage::Failed;
}

}  // namespace

Runtime::Runtime(unsigned worker_threads, unsigned blocking_threads)
    : blocking_(blocking_threads), workers_(worker_threads) {}

Result<std::shared_ptr<Runtime>, std::error_code> make_runtime() {
  try {
    return std::make_shared<Runtime>();
  } catch (const std::system_error& e) {
    return Err{e.code()};
  }
}

Runtime::~Runtime() {
  shutdown();
}

void Runtime::spawn(std::function<void(std::stop_token)> task) {
  (void)workers_.submit([task = std::move(task), stop = stop_.get_token()] {
    // A worker may take a queued task between the stop request and the pool's closing.
    if (stop.stop_requested()) return;
    try {
      task(stop);
    } catch (...) {
      // A task that throws ends there; the worker goes on with the next one.
    }
  });
}

bool Runtime::execute(std::stop_token stop, std::function<void()> job) {
  // The stop callback below is registered only after the job is queued, and an idle pool thread
  // could start the job before it.
  if (stop.stop_requested()) return false;
  // The meeting point of this caller and its job. Queued turns into Running when the job starts
  // or into Abandoned when stop comes first, never both. Shared with the pool, which may pop an
  // abandoned job after the caller has left.
  auto stage = std::make_shared<std::atomic<Stage>>(Stage::Queued);
  const bool queued = blocking_.submit([stage, &job] {
    auto expected = Stage::Queued;
    if (!stage->compare_exchange_strong(expected, Stage::Running)) return;  // `job` is gone
    bool succeeded = false;
    try {
      job();
      succeeded = true;
    } catch (...) {
      // Reported to the caller as a failed call.
    }
    stage->store(succeeded ? Stage::Succeeded : Stage::Failed);
    stage->notify_all();
  });
  if (!queued) return false;

  // A started job may borrow from the caller's frame, so it is waited for even after stop.
  const std::stop_callback on_stop(stop, [&stage] {
    auto expected = Stage::Queued;
    if (stage->compare_exchange_strong(expected, Stage::Abandoned)) stage->notify_all();
  });
  for (Stage now = stage->load(); !has_ended(now); now = stage->load()) {
    if (now == Stage::Abandoned) return false;
    stage->wait(now);
  }
  return stage->load() == Stage::Succeeded;
}

void Runtime::shutdown() {
  stop_.request_stop();
  workers_.close();
  blocking_.close();
}

}  // namespace launcher
