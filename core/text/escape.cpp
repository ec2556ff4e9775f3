/*
 * Decodes UTF-8 one character at a time and builds escaped text from it. escape_text takes the
 * front character, appends its escaped or plain form, then drops the bytes it took, until the text
 * or the limit runs out. A bad sequence still has a length of at least 1, so the loop moves on for
 * malformed input too.
 */
#include "core/text/escape.h"

#include <cstdint>
#include <cstdio>

namespace launcher {

Utf8Char front_utf8_char(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code = 0;
  // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0xFFFD, 1, false};
  }
  // The bytes E2 82 AC build 0x2, 0x82, then 0x20AC. A byte out of range is not taken: E2 82 41
  // gives one bad character of 2 bytes, and 41 is read next.
  for (std::size_t i = 1; i < length; ++i) {
    if (i == text.size() || byte(i) < low || byte(i) > high) return {0xFFFD, i, false};
    code = (code << 6) | (byte(i) & 0x3Fu);
    low = 0x80;
    high = 0xBF;
  }
  return {code, length, true};
}

void append_code_escape(std::string& out, char32_t code) {
  // Eight hex digits, the most 32 bits need, take 13 bytes with the frame and terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(code));
  out += buffer;
}

bool is_ascii_control(char32_t code) {
  return code < 0x20 || code == 0x7F;
}

std::string escape_text(std::string_view text, EscapePick pick, std::size_t limit) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t written = 0; !text.empty(); ++written) {
    // Tested only while text remains, so exactly `limit` characters get no dots.
    if (written == limit) {
      out += "...";
      break;
    }
    const Utf8Char c = front_utf8_char(text);
    switch (c.code) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (!c.valid || pick(c.code)) {
          append_code_escape(out, c.code);
        } else {
          out.append(text.substr(0, c.length));
        }
    }
    text.remove_prefix(c.length);
  }
  return out;
}

}  // namespace launcher
