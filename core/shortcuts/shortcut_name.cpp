#include "core/shortcuts/shortcut_name.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string_view>

namespace launcher {
namespace {

bool is_dropped(UChar32 c) {
  constexpr std::u32string_view reserved = U"\"*/:<>?\\|";
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||
         reserved.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

void append_utf8(std::string& out, UChar32 c) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, c);
  out.append(bytes, static_cast<std::size_t>(length));
}

}  // namespace

std::string sanitize_shortcut_name(std::string_view display_name) {
  // Kept characters, with the end of the last one that is not white space, so that trimming
  // the end is a cut.
  std::string kept;
  std::size_t content_end = 0;
  const auto length = static_cast<std::int32_t>(display_name.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(display_name.data(), i, length, c);
    if (is_dropped(c)) continue;
    const bool space = u_isUWhiteSpace(c);
    if (space && kept.empty()) continue;
    append_utf8(kept, c);
    if (!space) content_end = kept.size();
  }
  kept.resize(content_end);
  return kept.empty() ? "Launcher" : kept;
}

}  // namespace launcher
