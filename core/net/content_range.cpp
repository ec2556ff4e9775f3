/*
 * Checks a content-range value by narrowing a view of it down to the start number, without
 * copying.
 */
#include "core/net/content_range.h"

#include <algorithm>
#include <charconv>

namespace launcher {

bool content_range_starts_at(std::string_view value, std::uint64_t offset) {
  const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
    return c == ' ' || c == '\t' || (c >= 0x21 && c <= 0x7E);
  });
  constexpr std::string_view prefix = "bytes ";
  if (!plain || !value.starts_with(prefix)) return false;
  std::string_view start = value.substr(prefix.size());
  // "bytes 500-999/1000" leaves "500"; without a "-" the whole rest must be the number.
  start = start.substr(0, start.find('-'));
  if (start.starts_with('+')) start.remove_prefix(1);
  if (start.empty() || start.front() == '+' || start.front() == '-') return false;
  std::uint64_t number = 0;
  const auto [end, ec] = std::from_chars(start.data(), start.data() + start.size(), number);
  // Overflow sets ec, and a stray character, as in "500x", leaves end short.
  return ec == std::errc() && end == start.data() + start.size() && number == offset;
}

}  // namespace launcher
