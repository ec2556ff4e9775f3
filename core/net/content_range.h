#pragma once

#include <cstdint>
#include <string_view>

namespace launcher {

// Whether a 206 reply's content-range value resumes a file at `offset`: visible ASCII, blanks
// and tabs only, "bytes " and then, up to the first "-", an unsigned decimal (one leading "+"
// allowed) equal to `offset`.
bool content_range_starts_at(std::string_view value, std::uint64_t offset);

}  // namespace launcher
