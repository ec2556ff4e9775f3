/*
 * Checks what installing the launcher into a chosen folder does to the disk, to the shortcuts and
 * to the started process. The first tests call the folder helpers by themselves, two of them with
 * an environment variable changed and put back. The InstallFlow tests pass a request to
 * install_launcher and look at its result, at the files in a temp dir and at the calls recorded by
 * fake actions. The last test leaves the actions at their defaults and lets a real script run as
 * the copy.
 */
#include "app/install_flow.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <vector>

#include "core/records/state_file.h"
#include "core/tests/script_child.h"
#include "core/tests/small_disk.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

TEST(InstallFolder, InstalledByTheVariableOrTheStateFileBesideTheExecutable) {
  const char* old = ::getenv("LAUNCHER_GAME_DIR");
  // Copied into a string because the pointer from getenv may go stale once setenv or unsetenv
  // changes the variable.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("LAUNCHER_GAME_DIR", "", 1);
  // An empty value still counts as installed: the variable has to be set, not filled. The three
  // answers are kept in locals and checked after the clean-up, so a failed check cannot leave the
  // environment changed.
  const bool with_empty_variable = is_installed();
  ::unsetenv("LAUNCHER_GAME_DIR");
  const auto state = platform::running_executable_path()->parent_path() / ".launcher-state.json";
  const bool without_state = is_installed();
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // next call looks for it.
  std::ofstream(state) << "{}";
  const bool with_state = is_installed();
  // A state file left beside the test program would make without_state true in the next run.
  fs::remove(state);
  saved ? ::setenv("LAUNCHER_GAME_DIR", saved->c_str(), 1) : ::unsetenv("LAUNCHER_GAME_DIR");

  EXPECT_TRUE(with_empty_variable);
  EXPECT_FALSE(without_state);
  EXPECT_TRUE(with_state);
}

TEST(InstallFolder, DefaultFolderIsTheBrandInTheHomesGames) {
  const char* old = ::getenv("HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("HOME", "/home/player", 1);
  // Read while HOME is replaced, so the expected path does not depend on who runs the test.
  const auto in_home = default_install_dir("Les Vastiers");
  saved ? ::setenv("HOME", saved->c_str(), 1) : ::unsetenv("HOME");
  EXPECT_EQ(in_home, "/home/player/Games/Les Vastiers");
}

TEST(InstallFolder, BrowseStartsInTheNearestExistingFolder) {
  TempDir dir;
  const auto file = dir.write("Games/file", "x");
  const auto games = dir.path() / "Games";
  // Neither of the last two parts exists, so the search climbs two levels to Games.
  EXPECT_EQ(browse_start_folder(games / "Les Vastiers" / "Data"), games);
  EXPECT_EQ(browse_start_folder(games), games);
  EXPECT_EQ(browse_start_folder(file / "below"), games);  // a file is no folder to open
  EXPECT_EQ(browse_start_folder("/"), fs::path("/"));
  // A relative text has only its own ancestors; the current folder is none of them.
  EXPECT_EQ(browse_start_folder("no-such-folder/below"), std::nullopt);
  EXPECT_EQ(browse_start_folder(""), std::nullopt);
}

// An install into a fresh folder of a temp dir, with a stand-in executable.
class InstallFlow : public testing::Test {
 protected:
  // Wraps the path of exe as a successful lookup; StepFailuresNameTheirPath builds its own request
  // to pass a failed one.
  InstallRequest request(const fs::path& folder, bool shortcut = true) {
    return {folder, platform::SysResult<fs::path>(exe), shortcut, "Les Vastiers"};
  }

  // The lambdas hold this, so the actions must not outlive the fixture. Each one records its call
  // before it looks at its failure flag, so a failed call is counted too.
  InstallActions actions() {
    return {
        .create_shortcuts = [this](std::string_view name, const fs::path& target) -> Result<void> {
          shortcuts.emplace_back(std::string(name), target);
          if (shortcuts_fail) {
            return Err{UpdateError{
                UpdateError::Io{"Start Menu", std::make_error_code(std::errc::io_error)}}};
          }
          return {};
        },
        .start_process =
            [this](const platform::ProcessLaunch& launch) -> platform::SysResult<void> {
          started.push_back(launch);
          if (start_fails) return Err{std::make_error_code(std::errc::permission_denied)};
          return {};
        },
    };
  }

  // Must stay above exe, whose initialiser writes a file into this folder; members are initialised
  // in the order of declaration.
  TempDir dir;
  const fs::path exe = dir.write("Downloads/launcher.exe", "launcher bytes");
  std::vector<std::pair<std::string, fs::path>> shortcuts;
  std::vector<platform::ProcessLaunch> started;
  bool shortcuts_fail = false;
  bool start_fails = false;
};

TEST_F(InstallFlow, CopiesWritesStateMakesShortcutsAndStartsTheCopy) {
  // Neither Games nor the folder in it exists yet, so the install has to create both levels.
  const auto folder = dir.path() / "Games" / "Les Vastiers";
  const auto done = install_launcher(request(folder), actions());
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, InstallDone::CopyStarted);

  const auto dest = folder / "launcher.exe";
  EXPECT_EQ(read_text(dest), "launcher bytes");
  EXPECT_TRUE(state_file_exists(folder));
  // A fresh install writes a state that loads as equal to a default-made one.
  EXPECT_EQ(load_state(folder), LocalState{});
  // The file used to try whether the folder is writable must be gone after a successful install.
  EXPECT_FALSE(fs::exists(folder / WRITE_PROBE_FILE));
  ASSERT_EQ(shortcuts.size(), 1u);
  EXPECT_EQ(shortcuts[0].first, "Les Vastiers");
  EXPECT_EQ(shortcuts[0].second, dest);

  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, dest);
  // The flag and the path are two separate arguments, so blanks in the path need no quoting here.
  EXPECT_EQ(started[0].arguments, (std::vector<fs::path>{"--installed-from", exe}));
  EXPECT_EQ(started[0].working_dir, folder);
  EXPECT_EQ(started[0].streams, platform::StdStreams::Inherit);
}

