#include "core/text/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

using namespace std::string_literals;

TEST(EscapeText, ShortEscapesPickedCharactersAndBadUtf8) {
  const struct {
    const char* name;
    std::string text;
    std::string escaped;
  } cases[] = {
      {"Plain", "data/\xC5\xBC\xC3\xB3\xC5\x82w \xF0\x9F\x8E\xAE.pak",
       "data/\xC5\xBC\xC3\xB3\xC5\x82w \xF0\x9F\x8E\xAE.pak"},
      {"ShortEscapes", "\\\"\t\r\n"s + '\0', R"(\\\"\t\r\n\0)"},
      {"AsciiControls", "\x01\x1f\x7f", R"(\u{1}\u{1f}\u{7f})"},
      {"C1ControlNotPicked", "\xC2\x85", "\xC2\x85"},
      // One U+FFFD per maximal subpart, as ICU counts them.
      {"StrayBytes",
       "a\x80\xBF"
       "b",
       R"(a\u{fffd}\u{fffd}b)"},
      {"OverlongTwoBytes", "\xC0\x80", R"(\u{fffd}\u{fffd})"},
      {"OverlongThreeBytes", "\xE0\x80\x80", R"(\u{fffd}\u{fffd}\u{fffd})"},
      {"Surrogate", "\xED\xA0\x80", R"(\u{fffd}\u{fffd}\u{fffd})"},
      {"PastTheLastCodePoint", "\xF4\x90\x80\x80", R"(\u{fffd}\u{fffd}\u{fffd}\u{fffd})"},
      {"NoLeadByte", "\xF5\xFF", R"(\u{fffd}\u{fffd})"},
      {"CutShort",
       "\xF0\x9F\x98"
       "a\xE2\x82",
       R"(\u{fffd}a\u{fffd})"},
  };
  for (const auto& c : cases) EXPECT_EQ(escape_text(c.text, is_ascii_control), c.escaped) << c.name;
}

TEST(EscapeText, ALimitCountsCharactersAndMarksTheCut) {
  EXPECT_EQ(escape_text("abcdef", is_ascii_control, 3), "abc...");
  EXPECT_EQ(escape_text("abc", is_ascii_control, 3), "abc");
  EXPECT_EQ(escape_text("\xC5\xBC\t\xFF"
                        "d",
                        is_ascii_control, 3),
            "\xC5\xBC\\t\\u{fffd}...");
}

}  // namespace
}  // namespace launcher
