#include "core/licenses/license_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/licenses/license_rows.h"

namespace launcher {
namespace {

TEST(LicenseTexts, OwnNoticeIsFiveParagraphsOfTheMitLicence) {
  const std::string_view own = own_license_notice();
  EXPECT_TRUE(own.starts_with("MIT License\n"));
  EXPECT_TRUE(own.ends_with("\n"));
  const auto rows = parse_license_text(own, "");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto& r) { return r.heading; }));
  EXPECT_EQ(rows[0].text, "MIT License");
}

TEST(LicenseTexts, EmbeddedTextsGiveHeadingsAndParagraphsOfEveryComponent) {
  const auto rows = parse_license_text(own_license_notice(), third_party_notices());
  ASSERT_GT(rows.size(), 6u);
  EXPECT_FALSE(rows[4].heading);
  EXPECT_EQ(rows[5], (LicenseRow{"Third-party notices", true}));
  for (const char* title :
       {"Qt 6: Qt Base", "Qt 6: Qt Declarative", "libcurl", "OpenSSL", "ICU",
        "JSON for Modern C++ (nlohmann/json)", "Boost (Boost.URL)", "Cinzel font", "Inter font",
        "GNU Lesser General Public License, version 3", "GNU General Public License, version 3",
        "Apache License, version 2.0"}) {
    const LicenseRow heading{title, true};
    const auto it = std::find(rows.begin(), rows.end(), heading);
    ASSERT_NE(it, rows.end()) << title;
    // Every section has its notice right after its heading.
    ASSERT_NE(it + 1, rows.end()) << title;
    EXPECT_FALSE(it[1].heading) << title;
  }
}

// The notices read as notices: no comment of a packaging file becomes a heading.
TEST(LicenseTexts, HeadingsAreTheComponentsAndTheLicenceTextsOnly) {
  std::vector<std::string> headings;
  for (const auto& row : parse_license_text(own_license_notice(), third_party_notices())) {
    if (row.heading) headings.push_back(row.text);
  }
  const std::vector<std::string> expected{
      "Third-party notices",
      "Qt 6: Qt Base",
      "Qt 6: Qt Declarative",
      "libcurl",
      "OpenSSL",
      "ICU",
      "JSON for Modern C++ (nlohmann/json)",
      "Boost (Boost.URL)",
      "zlib",
      "FreeType",
      "HarfBuzz",
      "libpng",
      "libjpeg-turbo",
      "PCRE2",
      "MD4C",
      "double-conversion",
      "Cinzel font",
      "Inter font",
      "Licence texts",
      "GNU Lesser General Public License, version 3",
      "GNU General Public License, version 3",
      "Apache License, version 2.0",
  };
  EXPECT_EQ(headings, expected);
}

}  // namespace
}  // namespace launcher