TEST_F(InstallFlow, KeepsAnExistingStateAndReplacesAnOldCopy) {
  const auto folder = dir.path() / "Game";
  const auto state =
      dir.write("Game/.launcher-state.json", R"({"manifestVersion":"7","files":{}})");
  // The old file has 42 characters and the new one 14; a copy that wrote over the old bytes
  // without cutting the file would leave a tail behind.
  dir.write("Game/launcher.exe", "an older launcher, longer than the new one");
  ASSERT_TRUE(install_launcher(request(folder, false), actions()));
  EXPECT_EQ(read_text(state), R"({"manifestVersion":"7","files":{}})");
  EXPECT_EQ(read_text(folder / "launcher.exe"), "launcher bytes");
  EXPECT_TRUE(shortcuts.empty());
}

TEST_F(InstallFlow, IntoItsOwnFolderNothingIsCopiedOrStarted) {
  // The chosen folder already holds the executable under its own name, so source and destination
  // are the same file. The state file and the shortcut are still made.
  const auto folder = exe.parent_path();
  const auto done = install_launcher(request(folder), actions());
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, InstallDone::RunsHere);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(state_file_exists(folder));
  EXPECT_EQ(shortcuts.size(), 1u);
}

TEST_F(InstallFlow, ShortcutFailureIsOnlyWritten) {
  shortcuts_fail = true;
  testing::internal::CaptureStderr();
  const auto done = install_launcher(request(dir.path() / "Game"), actions());
  // This also ends the capture, so it comes before the ASSERT, which would leave the test early on
  // failure.
  const auto err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  EXPECT_EQ(err, "could not create shortcuts: Start Menu: " +
                     std::make_error_code(std::errc::io_error).message() + "\n");
  // The install goes on to the start after the shortcuts failed.
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(InstallFlow, StartFailureKeepsTheCopy) {
  start_fails = true;
  const auto folder = dir.path() / "Game";
  const auto done = install_launcher(request(folder), actions());
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error().line, "could not start " + (folder / "launcher.exe").string() + ": " +
                                   std::make_error_code(std::errc::permission_denied).message());
  // The start failed with permission_denied, yet the flag stays false: it does not stand for every
  // error with that code.
  EXPECT_FALSE(done.error().permission_denied);
  EXPECT_TRUE(fs::exists(folder / "launcher.exe"));
}

