/*
 * Runs a copy of the test's child program as the game and checks launching and watching on
 * Windows. Each test creates its ChildOrders before launch_game, because the child takes from them
 * what to do, and keeps them until the end. Early exits are watched on a clock that stands still,
 * the deadline on one that moves only by its own sleeps, and the last test uses the default clock.
 */
#include <gtest/gtest.h>

#include <future>

#include "core/game/game_watch.h"
#include "core/game/launch_game.h"
#include "core/tests/temp_dir.h"
#include "core/tests/win32_child.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A game folder whose "Vyre.exe" is the test child; it follows LAUNCHER_TEST_CHILD, since the
// game gets no arguments.
class GameFolder {
 public:
  GameFolder() { fs::copy_file(child_exe(), dir_.path() / "Vyre.exe"); }
  const fs::path& path() const { return dir_.path(); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
};

// A watch clock that stands still, so that the watch looks until the game has ended; each sleep
// is a real short one.
WatchClock standing_clock() {
  // The time never changes, so the deadline never comes and a slow child start cannot fail a test.
  // In return, a child that does not end would keep the watch going for ever.
  return {.now = [] { return std::chrono::steady_clock::time_point{}; },
          .sleep = [](milliseconds) { ::Sleep(5); }};
}

TEST(LaunchGame, RunsInTheGameFolderWithNoArgumentsAndNullStreams) {
  GameFolder game;
  ChildOrders orders(L"report out.txt");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  // The report is complete only once the child has ended.
  EXPECT_EQ(wait_exit(*process), 0u);
  // The null device is a character device, so each of the three streams must report this type.
  const std::string null_type = std::to_string(FILE_TYPE_CHAR) + "\n";
  EXPECT_EQ(read_text(game.path() / "out.txt"),
            platform::path_text(game.path()) + "\n" + null_type + null_type + null_type + "[" +
                platform::path_text(game.path() / "Vyre.exe") + "]\n");
}

// The exit code is a full 32-bit unsigned number. Small codes are shown in decimal, 0xC0000005 in
// hexadecimal.
TEST(WatchProcess, AnEarlyExitIsReportedWithTheRealExitCode) {
  const struct {
    const wchar_t* orders;
    std::string text;
  } cases[] = {
      {L"exit 0", "the game quit right after starting (exit code: 0)"},
      {L"exit 1", "the game quit right after starting (exit code: 1)"},
      {L"exit 0xC0000005", "the game quit right after starting (exit code: 0xc0000005)"},
  };
  for (const auto& c : cases) {
    GameFolder game;
    ChildOrders orders(c.orders);
    auto process = launch_game(game.path());
    ASSERT_TRUE(process.has_value());
    const auto error = watch_process(*process, standing_clock());
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_TRUE(std::holds_alternative<LaunchError::QuitEarly>(error->value));
    EXPECT_EQ(display_launch_error(*error), c.text);
  }
}

TEST(WatchProcess, GameStillRunningAtTheDeadlineCountsAsStarted) {
  GameFolder game;
  ChildOrders orders(L"wait stop");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  std::chrono::steady_clock::time_point time{};
  std::size_t sleeps = 0;
  // Thirty sleeps of 100 ms make up the three seconds of the watch, but take almost no real time.
  const WatchClock clock{.now = [&] { return time; },
                         .sleep =
                             [&](milliseconds d) {
                               ++sleeps;
                               time += d;
                             }};
  EXPECT_EQ(watch_process(*process, clock), std::nullopt);
  EXPECT_EQ(sleeps, 30u);
  // The watch let the game run; end it now.
  game.dir().write("stop", "");
  // Code 3 comes from the child itself after it found "stop", so the watch did not end it.
  EXPECT_EQ(wait_exit(*process), 3u);
}

TEST(GameWatch, PostsTheResultWithTheWindowFromItsOwnThread) {
  GameFolder game;
  ChildOrders orders(L"exit 5");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  std::promise<GameWatchMessage<std::string>> posted;
  // The process moves into the watch, so the test learns of the exit only from the message.
  auto started = start_game_watch<std::string>(
      std::move(*process), "window",
      [&](GameWatchMessage<std::string> message) { posted.set_value(std::move(message)); });
  ASSERT_TRUE(started.has_value());
  // Blocks until the watch has posted, which keeps `posted` alive for the callback that refers to
  // it.
  auto message = posted.get_future().get();
  EXPECT_EQ(message.window, "window");
  ASSERT_TRUE(message.error.has_value());
  EXPECT_EQ(display_launch_error(*message.error),
            "the game quit right after starting (exit code: 5)");
}

}  // namespace
}  // namespace launcher
