#include "core/platform/self_replace_win32.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

fs::path self_update_child() {
  return child_exe().parent_path() / "launcher_test_self_update.exe";
}

// The files of `folder` whose names end in the facility's suffix for moved-aside executables.
std::vector<fs::path> replaced_files(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().native().ends_with(REPLACED_SUFFIX)) found.push_back(entry.path());
  }
  return found;
}

// Waits (a few seconds at most) until `done` holds.
template <class Done>
bool eventually(Done done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    ::Sleep(10);
  }
  return done();
}

TEST(SelfReplace, SwapsTheRunningExecutableAndRemovesTheOldOneAfterItsProcessEnds) {
  TempDir game;
  const auto launcher = game.path() / "launcher.exe";
  fs::copy_file(self_update_child(), launcher);
  // The new launcher: the same program with other bytes at its end, which Windows ignores.
  const std::string new_bytes = read_text(self_update_child()) + "the new launcher";
  const auto update = game.write(".launcher-update", new_bytes);

  auto old_process = Process::start({.program = launcher,
                                     .arguments = {"swap", update, game.path()},
                                     .working_dir = game.path()});
  ASSERT_TRUE(old_process.has_value()) << old_process.error().message();
  EXPECT_EQ(wait_exit(*old_process), 0u);

  // The new launcher is in place and was started with "--updated" in the game folder; the
  // download is gone, and the old file goes once its process has ended.
  EXPECT_EQ(read_text(launcher), new_bytes);
  EXPECT_FALSE(fs::exists(update));
  EXPECT_TRUE(eventually([&] { return fs::exists(game.path() / "updated.txt"); }));
  EXPECT_TRUE(eventually([&] { return replaced_files(game.path()).empty(); }));
  EXPECT_EQ(read_text(game.path() / "updated.txt"), path_text(launcher) + "\n--updated\n");
}

TEST(SelfReplace, CleanUpRemovesOnlyAFileThatWasMovedAside) {
  TempDir dir;
  const auto launcher = dir.path() / "launcher.exe";
  fs::copy_file(self_update_child(), launcher);
  const auto other = dir.write("other.txt", "keep");
  const auto elsewhere = dir.write(fs::path("sub") / "launcher.exe.12.replaced", "keep");
  for (const auto& target : {other, elsewhere}) {
    // Any other file, or one in another folder, stays: the hook ends its process all the same.
    auto helper = Process::start(
        {.program = launcher, .arguments = {fs::path(REMOVE_REPLACED_OPTION), "0", target}});
    ASSERT_TRUE(helper.has_value());
    EXPECT_EQ(wait_exit(*helper), 0u);
    EXPECT_TRUE(fs::exists(target)) << target;
  }
}

TEST(SelfReplace, StartupHookLeavesAnyOtherStartAlone) {
  TempDir dir;
  auto process = Process::start(
      {.program = self_update_child(), .arguments = {"--updated"}, .working_dir = dir.path()});
  // Past the hook, the program does its own work: it writes its file and ends with 0.
  ASSERT_TRUE(process.has_value());
  EXPECT_EQ(wait_exit(*process), 0u);
  EXPECT_TRUE(fs::exists(dir.path() / "updated.txt"));
}

}  // namespace
}  // namespace launcher::platform
