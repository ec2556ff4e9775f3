#pragma once

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <string_view>

// Appending the little-endian fields and UTF-16 strings of the shell link format to a byte
// string. Included by the link writer's sources only.
namespace launcher::link_bytes {

inline void put_u8(std::string& out, std::uint8_t v) {
  out.push_back(static_cast<char>(v));
}

inline void put_u16(std::string& out, std::uint16_t v) {
  put_u8(out, static_cast<std::uint8_t>(v));
  put_u8(out, static_cast<std::uint8_t>(v >> 8));
}

inline void put_u32(std::string& out, std::uint32_t v) {
  put_u16(out, static_cast<std::uint16_t>(v));
  put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

inline void put_u64(std::string& out, std::uint64_t v) {
  put_u32(out, static_cast<std::uint32_t>(v));
  put_u32(out, static_cast<std::uint32_t>(v >> 32));
}

// UTF-8 text as UTF-16; what is not valid UTF-8 becomes U+FFFD.
inline std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  const auto length = static_cast<std::int32_t>(utf8.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(utf8.data(), i, length, c);
    if (U16_LENGTH(c) == 2) {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

inline void put_utf16(std::string& out, std::u16string_view text) {
  for (char16_t unit : text) put_u16(out, static_cast<std::uint16_t>(unit));
}

// The text in the single-byte form that the format keeps beside the UTF-16 one: ASCII kept,
// every other character as `stand_in`.
inline std::string ascii(std::string_view utf8, char stand_in) {
  std::string out;
  const auto length = static_cast<std::int32_t>(utf8.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(utf8.data(), i, length, c);
    out.push_back(c < 0x80 ? static_cast<char>(c) : stand_in);
  }
  return out;
}

}  // namespace launcher::link_bytes
