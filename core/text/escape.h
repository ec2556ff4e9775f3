#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace launcher {

// The UTF-8 character at the front of a text that is not empty. A part that is not UTF-8 is taken
// as one bad character per maximal subpart (the count that ICU and browsers give), as U+FFFD.
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // bytes taken, at least 1
  bool valid = false;
};
Utf8Char front_utf8_char(std::string_view text);

// Appends "\u{hex}" with lower-case digits.
void append_code_escape(std::string& out, char32_t code);

// Picks the characters, beyond the six short escapes, that are written as \u{hex}.
using EscapePick = bool (*)(char32_t code);

// Below U+0020, and U+007F.
bool is_ascii_control(char32_t code);

// UTF-8 text with backslash escapes: \\ \" \t \r \n \0, \u{hex} for what `pick` picks, and
// \u{fffd} for each bad character. Only the first `limit` characters are written; "..." marks
// the cut.
std::string escape_text(std::string_view text, EscapePick pick,
                        std::size_t limit = std::string_view::npos);

}  // namespace launcher
