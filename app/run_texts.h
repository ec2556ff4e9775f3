#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/progress/progress.h"

namespace launcher {

// The time-left text: "~5 s" to "~55 s" in steps of five seconds, then "~N min", then
// "~H h M min", each rounded up.
std::string format_eta(std::chrono::nanoseconds eta);

// The line under the status: speed and time left, the speed alone while no time is known, and
// nothing while no speed is measured.
std::string detail_text(const Progress& progress);

// done / total in single precision; 1 when there is nothing to do.
float progress_fraction(std::uint64_t done, std::uint64_t total);

// The part of a manifest path after its last '/'.
std::string_view file_name_part(std::string_view manifest_path);

}  // namespace launcher
