// The launcher binary itself, offscreen, bringing a game folder up to date from nginx on
// loopback.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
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
    if (pid_ <= 0 || status_) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  // Still running (it ends only when asked to quit).
  bool running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
  }

  // The wait status once the process has ended.
  std::optional<int> wait_status() const { return status_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const auto end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return lines;
}

// A line that the launcher itself writes while it runs (here: the run's failure on a bad
// manifest address), not the GUI toolkit's.
bool is_run_line(const std::string& line) {
  return line.starts_with("launcher self-update: ") || line.starts_with("update failed: ");
}

// Waits, a bounded time, until the state file records `version`; the launcher says nothing when
// a run succeeds, so the file is the sign.
bool wait_for_state_version(const fs::path& game, const std::string& version,
                            LauncherProcess& launcher) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{60};
  while (std::chrono::steady_clock::now() < deadline && launcher.running()) {
    if (load_state(game).manifest_version == version) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  return false;
}

using GameFiles = std::vector<std::pair<std::string, std::string>>;

// nginx serves the folder "root" of `server_dir`; the launcher brings `game` up to the manifest
// at /patches/version.json there, of `version`, and stays open with `files` in place.
void update_from_nginx(const TempDir& server_dir, const fs::path& game, const std::string& version,
                       const GameFiles& files) {
  fs::create_directory(server_dir.path() / "nginx");
  test::NginxServer nginx(server_dir.path() / "nginx", server_dir.path() / "root");
  ASSERT_TRUE(nginx.available());
  LauncherProcess launcher({
      "QT_QPA_PLATFORM=offscreen",
      "QT_QUICK_BACKEND=software",
      "LAUNCHER_GAME_DIR=" + game.string(),
      "LAUNCHER_MANIFEST_URL=" + nginx.url("/patches/version.json"),
  });
  ASSERT_TRUE(wait_for_state_version(game, version, launcher));
  for (const auto& [path, bytes] : files) {
    EXPECT_EQ(test::read_text(game / path), bytes) << path;
  }
  EXPECT_EQ(load_state(game).files.size(), files.size());
  EXPECT_TRUE(launcher.running());
}

TEST(EndToEnd, BringsAGameFolderUpToDateAndStaysOpen) {
  if (!test::NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
  TempDir server_dir;
  TempDir game;
  const GameFiles files{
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

  update_from_nginx(server_dir, game.path(), "4.2", files);
  EXPECT_FALSE(fs::exists(game.path() / "data/maps/world one.pak.part"));
}

// The newcomer's road: a folder published with scripts/publish-folder and served as it is.
TEST(EndToEnd, APublishedFolderIsBroughtAcross) {
  if (!test::NginxServer::installed()) GTEST_SKIP() << "nginx is not installed";
  if (std::system("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "no python3";
  TempDir server_dir;
  TempDir game;
  const GameFiles files{
      {"Vyre.exe", "game executable bytes"},
      {"Data/world one.pak", std::string(200000, 'w')},
  };
  for (const auto& [path, bytes] : files) server_dir.write(fs::path("root/patches") / path, bytes);
  const auto publish = std::string("'") + PUBLISH_FOLDER_SCRIPT + "' '" +
                       (server_dir.path() / "root/patches").string() + "' 7 >/dev/null";
  ASSERT_EQ(std::system(publish.c_str()), 0);

  update_from_nginx(server_dir, game.path(), "7", files);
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
          // The toolkit's routine warning about it stays off standard error.
          "XDG_RUNTIME_DIR=",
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
  for (const auto& line : lines_of(err)) EXPECT_TRUE(is_run_line(line)) << err;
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
  // One line, the cause's: not the toolkit's warnings before it nor its advice to reinstall.
  const auto err = test::read_text(err_file);
  ASSERT_EQ(lines_of(err).size(), 1u) << err;
  EXPECT_TRUE(err.starts_with("Error: ")) << err;
  EXPECT_TRUE(err.ends_with("\n")) << err;
  EXPECT_NE(err.find("display"), std::string::npos) << err;
  EXPECT_EQ(err.find("einstall"), std::string::npos) << err;
}

// The launcher with its Nth thread creation refused by the system, for N = 1, 2, ... until a run
// comes up with none refused: each run ends with one "Error: " line and status 1, or runs on,
// never aborts.
TEST(EndToEnd, RefusedThreadEndsWithOneErrorLineOrRunsOn) {
  constexpr int MOST_THREADS = 64;
  bool came_up_unrefused = false;
  for (int n = 1; n <= MOST_THREADS && !came_up_unrefused; ++n) {
    SCOPED_TRACE("thread creation " + std::to_string(n) + " refused");
    TempDir dir;
    const auto err_file = dir.path() / "stderr.txt";
    const auto refused_mark = dir.path() / "refused";
    // An AddressSanitizer build's runtime would refuse to come after the preload.
    const char* asan = ::getenv("ASAN_OPTIONS");
    LauncherProcess launcher(
        {
            "QT_QPA_PLATFORM=offscreen",
            "QT_QUICK_BACKEND=software",
            "LAUNCHER_GAME_DIR=" + dir.path().string(),
            "LAUNCHER_MANIFEST_URL=not an address",
            std::string("LD_PRELOAD=") + REFUSE_THREAD_PRELOAD,
            "REFUSE_THREAD_NUMBER=" + std::to_string(n),
            "REFUSE_THREAD_MARK=" + refused_mark.string(),
            std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "verify_asan_link_order=0",
        },
        {}, err_file);
    // Up once its first run has failed on the address; a little longer, so that the threads of
    // the first frame are made too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{30};
    const auto run_failed = [&] {
      return test::read_text(err_file).find("update failed: ") != std::string::npos;
    };
    while (std::chrono::steady_clock::now() < deadline && launcher.running() && !run_failed()) {
      std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{300});
    const bool running = launcher.running();
    const auto err = test::read_text(err_file);
    auto lines = lines_of(err);
    if (running) {
      EXPECT_TRUE(run_failed()) << err;
      for (const auto& line : lines) EXPECT_TRUE(is_run_line(line)) << err;
      came_up_unrefused = !fs::exists(refused_mark);
      continue;
    }
    const int status = *launcher.wait_status();
    if (!WIFEXITED(status)) {
      ADD_FAILURE() << "ended by signal " << WTERMSIG(status) << ": " << err;
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    if (lines.empty() || !lines.back().starts_with("Error: ")) {
      ADD_FAILURE() << "no Error line at the end: " << err;
      continue;
    }
    lines.pop_back();
    for (const auto& line : lines) EXPECT_TRUE(is_run_line(line)) << err;
  }
  EXPECT_TRUE(came_up_unrefused) << "more than " << MOST_THREADS << " threads at start";
}

}  // namespace
}  // namespace launcher
