#include "core/licenses/license_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace launcher {

// Readable failures for row lists.
void PrintTo(const LicenseRow& row, std::ostream* os) {
  *os << (row.heading ? "heading " : "paragraph ") << testing::PrintToString(row.text);
}

namespace {

LicenseRow heading(std::string text) {
  return {std::move(text), true};
}
LicenseRow paragraph(std::string text) {
  return {std::move(text), false};
}

TEST(ParseLicenseText, LineRules) {
  const struct {
    const char* name;
    std::string own;
    std::string notices;
    std::vector<LicenseRow> rows;
  } cases[] = {
      {"empty texts", "", "", {}},
      {"paragraph lines joined", "a\nb\n", "", {paragraph("a\nb")}},
      {"spaces-only line ends a paragraph", "a\n   \t\nb\n", "", {paragraph("a"), paragraph("b")}},
      {"several empty lines add nothing more", "a\n\n\n\nb", "", {paragraph("a"), paragraph("b")}},
      {"trailing white space removed, leading kept",
       "  a  \n\tb\xC2\xA0\xE3\x80\x80\n",
       "",
       {paragraph("  a\n\tb")}},
      {"every listed white space trimmed at the end",
       "a\t\v\f \xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9"
       "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80\n",
       "",
       {paragraph("a")}},
      {"zero-width space is no white space", "a\xE2\x80\x8B\n", "", {paragraph("a\xE2\x80\x8B")}},
      {"hash and word, hashes and spaces and word give one heading",
       "",
       "#Word\n##    Word\n",
       {heading("Word"), heading("Word")}},
      {"leading white space after the hashes goes, also Unicode",
       "",
       "#\xE2\x80\x83Title\n",
       {heading("Title")}},
      {"only hashes give an empty heading", "", "##\n## \n", {heading(""), heading("")}},
      {"heading ends the paragraph before it",
       "",
       "text\n# Head\nmore\n",
       {paragraph("text"), heading("Head"), paragraph("more")}},
      {"spaces then hash is paragraph text",
       "",
       "  # not a heading\n",
       {paragraph("  # not a heading")}},
      {"fence lines end no paragraph",
       "",
       "before\n```text\ninside\n```\nafter\n",
       {paragraph("before\ninside\nafter")}},
      {"hash line inside a fence is a heading",
       "",
       "```text\n# Head\nbody\n```\n",
       {heading("Head"), paragraph("body")}},
      {"two backticks are text", "", "``\n", {paragraph("``")}},
      {"three backticks with trailing space are a fence", "", "a\n```  \nb\n", {paragraph("a\nb")}},
      {"own notice's last paragraph ends between the texts",
       "MIT\nlast line",
       "next\n",
       {paragraph("MIT\nlast line"), paragraph("next")}},
      {"own notice ending in an empty line",
       "MIT\n\n",
       "next",
       {paragraph("MIT"), paragraph("next")}},
      {"carriage-return line ends",
       "t\r\n\r\na\r\nb\r\n",
       "# H\r\n\r\n  x\r\n```text\r\ny\r\n```\r\n",
       {paragraph("t"), paragraph("a\nb"), heading("H"), paragraph("  x\ny")}},
      {"text after the last line feed is a line", "", "a\nb", {paragraph("a\nb")}},
      {"a lone carriage return inside a line is trimmed only at the end",
       "",
       "a\rb\r\r\n",
       {paragraph("a\rb")}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_license_text(c.own, c.notices), c.rows) << c.name;
  }
}

TEST(ParseLicenseText, CarriageReturnsGiveTheSameRowsAsLineFeeds) {
  const std::string lf = "Title\n\n# Head\npara one\npara two\n\n```text\n## Inner\ncode\n```\n";
  std::string crlf;
  for (char c : lf) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(parse_license_text(crlf, crlf), parse_license_text(lf, lf));
}

TEST(FlushParagraph, AppendsOnlyNonEmptyAndEmptiesTheBuffer) {
  std::vector<LicenseRow> rows;
  std::string buffer;
  flush_paragraph(buffer, rows);
  EXPECT_TRUE(rows.empty());

  buffer = "one\ntwo";
  flush_paragraph(buffer, rows);
  EXPECT_TRUE(buffer.empty());
  flush_paragraph(buffer, rows);
  EXPECT_EQ(rows, std::vector<LicenseRow>{paragraph("one\ntwo")});
}

}  // namespace
}  // namespace launcher
