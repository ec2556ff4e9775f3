#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/platform.h"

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
  return platform::utf16_from_utf8(utf8);
}

inline void put_utf16(std::string& out, std::u16string_view text) {
  for (char16_t unit : text) put_u16(out, static_cast<std::uint16_t>(unit));
}

// The text in the single-byte form that the format keeps beside the UTF-16 one: ASCII kept,
// every other character as `stand_in`.
inline std::string ascii(std::string_view utf8, char stand_in) {
  std::string out;
  const std::u16string text = utf16(utf8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A surrogate pair is one character.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) ++i;
    out.push_back(unit < 0x80 ? static_cast<char>(unit) : stand_in);
  }
  return out;
}

}  // namespace launcher::link_bytes
