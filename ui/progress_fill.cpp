/*
 * Turns a progress value or a clock reading into the fill's position and width.
 */
#include "ui/progress_fill.h"

#include <algorithm>
#include <cmath>

namespace launcher {

FillSpan measured_fill(float progress, double bar_width) {
  const double p = std::isnan(progress) ? 1.0 : std::max(std::min(double(progress), 1.0), 0.0);
  return {0.0, bar_width * p};
}

FillSpan sliding_fill(std::int64_t clock_ms, double bar_width) {
  const double width = 0.3 * bar_width;
  // The second remainder keeps t within 0 to 1399 for a negative clock too: -1 gives 1399.
  const auto t = double(((clock_ms % SLIDE_PERIOD_MS) + SLIDE_PERIOD_MS) % SLIDE_PERIOD_MS);
  // For a bar 100 wide the fill is 30 wide: t = 0 gives x = -30, t = 700 gives x = 35.
  return {t / double(SLIDE_PERIOD_MS) * (bar_width + width) - width, width};
}

}  // namespace launcher