TEST_F(InstallFlow, StepFailuresNameTheirPath) {
  // A plain file stands where a parent folder is needed, so the folder cannot be created below it.
  const auto blocker = dir.write("file", "x");
  const auto failed = install_launcher(request(blocker / "Game"), actions());
  ASSERT_FALSE(failed);
  // A search with rfind from position 0 can match only at the start, so 0 means the line begins
  // with this text. The system's reason after it is left open.
  EXPECT_EQ(failed.error().line.rfind("install failed: " + (blocker / "Game").string() + ": ", 0),
            0u)
      << failed.error().line;
  EXPECT_FALSE(failed.error().permission_denied);

  InstallRequest no_exe{dir.path() / "Game",
                        platform::SysResult<fs::path>(
                            Err{std::make_error_code(std::errc::no_such_file_or_directory)}),
                        true, "x"};
  const auto missing = install_launcher(no_exe, actions());
  ASSERT_FALSE(missing);
  // The lookup of the executable failed before there was a path to name, hence nothing between the
  // two colons.
  EXPECT_EQ(
      missing.error().line,
      "install failed: : " + std::make_error_code(std::errc::no_such_file_or_directory).message());
  EXPECT_TRUE(started.empty());
}

TEST_F(InstallFlow, ReadOnlyFolderIsAPermissionFailure) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  const auto folder = dir.path() / "locked";
  fs::create_directory(folder);
  ::chmod(folder.c_str(), 0555);
  const auto failed = install_launcher(request(folder), actions());
  ::chmod(folder.c_str(), 0755);
  // The permissions are put back before this check, which may leave the test early.
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().permission_denied);
  // The folder exists already, so the first thing to fail is the probe file, and the message names
  // it.
  EXPECT_EQ(failed.error().line.rfind("install failed: " + (folder / WRITE_PROBE_FILE).string(), 0),
            0u);
}

TEST_F(InstallFlow, FullDiskGivesTheSystemsReasonAndLeavesNoCopy) {
  // 300000 bytes cannot fit on the disk of 65536 bytes below. The source lies outside that disk,
  // so writing it here succeeds.
  const auto big_exe = dir.write("Downloads/big/launcher.exe", std::string(300000, 'x'));
  const auto folder = dir.path() / "disk" / "Game";
  SmallDisk disk(dir.path() / "disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const InstallRequest req{folder, platform::SysResult<fs::path>(big_exe), false, "x"};
  const auto failed = install_launcher(req, actions());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().line,
            "install failed: " + (folder / "launcher.exe").string() + ": No space left on device");
  EXPECT_FALSE(failed.error().permission_denied);
  // The part written before the disk was full must be removed, or a broken executable would stay
  // under the final name.
  EXPECT_FALSE(fs::exists(folder / "launcher.exe"));
  EXPECT_TRUE(started.empty());
}

// The real process start: the copy runs in the chosen folder with the two arguments.
TEST_F(InstallFlow, TheStartedCopyGetsTheOriginalsPath) {
  // The script writes to a relative path, so finding started.txt in the chosen folder proves the
  // working folder as well as the arguments.
  const auto script =
      write_script(dir, "Downloads/launcher.sh", "printf '%s\\n' \"$@\" \"$PWD\" > started.txt");
  const auto folder = dir.path() / "Game";
  // Shortcuts are switched off because this test has no fake to catch them.
  InstallRequest req{folder, platform::SysResult<fs::path>(script), false, "x"};
  const auto done = install_launcher(req, InstallActions{});
  ASSERT_TRUE(done);
  wait_for_child_end();
  // The ended child is collected here, so it does not stay behind as a zombie for the rest of the
  // test program.
  int status = 0;
  ::wait(&status);
  EXPECT_EQ(read_text(folder / "started.txt"),
            "--installed-from\n" + script.string() + "\n" + folder.string() + "\n");
}

}  // namespace
}  // namespace launcher
