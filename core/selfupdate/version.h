#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace launcher {

// A launcher version: dot-separated whole numbers, compared number by number (std::vector's
// ordering: the first differing number decides, and a list that runs out first is the lesser).
using Version = std::vector<std::uint64_t>;

// Every leading "v" dropped, then each '.'-separated element a decimal number of 64 bits with at
// most one leading "+". Anything else (an empty element, a sign "-", a space) gives none.
std::optional<Version> parse_version(std::string_view text);

}  // namespace launcher
