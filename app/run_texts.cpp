/*
 * Turns progress numbers into the texts and the bar fraction that the window shows. detail_text
 * joins the speed with format_eta's text, which rounds up to whole seconds before it picks
 * seconds, minutes or hours. The functions keep no state.
 */
#include "app/run_texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/progress/progress_tracker.h"

namespace launcher {
namespace {

std::uint64_t ceil_div(std::uint64_t a, std::uint64_t b) {
  return a / b + (a % b != 0 ? 1 : 0);
}

// Whole seconds, rounded up; the largest count when the time does not fit.
std::uint64_t whole_seconds_up(std::chrono::nanoseconds eta) {
  const double seconds = std::ceil(std::chrono::duration<double>(eta).count());
  // Zero and negative times end here as 0, which format_eta then raises to "~5 s".
  if (!(seconds > 0)) return 0;
  if (seconds >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(seconds);
}

}  // namespace

std::string format_eta(std::chrono::nanoseconds eta) {
  const std::uint64_t t = whole_seconds_up(eta);
  if (t < 60) {
    const std::uint64_t fives = ceil_div(t, 5);
    // 56 to 59 seconds make 12 fives, so they fall through and read "~1 min".
    if (fives < 12) return "~" + std::to_string(5 * std::max<std::uint64_t>(fives, 1)) + " s";
  }
  const std::uint64_t minutes = ceil_div(t, 60);
  if (minutes < 60) return "~" + std::to_string(minutes) + " min";
  return "~" + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string detail_text(const Progress& progress) {
  if (!(progress.speed > 0)) return {};
  if (!progress.eta) return format_speed(progress.speed);
  return format_speed(progress.speed) + "  \u00b7  " + format_eta(*progress.eta);
}

float progress_fraction(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return 1.0f;
  return static_cast<float>(done) / static_cast<float>(total);
}

// The result views the argument's own characters and is valid only as long as they are.
std::string_view file_name_part(std::string_view manifest_path) {
  const auto slash = manifest_path.rfind('/');
  return slash == std::string_view::npos ? manifest_path : manifest_path.substr(slash + 1);
}

}  // namespace launcher
