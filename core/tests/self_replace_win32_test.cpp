#include "core/platform/self_replace_win32.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/platform/win32_spawn.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

fs::path self_update_child() {
  return child_exe().parent_path() / "launcher_test_self_update.exe";
}

// The files of `folder` whose names end in `suffix`: by default the facility's suffix for
// moved-aside executables.
std::vector<fs::path> replaced_files(const fs::path& folder,
                                     std::wstring_view suffix = REPLACED_SUFFIX) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().native().ends_with(suffix)) found.push_back(entry.path());
  }
  return found;
}

// Starts `program` in `folder` and gives its process handle.
Win32Handle start_in(const fs::path& program, const std::vector<fs::path>& arguments,
                     const fs::path& folder) {
  auto process = spawn({.program = program,
                        .command_line = command_line(program, arguments),
                        .working_dir = folder});
  EXPECT_TRUE(process.has_value()) << process.error().message();
  return process ? std::move(*process) : Win32Handle();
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

TEST(SelfReplace, AFailedCopyLeavesTheLauncherAsItWas) {
  TempDir game;
  const auto launcher = game.path() / "launcher.exe";
  fs::copy_file(self_update_child(), launcher);
  auto process = Process::start({.program = launcher,
                                 .arguments = {"swap", game.path() / "missing", game.path()},
                                 .working_dir = game.path()});
  ASSERT_TRUE(process.has_value());
  EXPECT_EQ(wait_exit(*process), 10u);
  EXPECT_EQ(read_text(launcher), read_text(self_update_child()));
  EXPECT_TRUE(replaced_files(game.path()).empty());
  EXPECT_TRUE(replaced_files(game.path(), INCOMING_SUFFIX).empty());
}

// When the swap's process is killed (the launcher ended from the task manager, the machine
// switched off), the path that the shortcuts name still holds a whole launcher, old or new, and
// its next start removes what the swap left beside it. Only between the swap's two renames, a
// moment that no test can aim at, is the path empty: Windows cannot give a running
// executable's name to another file in one step.
struct KillPoint {
  const char* name;
  bool once_copying;  // kill once the new file's copy has begun, else at once
  int eighths;        // and has come so many eighths of the way
};

void PrintTo(const KillPoint& point, std::ostream* out) {
  *out << point.name;
}

class SelfReplaceKilled : public testing::TestWithParam<KillPoint> {};

TEST_P(SelfReplaceKilled, LeavesAWholeLauncherAtItsPath) {
  TempDir game;
  const auto launcher = game.path() / "launcher.exe";
  fs::copy_file(self_update_child(), launcher);
  const std::string old_bytes = read_text(launcher);
  // Large, so that the copy takes long enough to be killed in the middle.
  const std::string new_bytes = old_bytes + std::string(96u << 20, 'n');
  const auto update = game.write(".launcher-update", new_bytes);

  const Win32Handle swap = start_in(launcher, {"swap", update, game.path()}, game.path());
  ASSERT_TRUE(swap);
  // Killed before the swap starts its clean-up process: under Wine a process whose parent is
  // killed while creating it never runs, and it would hold the test's output open.
  const auto size = [](const fs::path& path) {
    std::error_code error;
    const auto bytes = fs::file_size(path, error);
    return error ? 0 : bytes;
  };
  // How much of the new file is written: beside the launcher, or at its path if it were copied
  // straight over it.
  const auto written = [&] {
    std::uintmax_t bytes = 0;
    for (const auto& copy : replaced_files(game.path(), INCOMING_SUFFIX)) bytes = size(copy);
    const auto at_path = size(launcher);
    if (at_path != old_bytes.size() && at_path < new_bytes.size()) bytes = std::max(bytes, at_path);
    return bytes;
  };
  const std::uintmax_t kill_at = GetParam().eighths * new_bytes.size() / 8;
  while (GetParam().once_copying && ::WaitForSingleObject(swap.get(), 0) == WAIT_TIMEOUT &&
         (written() == 0 || written() < kill_at)) {
  }
  ::TerminateProcess(swap.get(), 1);
  ::WaitForSingleObject(swap.get(), INFINITE);

  const std::string at_path = read_text(launcher);
  EXPECT_TRUE(at_path == old_bytes || at_path == new_bytes)
      << "a launcher of " << at_path.size() << " bytes, neither the old nor the new one";
  const Win32Handle next = start_in(launcher, {"--updated"}, game.path());
  ASSERT_TRUE(next);
  ::WaitForSingleObject(next.get(), INFINITE);
  EXPECT_TRUE(eventually([&] { return replaced_files(game.path()).empty(); }));
  EXPECT_TRUE(replaced_files(game.path(), INCOMING_SUFFIX).empty());
}

INSTANTIATE_TEST_SUITE_P(Points, SelfReplaceKilled,
                         testing::Values(KillPoint{"AtItsStart", false, 0},
                                         KillPoint{"OnceTheCopyHasBegun", true, 0},
                                         KillPoint{"AQuarterIntoTheCopy", true, 2},
                                         KillPoint{"HalfwayThroughTheCopy", true, 4},
                                         KillPoint{"NearTheEndOfTheCopy", true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelfReplace, AnyStartRemovesWhatSwapsOfEndedProcessesLeft) {
  TempDir dir;
  const auto launcher = dir.path() / "launcher.exe";
  fs::copy_file(self_update_child(), launcher);
  // No process has this id: Windows gives out multiples of four.
  const auto gone = dir.write("launcher.exe.4294967293.replaced", "old");
  const auto gone_copy = dir.write("Launcher.EXE.4294967293.incoming", "part");
  // This test's own process still runs: its swap may still need its files.
  const std::string own = std::to_string(::GetCurrentProcessId());
  const auto running = dir.write("launcher.exe." + own + ".incoming", "part");
  const auto others = {dir.write("launcher.exe.12x.replaced", "keep"),
                       dir.write("other.exe.12.replaced", "keep"),
                       dir.write("launcher.exe..replaced", "keep"),
                       dir.write("launcher.exe.12.replaced.txt", "keep")};

  const Win32Handle start = start_in(launcher, {"--updated"}, dir.path());
  ASSERT_TRUE(start);
  ::WaitForSingleObject(start.get(), INFINITE);
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_FALSE(fs::exists(gone_copy));
  EXPECT_TRUE(fs::exists(running));
  for (const auto& other : others) EXPECT_TRUE(fs::exists(other)) << other;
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
