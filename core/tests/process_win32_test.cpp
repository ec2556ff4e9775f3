/*
 * Process::start is checked on Windows with a helper program whose first argument chooses what it
 * does: report its surroundings to a file, exit with a given code, or wait for a file to appear.
 * The report lists the working folder, the types of the three standard streams and then the
 * arguments, and the tests rebuild that text to compare. Exit codes come back through wait_exit.
 */
#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Gives this process's streams in the form of the child's report, one number per line for input,
// output and error. A null handle is written as 65535, which is none of the types GetFileType
// returns.
std::string own_stream_types() {
  std::string text;
  for (const DWORD id : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = ::GetStdHandle(id);
    text += std::to_string(handle ? ::GetFileType(handle) : 0xFFFFu) + "\n";
  }
  return text;
}

TEST(ProcessStart, QuotesArgumentsAndUsesTheWorkingFolderAndNullStreams) {
  TempDir dir;
  fs::create_directories(dir.path() / "work");
  // A Windows process receives one command line, so each argument must survive being quoted and
  // split again. The backslash at the end of "with blanks\" has to be doubled, or it would escape
  // the closing quote, and the empty argument vanishes unless it is written as "". The first two
  // entries are the helper's own command and its output file, which is relative and so lands in
  // the working folder.
  const std::vector<fs::path> arguments = {"report",
                                           "out.txt",
                                           "--installed-from",
                                           "C:\\a path\\with blanks\\",
                                           "say \"hi\"",
                                           "",
                                           "back\\\\slashes\\",
                                           "tab\there",
                                           u8"za\u017C\u00F3\u0142\u0107"};
  auto process = Process::start({.program = child_exe(),
                                 .arguments = arguments,
                                 .working_dir = dir.path() / "work",
                                 .streams = StdStreams::Null});
  ASSERT_TRUE(process.has_value()) << process.error().message();
  EXPECT_EQ(wait_exit(*process), 0u);

  std::string expected = path_text(dir.path() / "work") + "\n";
  for (int i = 0; i < 3; ++i) expected += std::to_string(FILE_TYPE_CHAR) + "\n";  // NUL
  expected += "[" + path_text(child_exe()) + "]\n";
  // The brackets keep an empty argument visible, as "[]".
  for (const auto& argument : arguments) expected += "[" + path_text(argument) + "]\n";
  EXPECT_EQ(read_text(dir.path() / "work" / "out.txt"), expected);
}

TEST(ProcessStart, InheritedStreamsAreTheLaunchersOwn) {
  TempDir dir;
  auto process = Process::start({.program = child_exe(),
                                 .arguments = {"report", dir.path() / "out.txt"},
                                 .streams = StdStreams::Inherit});
  ASSERT_TRUE(process.has_value()) << process.error().message();
  EXPECT_EQ(wait_exit(*process), 0u);
  const auto text = read_text(dir.path() / "out.txt");
  // Skips the first line, the working folder, and compares just the three stream lines. The
  // expected types are read at run time because the tests may run on a console, a pipe or a file.
  EXPECT_EQ(text.substr(text.find('\n') + 1, own_stream_types().size()), own_stream_types());
}

TEST(ProcessStart, BareNameIsLookedUpOnThePathOnly) {
  wchar_t old_path[4096] = {};
  ::GetEnvironmentVariableW(L"PATH", old_path, 4096);
  const std::wstring with_child = child_exe().parent_path().native() + L";" + old_path;
  ::SetEnvironmentVariableW(L"PATH", with_child.c_str());
  // The changed PATH is needed only while start looks the name up, so it is put back before
  // anything can fail and return.
  auto found = Process::start({.program = "launcher_test_child", .arguments = {"exit", "7"}});
  ::SetEnvironmentVariableW(L"PATH", old_path);
  // PATH is the old one again, and a working folder that holds the program must not help to find
  // it.
  auto not_on_path =
      Process::start({.program = "launcher_test_child", .working_dir = child_exe().parent_path()});

  ASSERT_TRUE(found.has_value()) << found.error().message();
  EXPECT_EQ(wait_exit(*found), 7u);
  // The current folder is not searched, even when the program sits there.
  const auto previous = fs::current_path();
  fs::current_path(child_exe().parent_path());
  auto in_current = Process::start({.program = "launcher_test_child"});
  // Put back before the assertions, as a failed one would leave the other tests in this folder.
  fs::current_path(previous);
  ASSERT_FALSE(in_current.has_value());
  EXPECT_EQ(in_current.error(), std::errc::no_such_file_or_directory);
  ASSERT_FALSE(not_on_path.has_value());
}

TEST(ProcessStart, RefusalsAreSystemErrors) {
  TempDir dir;
  const auto plain = dir.write("plain.exe", "not a program");
  const struct {
    fs::path program;
    fs::path working_dir;
  } cases[] = {
      {dir.path() / "missing.exe", {}},
      {plain, {}},
      {child_exe(), dir.path() / "no such folder"},
  };
  for (const auto& c : cases) {
    auto process = Process::start({.program = c.program, .working_dir = c.working_dir});
    ASSERT_FALSE(process.has_value()) << c.program;
    // Only some system error is required here, as the exact code differs from case to case; the
    // missing program is pinned to a portable condition below.
    EXPECT_NE(process.error().value(), 0) << c.program;
  }
  auto missing = Process::start({.program = dir.path() / "missing.exe"});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
}

TEST(ProcessPollExit, ReportsRunningThenTheExitCode) {
  TempDir dir;
  auto process =
      Process::start({.program = child_exe(), .arguments = {"wait", dir.path() / "stop"}});
  ASSERT_TRUE(process.has_value());
  auto running = process->poll_exit();
  ASSERT_TRUE(running.has_value());
  // The helper waits for "stop", which is not written yet, so the child is sure to be running.
  EXPECT_FALSE(running->has_value());
  dir.write("stop", "");
  EXPECT_EQ(wait_exit(*process), 3u);
}

TEST(ProcessPollExit, ExceptionCodesComeBackWhole) {
  auto process = Process::start({.program = child_exe(), .arguments = {"exit", "0xC0000005"}});
  ASSERT_TRUE(process.has_value());
  // The top bit is set: as a signed int this would be -1073741819, and cut to 8 bits, as exit
  // codes are elsewhere, just 5. All 32 bits must come through.
  EXPECT_EQ(wait_exit(*process), 0xC0000005u);
}

}  // namespace
}  // namespace launcher::platform
