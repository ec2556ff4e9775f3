/*
 * Child processes are started from small shell scripts or from sh, and what they got is read back
 * from a file they write or from their exit code. Most tests run Process::start, check that it
 * succeeded, and then let wait_exit wait and poll. The polling tests also cover a child that is
 * still running and one ended by a signal.
 */
#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/tests/script_child.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Blocks until `process` has ended, then reads its exit code.
std::uint32_t wait_exit(Process& process) {
  // poll_exit does not block, and it is asked only once below, so the child must have ended before
  // that.
  wait_for_child_end();
  auto exit = process.poll_exit();
  EXPECT_TRUE(exit.has_value());
  EXPECT_TRUE(exit.has_value() && exit->has_value());
  // The outer level is empty on a system error, the inner one while the child still runs. Either
  // has already failed an expectation, and the value returned then matches no code expected here.
  return exit && *exit ? **exit : 0xFFFFFFFFu;
}

TEST(ProcessStart, PassesArgumentsWorkingFolderAndNullStreams) {
  TempDir dir;
  // $$ stays the script's own process id inside $(...), so the links show the script's streams and
  // not the pipe of the substitution. "$@" prints one argument per line, which shows that the one
  // with blanks arrived whole. The relative name `out` puts the file in the working folder.
  const auto script = write_script(dir, "bin/tool.sh",
                                   "s0=$(readlink /proc/$$/fd/0)\n"
                                   "s1=$(readlink /proc/$$/fd/1)\n"
                                   "s2=$(readlink /proc/$$/fd/2)\n"
                                   "printf '%s\\n' \"$PWD\" \"$s0\" \"$s1\" \"$s2\" \"$@\" > out");
  fs::create_directories(dir.path() / "work");
  auto process = Process::start({.program = script,
                                 .arguments = {"--installed-from", "/a path/with blanks"},
                                 .working_dir = dir.path() / "work",
                                 .streams = StdStreams::Null});
  ASSERT_TRUE(process.has_value()) << process.error().message();
  EXPECT_EQ(wait_exit(*process), 0u);
  EXPECT_EQ(read_text(dir.path() / "work" / "out"), (dir.path() / "work").string() +
                                                        "\n/dev/null\n/dev/null\n/dev/null\n"
                                                        "--installed-from\n/a path/with blanks\n");
}

TEST(ProcessStart, RelativeProgramIsTakenFromTheCurrentFolder) {
  TempDir dir;
  write_script(dir, "bin/tool.sh", "pwd > out");
  fs::create_directories(dir.path() / "work");
  const auto previous = fs::current_path();
  fs::current_path(dir.path());
  // Both paths are relative to the launcher's current folder. If the program were looked up after
  // the change to "work", it would be sought as work/bin/tool.sh, which does not exist.
  auto process = Process::start({.program = "bin/tool.sh", .working_dir = "work"});
  // Restored before the first ASSERT, since a failed one returns at once and would leave later
  // tests in the wrong folder.
  fs::current_path(previous);
  ASSERT_TRUE(process.has_value()) << process.error().message();
  EXPECT_EQ(wait_exit(*process), 0u);
  EXPECT_EQ(read_text(dir.path() / "work" / "out"), (dir.path() / "work").string() + "\n");
}

TEST(ProcessStart, BareNameIsLookedUpOnTheSearchPath) {
  auto process = Process::start({.program = "sh", .arguments = {"-c", "exit 7"}});
  ASSERT_TRUE(process.has_value()) << process.error().message();
  EXPECT_EQ(wait_exit(*process), 7u);
}

TEST(ProcessStart, RefusalsAreSystemErrors) {
  TempDir dir;
  const auto plain = dir.write("plain.exe", "not a program");
  const struct {
    fs::path program;
    fs::path working_dir;
    std::errc error;
  } cases[] = {
      {dir.path() / "missing.exe", {}, std::errc::no_such_file_or_directory},
      {plain, {}, std::errc::permission_denied},
      {"/bin/sh", dir.path() / "no such folder", std::errc::no_such_file_or_directory},
  };
  for (const auto& c : cases) {
    auto process = Process::start({.program = c.program, .working_dir = c.working_dir});
    // The refusal must come from start itself, not as the exit code of a child that began and gave
    // up.
    ASSERT_FALSE(process.has_value()) << c.program;
    EXPECT_TRUE(process.error() == c.error) << process.error().message();
  }
}

TEST(ProcessPollExit, ReportsRunningThenTheExitCode) {
  TempDir dir;
  // Runs until the test creates the file "stop".
  const auto script =
      write_script(dir, "wait.sh", "while [ ! -e stop ]; do sleep 0.01; done\nexit 3");
  auto process = Process::start({.program = script, .working_dir = dir.path()});
  ASSERT_TRUE(process.has_value());
  auto running = process->poll_exit();
  ASSERT_TRUE(running.has_value());
  // The script cannot end before "stop" exists, so this sees a running child however slow or fast
  // the machine is.
  EXPECT_FALSE(running->has_value());
  dir.write("stop", "");
  EXPECT_EQ(wait_exit(*process), 3u);
}

TEST(ProcessPollExit, SignalGivesShellStyleCode) {
  auto process = Process::start({.program = "sh", .arguments = {"-c", "kill -TERM $$"}});
  ASSERT_TRUE(process.has_value());
  // A child ended by a signal has no exit code of its own; SIGTERM is 15, so this expects 143.
  EXPECT_EQ(wait_exit(*process), 128u + SIGTERM);
}

}  // namespace
}  // namespace launcher::platform
