/*
 * Exercises the platform layer against the real POSIX system: environment variables, locale
 * settings, the command line, file copies, tree removal and error codes. Tests that depend on
 * variables change them through a scoped guard, which puts the old values back before the next
 * case. File tests work in a temporary folder of their own, and one mounts a small disk inside it
 * to make writes fail. The variables belong to the whole process, so these tests must not run
 * beside each other on threads.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "core/tests/small_disk.h"
#include "core/tests/temp_dir.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Sets (or, with none, unsets) the variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(
      std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
    for (const auto& [name, value] : vars) {
      const char* old = ::getenv(name);
      // The old value is copied before the change, because setenv or unsetenv may invalidate the
      // pointer getenv gave. A variable that was unset is kept as nullopt, so it is unset again
      // later rather than left empty.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
  }
  // Values go back in the order they were saved, so a name should be listed once per guard: a
  // second entry would have saved the first one's new value and would restore that last.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SystemPosix, EnvironmentTextNeedsValidUnicode) {
  ScopedEnvironment env{{"LAUNCHER_TEST_A", "zażółć"},
                        {"LAUNCHER_TEST_B", "\xff\xfe"},
                        {"LAUNCHER_TEST_C", ""},
                        {"LAUNCHER_TEST_D", std::nullopt}};
  EXPECT_EQ(environment_text("LAUNCHER_TEST_A"), "zażółć");
  // Bytes that are not UTF-8 give no text, yet the native form still returns them unchanged. An
  // empty variable is a value, while an unset one is nullopt.
  EXPECT_EQ(environment_text("LAUNCHER_TEST_B"), std::nullopt);
  EXPECT_EQ(environment_native("LAUNCHER_TEST_B"), "\xff\xfe");
  EXPECT_EQ(environment_text("LAUNCHER_TEST_C"), "");
  EXPECT_EQ(environment_native("LAUNCHER_TEST_D"), std::nullopt);
}

TEST(SystemPosix, PreferredLanguagesFromTheLocaleVariables) {
  using Names = std::vector<std::string>;
  struct Case {
    std::optional<std::string> language, lc_all, lc_messages, lang;
    Names names;
  };
  // LANGUAGE comes first and may list several names split by colons; after it LC_ALL, LC_MESSAGES
  // and LANG are tried in that order, and an empty one counts as unset. The encoding and modifier
  // are cut off, so "pl_PL.UTF-8@euro" becomes "pl-PL". POSIX in LC_ALL ends the search with no
  // names although LANG is pl_PL, but C in LANGUAGE still lets LANG decide.
  const Case cases[] = {
      {"pl_PL:en_US", "de_DE.UTF-8", std::nullopt, std::nullopt, Names{"pl-PL", "en-US"}},
      {"", std::nullopt, std::nullopt, "pl_PL.UTF-8", Names{"pl-PL"}},
      {std::nullopt, "en_GB.UTF-8", "pl_PL", "pl_PL", Names{"en-GB"}},
      {std::nullopt, "", "pl_PL.UTF-8@euro", "en_US", Names{"pl-PL"}},
      {std::nullopt, std::nullopt, std::nullopt, "pl.UTF-8", Names{"pl"}},
      {std::nullopt, std::nullopt, std::nullopt, "C.UTF-8", Names{}},
      {std::nullopt, "POSIX", std::nullopt, "pl_PL", Names{}},
      {"C", std::nullopt, std::nullopt, "pl_PL", Names{"pl-PL"}},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, Names{}},
  };
  for (const auto& c : cases) {
    // All four are set or unset for each case, so the locale of the machine running the test
    // cannot change the result.
    ScopedEnvironment env{{"LANGUAGE", c.language},
                          {"LC_ALL", c.lc_all},
                          {"LC_MESSAGES", c.lc_messages},
                          {"LANG", c.lang}};
    EXPECT_EQ(preferred_ui_languages(), c.names)
        << c.language.value_or("-") << " " << c.lc_all.value_or("-") << " "
        << c.lc_messages.value_or("-") << " " << c.lang.value_or("-");
  }
}

TEST(SystemPosix, RunningExecutableIsThisTest) {
  const auto path = running_executable_path();
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->is_absolute());
  EXPECT_EQ(path->filename(), "system_posix_test");
}

TEST(SystemPosix, CommandLineKeepsTheBytes) {
  char a[] = "launcher";
  char b[] = "--installed-from";
  // The byte 0xFF cannot occur in UTF-8, so a detour through checked text would lose or refuse
  // this path.
  char c[] = "/tmp/\xff";
  char* argv[] = {a, b, c, nullptr};
  const auto args = command_line_arguments(3, argv);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[2].native(), "/tmp/\xff");
}

TEST(FilesPosix, CopyReplacesAndRemoveTreeRefusesFiles) {
  TempDir dir;
  const auto from = dir.write("a", "new");
  // The old content is longer than the new, 7 bytes against 3, so a size of 3 below also proves
  // that no old tail remains.
  const auto to = dir.write("b", "old old");
  ::chmod(from.c_str(), 0750);
  ASSERT_TRUE(copy_file_replacing(from, to));
  EXPECT_EQ(file_metadata(to)->size, 3u);
  EXPECT_EQ(fs::status(to).permissions(), fs::perms(0750));  // an executable stays one
  EXPECT_EQ(copy_file_replacing(dir.path() / "missing", to).error(),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(file_metadata(to)->size, 3u);  // a failed open leaves the target as it was

  // A plain file is refused and kept, and its error differs from that of a missing path, which
  // callers can recognise with is_not_found.
  const auto removed = remove_tree(from);
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error(), std::errc::not_a_directory);
  EXPECT_TRUE(fs::exists(from));
  EXPECT_TRUE(is_not_found(remove_tree(dir.path() / "missing").error()));
}

// A full disk, as the system reports it, not the standard library's generic input/output error;
// what the failed write made is gone, also when it replaced a file.
TEST(FilesPosix, WritesOntoAFullDiskGiveTheReasonAndLeaveNoPart) {
  TempDir dir;
  // 300000 bytes cannot fit on the 65536-byte disk, so both writes below must run out of space.
  const auto big = dir.write("launcher", std::string(300000, 'x'));
  SmallDisk disk(dir.path() / "disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const auto copy = dir.write("disk/launcher", "an older copy");
  const auto copied = copy_file_replacing(big, copy);
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.error(), std::errc::no_space_on_device);
  EXPECT_EQ(copied.error().message(), "No space left on device");
  EXPECT_FALSE(fs::exists(copy));

  const auto written = write_whole_file(dir.path() / "disk/state.tmp", std::string(300000, 'x'));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), std::errc::no_space_on_device);
  EXPECT_FALSE(fs::exists(dir.path() / "disk/state.tmp"));
  // Checks the whole disk, so a leftover under some other temporary name would show up too.
  EXPECT_TRUE(fs::is_empty(dir.path() / "disk"));
}

TEST(FolderTextPosix, AbsoluteWhenItBeginsWithASlash) {
  struct Case {
    const char* name;
    const char* text;
    bool absolute;
  };
  const Case cases[] = {
      {"home folder", "/home/player/Games", true},
      {"root", "/", true},
      {"two slashes", "//server/x", true},
      {"relative", "Games", false},
      {"dot", "./Games", false},
      {"empty", "", false},
      // Windows' absolute forms name a folder in the current one here.
      {"drive", "C:\\Games\\Test", false},
      {"drive with slash", "d:/Games", false},
      {"unc", "\\\\server\\share", false},
      {"device", "\\\\?\\C:\\Games", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_absolute_folder_text(c.text), c.absolute) << c.name;
}

TEST(FolderTextPosix, DefaultGamesFolderIsInTheHome) {
  {
    // SystemDrive is set to show that it has no influence here; the Windows tests expect it to
    // choose the drive.
    ScopedEnvironment env{{"HOME", "/home/player"}, {"SystemDrive", "E:"}};
    EXPECT_EQ(default_games_folder(), "/home/player/Games");
  }
  // Without a usable HOME, the home of the user's entry; a full path either way.
  for (const std::optional<std::string>& home :
       {std::optional<std::string>(), std::optional<std::string>("relative")}) {
    ScopedEnvironment env{{"HOME", home}};
    const auto folder = default_games_folder();
    EXPECT_TRUE(folder.starts_with('/')) << folder;
    EXPECT_TRUE(folder.ends_with("/Games")) << folder;
  }
}

TEST(FilesPosix, ErrorKinds) {
  // The same condition arrives as a system code or a generic one, and both must be recognised.
  // ENOTDIR is kept apart from "not found", since something does exist at that path.
  const std::error_code system_enoent(ENOENT, std::system_category());
  EXPECT_TRUE(is_not_found(system_enoent));
  EXPECT_FALSE(is_not_found(std::make_error_code(std::errc::not_a_directory)));
  EXPECT_FALSE(is_not_found(std::make_error_code(std::errc::permission_denied)));
  // A read-only file system counts as a denied permission, while a full disk does not.
  for (int code : {EACCES, EPERM, EROFS}) {
    EXPECT_TRUE(is_permission_denied({code, std::system_category()})) << code;
  }
  EXPECT_FALSE(is_permission_denied({ENOSPC, std::system_category()}));
  // A default error code is 0, meaning success, and must not be taken for a refusal.
  EXPECT_FALSE(is_permission_denied({}));
}

}  // namespace
}  // namespace launcher::platform
