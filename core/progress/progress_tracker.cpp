#include "core/progress/progress_tracker.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace launcher {
namespace {

struct Speed {
  double bytes_per_second = 0;
  std::optional<std::chrono::nanoseconds> eta;
};

Speed measure_speed(const SpeedSample& oldest, const SpeedSample& newest, std::uint64_t left) {
  const auto span = newest.at - oldest.at;
  if (span < MIN_SPEED_SPAN) return {};
  const double seconds = std::chrono::duration<double>(span).count();
  const double speed = static_cast<double>(newest.bytes_received - oldest.bytes_received) / seconds;
  if (!(speed > 0)) return {};
  const std::chrono::duration<double, std::nano> eta{static_cast<double>(left) / speed * 1e9};
  // Beyond what the duration holds only for absurd sizes; saturate there.
  constexpr auto longest = std::chrono::nanoseconds::max();
  if (eta.count() >= static_cast<double>(longest.count())) return {speed, longest};
  return {speed, std::chrono::duration_cast<std::chrono::nanoseconds>(eta)};
}

}  // namespace

ProgressTracker::ProgressTracker(std::shared_ptr<const UpdateEventSink> on_event,
                                 std::uint64_t files_total, std::uint64_t bytes_total,
                                 MonotonicClock clock)
    : on_event_(std::move(on_event)),
      files_total_(files_total),
      bytes_total_(bytes_total),
      clock_(std::move(clock)) {}

void ProgressTracker::file_started(std::string_view path) {
  {
    const std::lock_guard lock(mutex_);
    state_.active_files.emplace_back(path);
  }
  emit_progress(true);
}

void ProgressTracker::file_finished(std::string_view path) {
  files_done_ += 1;
  {
    const std::lock_guard lock(mutex_);
    std::erase(state_.active_files, path);
  }
  emit_progress(true);
}

void ProgressTracker::emit_progress(bool forced) {
  const auto now = clock_();
  Progress progress;
  {
    const std::lock_guard lock(mutex_);
    auto& samples = state_.samples;
    samples.push_back({now, bytes_received.load()});
    while (samples.size() > 2 && now - samples.front().at > state_.window) samples.pop_front();

    if (!forced && state_.last_emit && now - *state_.last_emit < PROGRESS_INTERVAL) return;
    state_.last_emit = now;

    const auto done = std::min(bytes_done.load(), bytes_total_);
    auto speed = measure_speed(samples.front(), samples.back(), bytes_total_ - done);
    progress.current_file =
        state_.active_files.empty() ? std::string() : state_.active_files.front();
    progress.eta = speed.eta;
    progress.file_number = std::min(files_done_.load() + 1, files_total_);
    progress.files_total = files_total_;
    progress.bytes_done = done;
    progress.bytes_total = bytes_total_;
    progress.speed = speed.bytes_per_second;
  }
  // Outside the lock: a slow sink never holds up the downloads.
  (*on_event_)(UpdateEvent{UpdateEvent::Downloading{std::move(progress)}});
}

std::string format_size(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  static constexpr const char* units[] = {"KB", "MB", "GB", "TB"};
  double x = static_cast<double>(bytes) * (1.0 / 1024);
  std::size_t unit = 0;
  while (x >= 1024 && unit < 3) {
    x *= 1.0 / 1024;
    ++unit;
  }
  // to_chars rounds the exact binary value (ties to even) and ignores the locale.
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, x, std::chars_format::fixed, 1).ptr;
  return std::string(digits, end) + " " + units[unit];
}

std::string format_speed(double bytes_per_second) {
  constexpr double two_to_64 = 18446744073709551616.0;
  std::uint64_t whole = 0;
  if (bytes_per_second >= two_to_64) {
    whole = std::numeric_limits<std::uint64_t>::max();
  } else if (bytes_per_second > 0) {  // false for NaN too
    whole = static_cast<std::uint64_t>(bytes_per_second);
  }
  return format_size(whole) + "/s";
}

}  // namespace launcher
