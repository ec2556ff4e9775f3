#include "core/shortcuts/shortcut_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/platform/platform.h"

namespace launcher {
namespace {

bool is_dropped(char32_t c) {
  constexpr std::u32string_view reserved = U"\"*/:<>?\\|";
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || reserved.find(c) != std::u32string_view::npos;
}

// Unicode's White_Space property: a fixed list of 25 code points, written out here because the
// Windows build here has no ICU to ask.
bool is_white_space(char32_t c) {
  constexpr std::array<char32_t, 9> single = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                              0x2029, 0x202F, 0x205F, 0x3000};
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
         std::find(single.begin(), single.end(), c) != single.end();
}

}  // namespace

std::string sanitize_shortcut_name(std::string_view display_name) {
  // Kept characters, with the end of the last one that is not white space, so that trimming
  // the end is a cut. The text goes through UTF-16, which also replaces what is not UTF-8.
  const std::u16string text = platform::utf16_from_utf8(display_name);
  std::u16string kept;
  std::size_t content_end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    }
    if (is_dropped(c)) continue;
    const bool space = is_white_space(c);
    if (space && kept.empty()) continue;
    kept.append(text, start, i - start);
    if (!space) content_end = kept.size();
  }
  kept.resize(content_end);
  return kept.empty() ? "Launcher" : platform::utf8_from_utf16(kept);
}

}  // namespace launcher
