/*
 * Supplies the Unicode rule for what would not show plainly, and leaves the walk through the text
 * to escape_text.
 */
#include "core/paths/escaped_text.h"

#include <unicode/uchar.h>

#include "core/text/escape.h"

namespace launcher {
namespace {

bool is_unprintable(char32_t code) {
  const auto c = static_cast<UChar32>(code);
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    case U_SPACE_SEPARATOR:
      // U+00A0, for one, would look just like a plain space.
      return c != U' ';
    default:
      // Such a mark would merge with the character before it.
      return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) != 0;
  }
}

}  // namespace

std::string escaped_text(std::string_view text) {
  return escape_text(text, is_unprintable);
}

}  // namespace launcher
