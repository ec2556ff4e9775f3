#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "core/platform/platform.h"
#include "core/tests/scoped_env.h"
#include "core/tests/temp_dir.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

TEST(KnownFolder, RoamingAppDataIsTheXdgDataHome) {
  const struct {
    std::optional<std::string> data_home;
    std::string expected;
  } cases[] = {
      {"/data/home", "/data/home"},
      {std::nullopt, "/home/u/.local/share"},
      {"", "/home/u/.local/share"},
      {"relative/data", "/home/u/.local/share"},
  };
  for (const auto& c : cases) {
    ScopedEnv env{{"HOME", "/home/u"}, {"XDG_DATA_HOME", c.data_home}};
    auto folder = known_folder(KnownFolder::RoamingAppData);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, fs::path(c.expected)) << c.data_home.value_or("(unset)");
  }
}

TEST(KnownFolder, DesktopFromVariableThenUserDirsThenDefault) {
  TempDir config;
  const struct {
    std::optional<std::string> variable;
    std::optional<std::string> user_dirs;
    std::string expected;
  } cases[] = {
      {"/elsewhere/Desk", "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n", "/elsewhere/Desk"},
      {std::nullopt, "# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\nXDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n",
       "/home/u/Pulpit"},
      {std::nullopt, "XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
      {std::nullopt, "XDG_DESKTOP_DIR=\"relative\"\n", "/home/u/Desktop"},
      {std::nullopt, std::nullopt, "/home/u/Desktop"},
  };
  for (const auto& c : cases) {
    fs::remove(config.path() / "user-dirs.dirs");
    if (c.user_dirs) config.write("user-dirs.dirs", *c.user_dirs);
    ScopedEnv env{
        {"HOME", "/home/u"}, {"XDG_DESKTOP_DIR", c.variable}, {"XDG_CONFIG_HOME", config.path()}};
    auto folder = known_folder(KnownFolder::Desktop);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, fs::path(c.expected)) << c.user_dirs.value_or("(no file)");
  }
}

TEST(KnownFolder, NoHomeMeansNoFolder) {
  ScopedEnv env{{"HOME", std::nullopt},
                {"XDG_DATA_HOME", std::nullopt},
                {"XDG_DESKTOP_DIR", std::nullopt},
                {"XDG_CONFIG_HOME", std::nullopt}};
  EXPECT_FALSE(known_folder(KnownFolder::RoamingAppData).has_value());
  EXPECT_FALSE(known_folder(KnownFolder::Desktop).has_value());
}

TEST(FileAttributeData, ReportsKindSizeTimesAndReadOnly) {
  TempDir dir;
  const auto file = dir.write("a.exe", "12345");
  auto data = file_attribute_data(file);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->attributes, file_attributes::archive);
  EXPECT_EQ(data->size, 5u);
  auto metadata = file_metadata(file);
  ASSERT_TRUE(metadata.has_value());
  // Both count from their own epochs; the file time is in 100 ns steps.
  EXPECT_EQ(data->written, metadata->modified / 100 + 116'444'736'000'000'000u);
  EXPECT_NE(data->accessed, 0u);

  ::chmod(file.c_str(), 0444);
  auto read_only = file_attribute_data(file);
  ASSERT_TRUE(read_only.has_value());
  EXPECT_EQ(read_only->attributes, file_attributes::archive | file_attributes::read_only);

  auto folder = file_attribute_data(dir.path());
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->attributes, file_attributes::directory);

  EXPECT_TRUE(file_attribute_data(dir.path() / "missing").error() ==
              std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace launcher::platform
