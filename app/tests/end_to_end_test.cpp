// The launcher binary itself, offscreen, bringing a game folder up to date from nginx on
// loopback.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/records/state_file.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/support/nginx_server.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// The launcher started with the given environment on top of this one and the given arguments,
// its standard error into `err_file` when one is named; killed at the end. A preview screen
// chosen in the caller's environment would take the place of the run, so it is cleared.
class LauncherProcess {
 public:
  explicit LauncherProcess(const std::vector<std::string>& environment,
                           std::vector<std::string> arguments = {}, const fs::path& err_file = {}) {
    std::vector<char*> argv{const_cast<char*>(LAUNCHER_EXECUTABLE)};
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::unsetenv("MOCK");
      for (const auto& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
      if (!err_file.empty()) {
        const int fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
      }
      ::execv(LAUNCHER_EXECUTABLE, argv.data());
      ::_exit(127);
    }
  }
  LauncherProcess(const LauncherProcess&) = delete;
  LauncherProcess& operator=(const LauncherProcess&) = delete;
  ~LauncherProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  // Still running (it ends only when asked to quit).
  bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// Waits, a bounded time, until the state file records `version`; the launcher says nothing when
// a run succeeds, so the file is the sign.
bool wait_for_state_version(const fs::path& game, const std::string& version,
                            const LauncherProcess& launcher) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{60};
  while (std::chrono::steady_clock::now() < deadline && launcher.running()) {
    if (load_state(game).manifest_version == version) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  return false;
}

TEST(EndToEnd, BringsAGameFolderUpToDateAndStaysOpen) {
  if (!test::NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
  TempDir server_dir;
  TempDir game;
  const std::vector<std::pair<std::string, std::string>> files{
      {"Vyre.exe", "game executable bytes"},
      {"data/maps/world one.pak", std::string(300000, 'm')},
      {"data/empty.bin", ""},
  };
  std::string listed;
  for (const auto& [path, bytes] : files) {
    server_dir.write(fs::path("root/patches/files") / path, bytes);
    if (!listed.empty()) listed += ",";
    listed += R"({"path":")" + path + R"(","hash":")" + test::sha256_of(bytes) + R"(","size":)" +
              std::to_string(bytes.size()) + "}";
  }
  server_dir.write("root/patches/version.json",
                   R"({"version":"4.2","baseUrl":"files/","files":[)" + listed + "]}");
  // An outdated copy of one file and a partial download of another are both put right.
  game.write("Vyre.exe", "old");
  game.write("data/maps/world one.pak.part", std::string(1000, 'm'));

  fs::create_directory(server_dir.path() / "nginx");
  test::NginxServer nginx(server_dir.path() / "nginx", server_dir.path() / "root");
  ASSERT_TRUE(nginx.available());

  LauncherProcess launcher({
      "QT_QPA_PLATFORM=offscreen",
      "QT_QUICK_BACKEND=software",
      "LAUNCHER_GAME_DIR=" + game.path().string(),
      "LAUNCHER_MANIFEST_URL=" + nginx.url("/patches/version.json"),
  });
  ASSERT_TRUE(wait_for_state_version(game.path(), "4.2", launcher));

  for (const auto& [path, bytes] : files) {
    EXPECT_EQ(test::read_text(game.path() / path), bytes) << path;
  }
  EXPECT_FALSE(fs::exists(game.path() / "data/maps/world one.pak.part"));
  const auto state = load_state(game.path());
  EXPECT_EQ(state.files.size(), files.size());
  EXPECT_TRUE(launcher.running());
}

// The command line is the launcher's own: an option of the GUI toolkit (here one that would
// choose a display that does not exist) is ignored like any other unknown argument.
TEST(EndToEnd, ToolkitOptionsOnTheCommandLineAreIgnored) {
  TempDir game;
  const auto err_file = game.path() / "stderr.txt";
  LauncherProcess launcher(
      {
          "QT_QPA_PLATFORM=offscreen",
          "QT_QUICK_BACKEND=software",
          "DISPLAY=",
          "LAUNCHER_GAME_DIR=" + game.path().string(),
          "LAUNCHER_MANIFEST_URL=not an address",
      },
      {"-platform", "xcb", "--platform", "xcb"}, err_file);
  // The run's failure is the sign that the launcher came up; an exit first would have been the
  // toolkit's.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{60};
  const auto run_failed = [&] {
    return test::read_text(err_file).find("update failed: ") != std::string::npos;
  };
  while (std::chrono::steady_clock::now() < deadline && launcher.running() && !run_failed()) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  const auto err = test::read_text(err_file);
  EXPECT_NE(err.find("update failed: "), std::string::npos) << err;
  EXPECT_TRUE(launcher.running()) << err;
}

TEST(EndToEnd, NoDisplayEndsWithOneErrorLineAndStatusOne) {
  TempDir dir;
  const auto err_file = dir.path() / "stderr.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDERR_FILENO);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("MOCK", "ready", 1);
    ::execl(LAUNCHER_EXECUTABLE, LAUNCHER_EXECUTABLE, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const auto err = test::read_text(err_file);
  const auto last_line_start = err.rfind('\n', err.size() - 2);
  const auto last_line = err.substr(last_line_start == std::string::npos ? 0 : last_line_start + 1);
  EXPECT_EQ(last_line.rfind("Error: ", 0), 0u) << err;
  EXPECT_EQ(last_line.find('\n'), last_line.size() - 1) << err;
}

}  // namespace
}  // namespace launcher
