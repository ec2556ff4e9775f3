/*
 * Runs shell scripts as the game and checks how launch_game starts them and how the watch judges
 * them. watch_process polls the process until it ends, which is a failure, or until the deadline
 * passes, which counts as started. FakeClock makes the watch's sleeps pass at once, and its hook
 * can end the game at a chosen poll. start_game_watch runs the same watch on another thread and
 * posts the result. Tests whose game outlives the watch write "stop" and reap the child, as a
 * later waitpid(-1) would otherwise collect it.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <future>

#include "core/game/game_watch.h"
#include "core/game/launch_game.h"
#include "core/tests/scoped_env.h"
#include "core/tests/script_child.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A game folder whose "Vyre.exe" is a shell script.
class GameFolder {
 public:
  explicit GameFolder(const std::string& body) { write_script(dir_, "Vyre.exe", body); }
  const fs::path& path() const { return dir_.path(); }
  const TempDir& dir() const { return dir_; }

 private:
  // Holds the script, its output and the "stop" file, so a GameFolder must live as long as its
  // game runs.
  TempDir dir_;
};

// A clock that moves only when the watch sleeps; `on_sleep` sees the number of each sleep.
struct FakeClock {
  std::chrono::steady_clock::time_point time{};
  std::vector<milliseconds> sleeps;
  std::function<void(std::size_t)> on_sleep = [](std::size_t) {};

  // Both functions hold `this`, so the FakeClock must stay in place for as long as the watch uses
  // the clock.
  WatchClock clock() {
    return {.now = [this] { return time; },
            .sleep =
                [this](milliseconds d) {
                  sleeps.push_back(d);
                  // Time moves before the hook runs, and the count starts at 1: in the hook of
                  // sleep 30, thirty sleeps have already passed.
                  time += d;
                  on_sleep(sleeps.size());
                }};
  }
};

// A folder with the game's name counts as no game at all, and both cases name the full path that
// was looked for.
TEST(LaunchGame, MissingOrFolderIsNotFound) {
  TempDir missing;
  TempDir folder;
  fs::create_directory(folder.path() / "Vyre.exe");
  for (const TempDir* dir : {&missing, &folder}) {
    auto process = launch_game(dir->path());
    ASSERT_FALSE(process.has_value());
    const auto* not_found = std::get_if<LaunchError::NotFound>(&process.error().value);
    ASSERT_NE(not_found, nullptr);
    EXPECT_EQ(not_found->path, dir->path() / "Vyre.exe");
  }
}

// The file exists, so this is not NotFound; the system's own refusal to run it is passed on as the
// source.
TEST(LaunchGame, FileThatCannotRunIsASpawnError) {
  TempDir dir;
  dir.write("Vyre.exe", "not a program");
  auto process = launch_game(dir.path());
  ASSERT_FALSE(process.has_value());
  const auto* spawn = std::get_if<LaunchError::Spawn>(&process.error().value);
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->source == std::errc::permission_denied) << spawn->source.message();
}

TEST(LaunchGame, RunsInTheGameFolderWithNoArgumentsAndNullStreams) {
  // Inside $(...) the output of readlink is a pipe, so the script asks for the descriptors of $$,
  // the shell itself, and not for those of readlink.
  GameFolder game(
      "s0=$(readlink /proc/$$/fd/0)\n"
      "s1=$(readlink /proc/$$/fd/1)\n"
      "s2=$(readlink /proc/$$/fd/2)\n"
      "printf '%s\\n' \"$PWD\" \"$#\" \"$s0\" \"$s1\" \"$s2\" > seen");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value()) << display_launch_error(process.error());
  // Waits without reaping: poll_exit can still fetch the exit code afterwards.
  wait_for_child_end();
  auto exit = process->poll_exit();
  ASSERT_TRUE(exit.has_value());
  // The outer value says that the look worked, the inner one holds the exit code.
  EXPECT_EQ(*exit, std::optional<std::uint32_t>(0));
  EXPECT_EQ(read_text(game.path() / "seen"),
            game.path().string() + "\n0\n/dev/null\n/dev/null\n/dev/null\n");
}

// With an empty folder the name could end up as a bare "Vyre.exe", which a PATH search would find
// elsewhere. Each script writes its own word, so the text in "seen" tells which one ran.
TEST(LaunchGame, EmptyGameFolderStartsTheCheckedFileNotOneOnThePath) {
  GameFolder game("echo here > seen");
  TempDir elsewhere;
  write_script(elsewhere, "Vyre.exe", "echo path > seen");
  // Replaces the whole PATH. The scripts still work, since echo is built into the shell.
  const ScopedEnv path{{"PATH", elsewhere.path().string()}};
  const auto launcher_dir = fs::current_path();
  fs::current_path(game.path());
  auto process = launch_game(fs::path());
  // Goes back before the first assertion, so that a failed launch does not leave later tests in a
  // folder that is about to vanish.
  fs::current_path(launcher_dir);
  ASSERT_TRUE(process.has_value()) << display_launch_error(process.error());
  wait_for_child_end();
  ASSERT_TRUE(process->poll_exit().has_value());
  EXPECT_EQ(read_text(game.path() / "seen"), "here\n");
}

// Even code 0 is a failure this early. A game ended by a signal is reported as 128 plus the
// signal's number, so SIGKILL, 9, gives 137.
TEST(WatchProcess, AnEarlyExitIsAFailureWhateverItsCode) {
  const struct {
    std::string body;
    std::string text;
  } cases[] = {
      {"exit 0", "the game quit right after starting (exit code: 0)"},
      {"exit 1", "the game quit right after starting (exit code: 1)"},
      {"kill -KILL $$", "the game quit right after starting (exit code: 137)"},
  };
  for (const auto& c : cases) {
    GameFolder game(c.body);
    auto process = launch_game(game.path());
    ASSERT_TRUE(process.has_value());
    FakeClock fake;
    // Each sleep lasts until the game has ended, so the next look finds it ended.
    fake.on_sleep = [](std::size_t) { wait_for_child_end(); };
    const auto error = watch_process(*process, fake.clock());
    ASSERT_TRUE(error.has_value()) << c.body;
    EXPECT_TRUE(std::holds_alternative<LaunchError::QuitEarly>(error->value));
    EXPECT_EQ(display_launch_error(*error), c.text);
  }
}

// The game runs until the test writes the file "stop" into its folder.
constexpr const char* RUN_UNTIL_STOP = "while [ ! -e stop ]; do sleep 0.01; done\nexit 3";

TEST(WatchProcess, GameStillRunningAtTheDeadlineCountsAsStarted) {
  GameFolder game(RUN_UNTIL_STOP);
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  FakeClock fake;
  EXPECT_EQ(watch_process(*process, fake.clock()), std::nullopt);
  // Thirty polls of 100 ms reach the three-second deadline.
  EXPECT_EQ(fake.sleeps, std::vector<milliseconds>(30, milliseconds(100)));
  // The watch let the game run; end it now.
  game.dir().write("stop", "");
  int status = 0;
  // Blocks until the script has seen "stop", then reaps it.
  EXPECT_GT(::waitpid(-1, &status, 0), 0);
}

TEST(WatchProcess, ExitJustBeforeTheDeadlineIsStillSeen) {
  // Sleep 10 ends at 1 s, well within the watch; sleep 30 ends at 3 s, the deadline itself.
  for (const std::size_t exit_at_sleep : {std::size_t{10}, std::size_t{30}}) {
    GameFolder game(RUN_UNTIL_STOP);
    auto process = launch_game(game.path());
    ASSERT_TRUE(process.has_value());
    FakeClock fake;
    // At the last sleep the clock reaches the deadline; the process is looked at before it.
    fake.on_sleep = [&](std::size_t n) {
      if (n != exit_at_sleep) return;
      game.dir().write("stop", "");
      wait_for_child_end();
    };
    const auto error = watch_process(*process, fake.clock());
    ASSERT_TRUE(error.has_value()) << exit_at_sleep;
    const auto* quit = std::get_if<LaunchError::QuitEarly>(&error->value);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->exit_code, 3u);
    // The exit is found by the look right after that sleep, with no further sleep in between.
    EXPECT_EQ(fake.sleeps.size(), exit_at_sleep);
  }
}

// On the real clock: a game that quits after 1 s with code 3 is seen within its watch.
TEST(WatchProcess, OnTheRealClockAGameQuittingAfterOneSecondQuitEarly) {
  GameFolder game("sleep 1\nexit 3");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  const auto error = watch_process(*process, WatchClock{});
  ASSERT_TRUE(error.has_value());
  const auto* quit = std::get_if<LaunchError::QuitEarly>(&error->value);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->exit_code, 3u);
}

TEST(WatchProcess, AFailedLookIsASpawnError) {
  GameFolder game("exit 0");
  auto process = launch_game(game.path());
  ASSERT_TRUE(process.has_value());
  // Reaped behind the watch's back, the process can no longer be asked about.
  int status = 0;
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  // The temporary FakeClock lives to the end of this statement, and watch_process has returned by
  // then.
  const auto error = watch_process(*process, FakeClock{}.clock());
  ASSERT_TRUE(error.has_value());
  const auto* spawn = std::get_if<LaunchError::Spawn>(&error->value);
  ASSERT_NE(spawn, nullptr);
  EXPECT_TRUE(spawn->source == std::errc::no_child_process) << spawn->source.message();
}

TEST(GameWatch, PostsTheResultWithTheWindowFromItsOwnThread) {
  const struct {
    std::string body;
    std::optional<std::string> error;
  } cases[] = {
      {"exit 5", "the game quit right after starting (exit code: 5)"},
      {RUN_UNTIL_STOP, std::nullopt},  // survived its watch
  };
  for (const auto& c : cases) {
    GameFolder game(c.body);
    auto process = launch_game(game.path());
    ASSERT_TRUE(process.has_value());
    std::promise<GameWatchMessage<std::string>> posted;
    std::thread::id post_thread;
    // For the game that quits, each sleep lasts until it has ended; the other one outlives all
    // thirty sleeps.
    FakeClock fake;
    if (c.error) fake.on_sleep = [](std::size_t) { wait_for_child_end(); };
    auto started = start_game_watch<std::string>(
        std::move(*process), "window",
        [&](GameWatchMessage<std::string> message) {
          // Set before set_value, whose hand-over to get() makes it visible to the test's thread.
          post_thread = std::this_thread::get_id();
          posted.set_value(std::move(message));
        },
        fake.clock());
    ASSERT_TRUE(started.has_value());
    // Waits for the post. The callback and the clock refer to locals of this round, so the round
    // must not end before it.
    auto message = posted.get_future().get();
    EXPECT_NE(post_thread, std::this_thread::get_id());
    EXPECT_EQ(message.window, "window");
    if (c.error) {
      ASSERT_TRUE(message.error.has_value()) << c.body;
      EXPECT_EQ(display_launch_error(*message.error), *c.error);
    } else {
      EXPECT_FALSE(message.error.has_value()) << display_launch_error(*message.error);
      // Only the game that survived is still there to be ended; in the other case the watch has
      // already collected the exit.
      game.dir().write("stop", "");
      int status = 0;
      EXPECT_GT(::waitpid(-1, &status, 0), 0);
    }
  }
}

}  // namespace
}  // namespace launcher
