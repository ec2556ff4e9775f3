#include "app/language_choice.h"

#include <gtest/gtest.h>

#include <array>

namespace launcher {
namespace {

// The translation tables' codes: the source texts (English) and Polish.
constexpr std::array<const char*, 2> CODES{"", "pl"};

TEST(LanguageChoice, FirstPreferredLanguageMatchedExactlyOrByLanguagePart) {
  struct Case {
    std::vector<std::string> preferred;
    std::size_t index;
  };
  const Case cases[] = {
      {{"pl"}, 1},
      {{"pl-PL"}, 1},
      {{"pl_PL"}, 1},
      {{"pl@latin"}, 1},
      {{"pl-PL", "en-US"}, 1},
      {{"en-GB"}, 0},
      {{"de-DE"}, 0},
      {{"en-US", "pl-PL"}, 0},  // only the first is looked at
      {{"PL-pl"}, 0},           // compared exactly, case included
      {{"plx-PL"}, 0},
      {{""}, 0},
      {{}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_language(c.preferred, CODES), c.index) << testing::PrintToString(c.preferred);
  }
}

}  // namespace
}  // namespace launcher
