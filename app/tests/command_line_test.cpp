/*
 * Checks how the launcher finds its two options in an argument list, mostly through tables of
 * argument lists and expected results. The lists are built by hand, so the first element stands
 * for the program name and the list may even be empty.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace launcher {
namespace {

Arguments args(std::initializer_list<const char*> texts) {
  Arguments out;
  for (const char* t : texts) out.emplace_back(t);
  return out;
}

// The match is exact in case and length, and the first element counts too: {"--updated"} alone
// sets the flag.
TEST(CommandLine, UpdatedFlagAnywhereIncludingProgramName) {
  struct Case {
    Arguments arguments;
    bool updated;
  };
  const Case cases[] = {
      {args({"launcher"}), false},
      {args({"launcher", "--updated"}), true},
      {args({"--updated"}), true},
      {args({"launcher", "x", "--updated", "y"}), true},
      {args({"launcher", "--Updated"}), false},
      {args({"launcher", "--updated="}), false},
      {args({"launcher", "--updated/"}), false},
      {{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(has_updated_flag(c.arguments), c.updated) << testing::PrintToString(c.arguments);
  }
}

// Unlike the flag above, the search starts after the program name. Whatever follows the first
// option is taken as it stands, even if it looks like an option itself: "--installed-from
// --installed-from x" gives "--installed-from". An empty argument is still a path, while a missing
// one gives no value.
TEST(CommandLine, InstalledFromTakesTheArgumentAfterTheFirstOption) {
  struct Case {
    Arguments arguments;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {args({"launcher"}), std::nullopt},
      {args({"launcher", "--installed-from", "C:\\old\\launcher.exe"}), "C:\\old\\launcher.exe"},
      {args({"launcher", "a", "--installed-from", "/tmp/x", "b"}), "/tmp/x"},
      {args({"launcher", "--installed-from"}), std::nullopt},
      {args({"launcher", "--installed-from", "--updated"}), "--updated"},
      {args({"launcher", "--installed-from", "first", "--installed-from", "second"}), "first"},
      {args({"launcher", "--installed-from", "--installed-from", "x"}), "--installed-from"},
      {args({"--installed-from", "program-name-is-not-searched"}), std::nullopt},
      {args({"launcher", "--INSTALLED-FROM", "x"}), std::nullopt},
      {args({"launcher", "--installed-from", ""}), ""},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto path = installed_from_path(c.arguments);
    // This must stop the test on a mismatch, since *c.path below is only valid when both sides
    // hold a value.
    ASSERT_EQ(path.has_value(), c.path.has_value()) << testing::PrintToString(c.arguments);
    if (path) {
      EXPECT_EQ(path->string(), *c.path);
    }
  }
}

// The option itself stays at the front of the result: from four arguments with the option second,
// three remain.
TEST(CommandLine, SkipToInstalledFromYieldsFromTheOptionOn) {
  const auto arguments = args({"a", "--installed-from", "x", "y"});
  const auto rest = skip_to_installed_from(arguments);
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_EQ(rest[0].string(), "--installed-from");
  EXPECT_TRUE(skip_to_installed_from(args({"a", "b"})).empty());
}

}  // namespace
}  // namespace launcher
