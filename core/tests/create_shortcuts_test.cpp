/*
 * Checks the cleaning of shortcut names with a table, then runs create_shortcuts with the
 * environment pointed into a temporary folder and parses the written links back. The start menu
 * comes first and its folder is made when missing, while the desktop gets a link when its folder
 * already exists, so a test that expects two links creates desktop() itself. Failures come back as
 * UpdateError::Io, whose path tells which step failed.
 */
#include "core/shortcuts/create_shortcuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/shortcuts/shortcut_name.h"
#include "core/tests/link_reader.h"
#include "core/tests/scoped_env.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

TEST(ShortcutName, DropsReservedAndControlCharactersAndTrims) {
  const struct {
    std::string display_name;
    std::string expected;
  } cases[] = {
      {"Vyre Online", "Vyre Online"},
      {"Vyre: Online?", "Vyre Online"},
      {"a / b", "a  b"},  // blanks beside a dropped character stay
      {"\"*/:<>?\\|", "Launcher"},
      {"   \t ", "Launcher"},
      {"", "Launcher"},
      {"Gra\x01\x1f\x7f\xc2\x80\xc2\x9fX", "GraX"},  // C0 controls, DEL, C1 controls
      {"\xc2\xa0 Żółw \xe3\x80\x80", "Żółw"},        // Unicode white space at both ends
      {"  /Vyre/  ", "Vyre"},
      {"a\xe2\x80\x83z", "a\xe2\x80\x83z"},  // white space inside stays
      {"bad\xff", "bad\xef\xbf\xbd"},        // not UTF-8: replaced
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sanitize_shortcut_name(c.display_name), c.expected) << c.display_name;
  }
}

std::string read_bytes(const fs::path& path) {
  std::ostringstream out;
  out << std::ifstream(path, std::ios::binary).rdbuf();
  return out.str();
}

// The user's folders inside a temporary folder: the XDG data home and a desktop.
class ShortcutFolders : public ::testing::Test {
 protected:
  fs::path start_menu() const {
    return root_.path() / "data" / "Microsoft" / "Windows" / "Start Menu" / "Programs";
  }
  fs::path desktop() const { return root_.path() / "Desktop"; }
  fs::path write_target() const {
    return root_.write(fs::path("Install dir") / "Launcher.exe", "launcher bytes");
  }

  // Must stay declared before env_, whose initialiser builds the variables' values from
  // root_.path(); members are initialised in the order of declaration.
  TempDir root_;
  ScopedEnv env_{{"HOME", (root_.path() / "home").string()},
                 {"XDG_DATA_HOME", (root_.path() / "data").string()},
                 {"XDG_DESKTOP_DIR", (root_.path() / "Desktop").string()},
                 {"XDG_CONFIG_HOME", (root_.path() / "config").string()}};
};

TEST_F(ShortcutFolders, WritesStartMenuThenDesktopAndReplacesOnRepeat) {
  fs::create_directories(desktop());
  const auto target = write_target();
  // The colon is dropped from the file name, so both expected paths lack it.
  const ShortcutRequest request{.display_name = "Vyre: Online", .target = target};
  const std::vector<fs::path> expected{start_menu() / "Vyre Online.lnk",
                                       desktop() / "Vyre Online.lnk"};

  auto first = create_shortcuts(request);
  ASSERT_TRUE(first.has_value()) << display_update_error(first.error());
  EXPECT_EQ(*first, expected);
  // The links of the first run are still there, so this run has to replace them and report the
  // same paths in the same order.
  auto second = create_shortcuts(request);
  ASSERT_TRUE(second.has_value()) << display_update_error(second.error());
  EXPECT_EQ(*second, expected);

  for (const auto& path : expected) {
    const std::string bytes = read_bytes(path);
    const ReadLink link = read_link(bytes);
    // The reader ended exactly at the last byte: no section's size field is off and nothing trails
    // the terminal block.
    EXPECT_EQ(link.end, bytes.size());
    EXPECT_EQ(link.local_path, fs::canonical(target).string());
    EXPECT_EQ(link.working_dir, target.parent_path().u16string());
    // The header's file size follows the size field, CLSID, flags, attributes and three times: 4 +
    // 16 + 4 + 4 + 3 * 8 = 52. The target's 14 bytes fit its 32 bits.
    EXPECT_EQ(LinkBytes(bytes).u32(52), fs::file_size(target));
    // The ID list ends with the target's own entry, after My Computer, the volume and the folders,
    // so the last item carries the file name.
    EXPECT_EQ(file_entry_long_name(link.items.back()), u"Launcher.exe");
  }
}

TEST_F(ShortcutFolders, NoDesktopFolderMeansOnlyTheStartMenu) {
  auto written = create_shortcuts({.display_name = "Vyre", .target = write_target()});
  ASSERT_TRUE(written.has_value()) << display_update_error(written.error());
  EXPECT_EQ(*written, std::vector<fs::path>{start_menu() / "Vyre.lnk"});
  // A missing desktop folder is neither an error nor created.
  EXPECT_FALSE(fs::exists(desktop()));
}

TEST_F(ShortcutFolders, FailuresNameTheirPath) {
  fs::create_directories(desktop());
  const auto missing = root_.path() / "nowhere" / "Launcher.exe";
  auto no_target = create_shortcuts({.display_name = "Vyre", .target = missing});
  ASSERT_FALSE(no_target.has_value());
  const auto* io = no_target.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, missing);
  EXPECT_TRUE(io->source == std::errc::no_such_file_or_directory);
  EXPECT_EQ(display_update_error(no_target.error()),
            missing.string() +
                ": io:" + std::make_error_code(std::errc::no_such_file_or_directory).message());
  // The start-menu folder was made before the link failed; the desktop was not tried.
  EXPECT_TRUE(fs::is_directory(start_menu()));
  EXPECT_FALSE(fs::exists(desktop() / "Vyre.lnk"));

  // A folder in the link's place.
  fs::create_directories(start_menu() / "Vyre.lnk");
  // The target exists this time, so the failure comes from writing: a folder cannot be replaced by
  // the link's file, and the error names the link instead of the target.
  auto blocked = create_shortcuts({.display_name = "Vyre", .target = write_target()});
  ASSERT_FALSE(blocked.has_value());
  io = blocked.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, start_menu() / "Vyre.lnk");
  EXPECT_TRUE(io->source == std::errc::is_a_directory);
  EXPECT_EQ(io->source.message().substr(0, 3), "io:");
}

TEST_F(ShortcutFolders, StartMenuFolderThatCannotBeMade) {
  // XDG_DATA_HOME names this path, so a regular file there stops the creation of the folders below
  // it. The error names the whole start menu folder, not the file in the way.
  root_.write("data", "a file where the data folder should be");
  auto written = create_shortcuts({.display_name = "Vyre", .target = write_target()});
  ASSERT_FALSE(written.has_value());
  const auto* io = written.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, start_menu());
}

// Without both variables there is no place to derive the start menu from, so the error carries the
// bare name "Start Menu" as its path. This test does without the fixture, which would set them.
TEST(CreateShortcuts, NoApplicationDataFolderIsStartMenuNotFound) {
  ScopedEnv env{{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
  auto written = create_shortcuts({.display_name = "Vyre", .target = "/bin/sh"});
  ASSERT_FALSE(written.has_value());
  const auto* io = written.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, fs::path("Start Menu"));
  EXPECT_TRUE(io->source == std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace launcher
