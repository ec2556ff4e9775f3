#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/errors/update_error.h"
#include "core/selfupdate/replace_running_exe.h"
#include "core/selfupdate/same_location.h"
#include "core/selfupdate/version.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

TEST(ParseVersion, AcceptsOnlyDotSeparatedWholeNumbers) {
  const struct {
    const char* text;
    std::optional<Version> parsed;
  } cases[] = {
      {"1.2.10", Version{1, 2, 10}},
      {"v1.2.10", Version{1, 2, 10}},
      {"vvv0.1", Version{0, 1}},
      {"0.+1.0", Version{0, 1, 0}},
      {"007", Version{7}},
      {"18446744073709551615", Version{18446744073709551615u}},
      {"18446744073709551616", std::nullopt},
      {"V1.2", std::nullopt},
      {"1.2-beta", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.", std::nullopt},
      {"", std::nullopt},
      {"v", std::nullopt},
      {"-1", std::nullopt},
      {"++1", std::nullopt},
      {"+", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_version(c.text), c.parsed) << c.text;
}

TEST(ParseVersion, ComparesNumberByNumber) {
  const auto v = [](const char* text) { return *parse_version(text); };
  EXPECT_GT(v("1.2.3"), v("1.2"));
  EXPECT_EQ(v("1.2"), v("v1.2"));
  EXPECT_GT(v("0.1.0.0"), v("0.1.0"));
  EXPECT_GT(v("0.1.10"), v("0.1.9"));
  EXPECT_EQ(v("0.+1.0"), v("0.1.0"));
  EXPECT_LT(v("0.0.99"), v("0.1"));
}

TEST(SameLocation, ComparesTheFilesThatThePathsName) {
  TempDir dir;
  const auto file = dir.write("a/launcher", "x");
  EXPECT_TRUE(same_location(file, dir.path() / "a" / ".." / "a" / "launcher"));
  // Another name of the same file: a copy onto it would overwrite the file it copies.
  std::filesystem::create_hard_link(file, dir.path() / "hard-link");
  EXPECT_TRUE(same_location(file, dir.path() / "hard-link"));
  EXPECT_FALSE(same_location(file, dir.write("b/launcher", "x")));
  EXPECT_FALSE(same_location(file, dir.path() / "a" / "missing"));
  EXPECT_FALSE(same_location(dir.path() / "missing", dir.path() / "missing"));
}

TEST(SameLocation, FollowsLinks) {
  TempDir dir;
  const auto file = dir.write("a/launcher", "x");
  std::error_code ec;
  std::filesystem::create_directory_symlink(dir.path() / "a", dir.path() / "link", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  EXPECT_TRUE(same_location(file, dir.path() / "link" / "launcher"));
}

TEST(ReplaceRunningExe, MissingDownloadIsAnIoErrorWithItsPath) {
  TempDir dir;
  const auto missing = dir.path() / ".launcher-update";
  const auto replaced = replace_running_exe(missing);
  ASSERT_FALSE(replaced);
  const auto* io = replaced.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, missing);
}

}  // namespace
}  // namespace launcher
