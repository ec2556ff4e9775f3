#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <type_traits>

namespace launcher {

// Runs short file-system steps where they may block (the runtime's blocking pool), and waits.
class BlockingExecutor {
 public:
  virtual ~BlockingExecutor() = default;

  // Runs `job` and waits for it. False, without running it, when `stop` is requested before the
  // job starts. A job that has started always ends before this returns, so it may borrow from
  // the caller's frame.
  [[nodiscard]] virtual bool execute(std::stop_token stop, std::function<void()> job) = 0;

  // The result of `fn`, or nothing when `stop` came first.
  template <class F>
  std::optional<std::invoke_result_t<F&>> run(std::stop_token stop, F&& fn) {
    std::optional<std::invoke_result_t<F&>> out;
    if (!execute(std::move(stop), [&] { out.emplace(fn()); })) return std::nullopt;
    return out;
  }
};

// Runs every job on the calling thread: for callers that are allowed to block.
class InlineExecutor final : public BlockingExecutor {
 public:
  [[nodiscard]] bool execute(std::stop_token stop, std::function<void()> job) override {
    if (stop.stop_requested()) return false;
    job();
    return true;
  }
};

}  // namespace launcher
