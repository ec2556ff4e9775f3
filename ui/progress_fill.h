#pragma once

#include <cstdint>

namespace launcher {

// The fill of the progress bar, in the bar's own coordinates.
struct FillSpan {
  double x = 0;
  double width = 0;
};

inline constexpr std::int64_t SLIDE_PERIOD_MS = 1400;

// Measured: the clamped fraction of the bar; a progress that is not a number counts as full.
FillSpan measured_fill(float progress, double bar_width);
// Sliding: a 30 % wide fill that crosses the bar once per period, placed by the UI's clock so
// that its phase runs on whenever the bar turns indeterminate.
FillSpan sliding_fill(std::int64_t clock_ms, double bar_width);

}  // namespace launcher
