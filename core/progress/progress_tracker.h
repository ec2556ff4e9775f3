#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/progress/progress.h"

namespace launcher {

// Samples older than this are dropped, but the newest two always stay.
inline constexpr std::chrono::nanoseconds SPEED_WINDOW = std::chrono::seconds{5};
// Least time between two unforced reports.
inline constexpr std::chrono::nanoseconds PROGRESS_INTERVAL = std::chrono::milliseconds{100};
// Shortest span of samples that yields a speed.
inline constexpr std::chrono::nanoseconds MIN_SPEED_SPAN = std::chrono::milliseconds{500};

// Source of the monotonic instants; tests pass their own.
using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

struct SpeedSample {
  std::chrono::steady_clock::time_point at;
  std::uint64_t bytes_received = 0;  // the counter's value at that instant
};

struct TrackerState {
  std::vector<std::string> active_files;  // downloads in progress, in the order they started
  std::deque<SpeedSample> samples;        // oldest first
  std::chrono::nanoseconds window = SPEED_WINDOW;
  std::optional<std::chrono::steady_clock::time_point> last_emit;
};

// Counters and speed samples of one group of downloads, shared by reference among them.
class ProgressTracker {
 public:
  ProgressTracker(std::shared_ptr<const UpdateEventSink> on_event, std::uint64_t files_total,
                  std::uint64_t bytes_total,
                  MonotonicClock clock = &std::chrono::steady_clock::now);
  ProgressTracker(const ProgressTracker&) = delete;
  ProgressTracker& operator=(const ProgressTracker&) = delete;

  // The download moves these directly. bytes_done: bytes present (reused and written); a failed
  // attempt subtracts what it had added. bytes_received: from the network only, never goes back.
  std::atomic<std::uint64_t> bytes_done{0};
  std::atomic<std::uint64_t> bytes_received{0};

  std::uint64_t files_total() const { return files_total_; }
  std::uint64_t bytes_total() const { return bytes_total_; }
  std::uint64_t files_done() const { return files_done_.load(); }

  // A download of `path` begins; reports at once.
  void file_started(std::string_view path);
  // That download succeeded; reports at once. A failed one is never finished.
  void file_finished(std::string_view path);
  // Records a speed sample and reports, at most every PROGRESS_INTERVAL unless forced.
  void emit_progress(bool forced);

 private:
  std::shared_ptr<const UpdateEventSink> on_event_;
  std::uint64_t files_total_;
  std::uint64_t bytes_total_;
  std::atomic<std::uint64_t> files_done_{0};
  MonotonicClock clock_;
  std::mutex mutex_;
  TrackerState state_;  // guarded by mutex_
};

// "1023 B", "1.0 KB" ... "TB" (steps of 1024, one decimal).
std::string format_size(std::uint64_t bytes);
// format_size of the whole bytes per second, then "/s".
std::string format_speed(double bytes_per_second);

}  // namespace launcher
