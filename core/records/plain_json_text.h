#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace launcher {

// The bytes that a JSON string holds as they are, with nothing to escape and no UTF-8 to check:
// printable ASCII but the quote and the backslash.
inline constexpr std::array<bool, 256> PLAIN_JSON_BYTES = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7f; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// The length of the front of `text` made of plain bytes. The state's writer and its reader look
// at every byte of every path and hash, so this takes eight bytes a step while all of them are
// plain, and the last step byte by byte.
inline std::size_t plain_json_length(std::string_view text) {
  constexpr std::uint64_t ONES = 0x0101010101010101u;
  constexpr std::uint64_t HIGH = 0x8080808080808080u;
  // Whether some byte of `x` is below `n` (at most 0x80); exact as a yes or no.
  const auto any_below = [](std::uint64_t x, std::uint64_t n) {
    return (x - ONES * n) & ~x & HIGH;
  };
  const auto any_equal = [&](std::uint64_t x, char c) {
    return any_below(x ^ (ONES * static_cast<unsigned char>(c)), 1);
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t x;
    std::memcpy(&x, text.data() + i, 8);
    if ((x & HIGH) | any_below(x, 0x20) | any_equal(x, 0x7f) | any_equal(x, '"') |
        any_equal(x, '\\')) {
      break;
    }
  }
  while (i < text.size() && PLAIN_JSON_BYTES[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

}  // namespace launcher
