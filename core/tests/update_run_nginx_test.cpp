// Whole runs against nginx serving a generated sample game, with the game folder watched by
// inotify to see which files a run opens and how often the state file is replaced.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/records/state_file.h"
#include "core/tests/support/nginx_game_fixture.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Opens and renames inside every folder of a tree, as inotify reports them.
class TreeWatch {
 public:
  explicit TreeWatch(const fs::path& root) : fd_(::inotify_init1(IN_NONBLOCK)) {
    EXPECT_GE(fd_, 0);
    add(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_directory()) add(entry.path());
    }
  }
  TreeWatch(const TreeWatch&) = delete;
  TreeWatch& operator=(const TreeWatch&) = delete;
  ~TreeWatch() { ::close(fd_); }

  // Per file name (folders left out): how often it was opened, and renamed into its folder.
  struct Seen {
    std::map<std::string, int> opened;
    std::map<std::string, int> moved_in;
  };

  // What happened since the last call.
  Seen take() {
    Seen seen;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if ((event->mask & IN_ISDIR) == 0 && event->len > 0) {
          if ((event->mask & IN_OPEN) != 0) ++seen.opened[event->name];
          if ((event->mask & IN_MOVED_TO) != 0) ++seen.moved_in[event->name];
        }
        p += sizeof(inotify_event) + event->len;
      }
    }
    return seen;
  }

 private:
  void add(const fs::path& folder) {
    EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_MOVED_TO), 0) << folder;
  }
  int fd_;
};

const std::string STATE = std::string(STATE_FILE_NAME);
const std::string STATE_TMP = STATE + ".tmp";

using UpdateRunNginx = test::NginxGameFixture;

TEST_F(UpdateRunNginx, DownloadsThenChecksByRecordsAndVerifyAllRepairs) {
  auto first = run();
  ASSERT_TRUE(first.has_value()) << debug_update_error(first.error());
  EXPECT_EQ(first->files_downloaded, 4u);
  for (const auto& f : game) EXPECT_EQ(game_file(f.path), f.content) << f.path;

  TreeWatch watch(game_);
  auto second = run();
  ASSERT_TRUE(second.has_value()) << debug_update_error(second.error());
  EXPECT_EQ(second->files_downloaded, 0u);
  auto seen = watch.take();
  EXPECT_EQ(seen.moved_in, (std::map<std::string, int>{{STATE, 2}}));
  seen.opened.erase(STATE);      // read once, at the start
  seen.opened.erase(STATE_TMP);  // the two writes
  EXPECT_TRUE(seen.opened.empty()) << seen.opened.begin()->first;

  // One byte changed, size and last-write time kept: only hashing finds it.
  const auto big = local_path(game[3].path, game_);
  const auto written = fs::last_write_time(big);
  std::string damaged = game[3].content;
  damaged[12345] = static_cast<char>(~damaged[12345]);
  write_game_file({game[3].path, damaged});
  fs::last_write_time(big, written);
  auto verified = run(UpdateMode::VerifyAll);
  ASSERT_TRUE(verified.has_value()) << debug_update_error(verified.error());
  EXPECT_EQ(verified->files_downloaded, 1u);
  EXPECT_EQ(verified->bytes_downloaded, game[3].content.size());
  EXPECT_EQ(game_file(game[3].path), game[3].content);
}

TEST_F(UpdateRunNginx, PauseEndsThePausedRunWithTheStateWrittenTwice) {
  write_game_file(game[0]);
  fs::create_directories(game_ / "data");
  TreeWatch watch(game_);
  control_->pause.notify_one();
  auto result = run();
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<UpdateError::Paused>());
  EXPECT_EQ(watch.take().moved_in, (std::map<std::string, int>{{STATE, 2}}));
  const LocalState state = load_state(game_);
  EXPECT_EQ(state.files.size(), 1u);
  EXPECT_EQ(state.manifest_version, "");
}

}  // namespace
}  // namespace launcher
