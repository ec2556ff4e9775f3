#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text/escape.h"

namespace launcher::fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The part of `rest` up to its first line feed, which it drops; all of it when there is none.
// Inputs of several fields give one per line, the last taking the rest.
inline std::string_view take_line(std::string_view& rest) {
  const auto line_feed = rest.find('\n');
  const auto line = rest.substr(0, line_feed);
  rest.remove_prefix(line_feed == std::string_view::npos ? rest.size() : line_feed + 1);
  return line;
}

// A message that the program may show: UTF-8 without control characters.
inline bool is_one_line_of_text(std::string_view text) {
  while (!text.empty()) {
    const auto c = front_utf8_char(text);
    if (!c.valid || is_ascii_control(c.code)) return false;
    text.remove_prefix(c.length);
  }
  return true;
}

// Ends the run as a finding: libFuzzer keeps the input.
inline void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace launcher::fuzz
