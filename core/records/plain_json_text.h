#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace launcher {

// The bytes that a JSON string holds as they are, with nothing to escape and no UTF-8 to check:
// printable ASCII but the quote and the backslash. A table, as the state's writer and its reader
// look at every byte of every path and hash.
inline constexpr std::array<bool, 256> PLAIN_JSON_BYTES = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7f; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// The length of the front of `text` made of plain bytes.
inline std::size_t plain_json_length(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && PLAIN_JSON_BYTES[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

}  // namespace launcher
