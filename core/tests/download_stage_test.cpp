#include "core/update/download_stage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/hash/sha256.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using test::HttpTestServer;
using test::read_text;
using test::reply;
using test::sha256_of;

ManifestFile listed(std::string path, std::string_view content) {
  return {std::move(path), sha256_of(content), content.size()};
}

class DownloadStage : public testing::Test {
 protected:
  UpdateOptions options() {
    return UpdateOptions{test::url_of(server_.url("/patches/version.json")), dir_.path(), 1,
                         control_, UpdateMode::Normal};
  }

  Result<void> run(const std::vector<ManifestFile>& pending, std::stop_token stop = {},
                   BlockingExecutor* blocking = nullptr) {
    auto end =
        download_pending(pending, state_, manifest_, options(), client_, sink_, stop, blocking);
    if (is_stopped(end)) {
      ADD_FAILURE() << "the stage was stopped";
      return Err{UpdateError{UpdateError::Paused{}}};
    }
    return std::get<Result<void>>(std::move(end));
  }

  std::vector<Progress> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  TempDir dir_;
  HttpTestServer server_;
  HttpClient client_ = test::quick_client();
  std::shared_ptr<TaskControl> control_ = std::make_shared<TaskControl>();
  Manifest manifest_;
  LocalState state_;
  std::mutex mutex_;
  std::vector<Progress> events_;
  // Pause the run from inside the sink when this returns true for a report.
  std::function<bool(const Progress&)> pause_when_;
  std::shared_ptr<const UpdateEventSink> sink_ =
      std::make_shared<const UpdateEventSink>([this](UpdateEvent event) {
        const auto& progress = std::get<UpdateEvent::Downloading>(event.value).progress;
        {
          std::lock_guard lock(mutex_);
          events_.push_back(progress);
        }
        if (pause_when_ && pause_when_(progress)) control_->pause.notify_one();
      });
};

TEST_F(DownloadStage, DownloadsEveryFileInOrderAndRecordsIt) {
  server_.add(reply(200, "first"));
  server_.add(reply(200, "second!"));
  auto done = run({listed("a.bin", "first"), listed("sub dir/b.bin", "second!")});
  ASSERT_TRUE(done.has_value()) << debug_update_error(done.error());
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/patches/a.bin");
  EXPECT_EQ(requests[1].target, "/patches/sub%20dir/b.bin");
  EXPECT_EQ(state_.files.size(), 2u);
  EXPECT_EQ(state_.files.at("sub dir/b.bin").size, 7u);
  const auto seen = events();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().current_file, "a.bin");
  EXPECT_EQ(seen.front().files_total, 2u);
  EXPECT_EQ(seen.front().bytes_total, 12u);
  EXPECT_EQ(seen.back().current_file, "");
  EXPECT_EQ(seen.back().file_number, 2u);
  EXPECT_EQ(seen.back().bytes_done, 12u);
}

TEST_F(DownloadStage, NothingToDownloadEndsAtOnceUnlessAPauseIsPending) {
  EXPECT_TRUE(run({}).has_value());
  control_->pause.notify_one();
  auto paused = run({});
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().is<UpdateError::Paused>());
  EXPECT_FALSE(control_->pause.try_take());  // the signal was consumed
}

TEST_F(DownloadStage, APauseFromBeforeTheStageStartsNoDownload) {
  control_->pause.notify_one();
  auto paused = run({listed("a.bin", "first")});
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().is<UpdateError::Paused>());
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(events().empty());
}

// Runs the file steps on the calling thread and looks at the partial file after each.
class WatchingExecutor final : public BlockingExecutor {
 public:
  explicit WatchingExecutor(std::function<void()> after_step)
      : after_step_(std::move(after_step)) {}
  JobOutcome execute(std::stop_token stop, std::function<void()> job) override {
    if (stop.stop_requested()) return JobOutcome::stopped();
    job();
    after_step_();
    return JobOutcome::ran();
  }

 private:
  std::function<void()> after_step_;
};

TEST_F(DownloadStage, APauseMidDownloadStopsItAndKeepsThePartialFile) {
  test::ScriptedReply stalled = test::reply_with_length(200, "fir", 5);
  stalled.stall = true;  // the read timeout (10 s) is far: only the pause can end this
  server_.add(stalled);
  const fs::path part = dir_.path() / "a.bin.part";
  bool paused_once = false;
  WatchingExecutor pause_after_three_bytes([&] {
    std::error_code ec;
    if (!paused_once && fs::file_size(part, ec) == 3) {
      paused_once = true;
      control_->pause.notify_one();
    }
  });
  auto paused = run({listed("a.bin", "first")}, {}, &pause_after_three_bytes);
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().is<UpdateError::Paused>());
  EXPECT_TRUE(paused_once);
  EXPECT_TRUE(state_.files.empty());
  EXPECT_EQ(fs::file_size(part), 3u);
}

TEST_F(DownloadStage, APauseWinsOverADownloadFinishingAtTheSameMoment) {
  server_.add(reply(200, "first"));
  // The finishing report comes before the job hands in its result.
  pause_when_ = [](const Progress& progress) {
    return progress.file_number == 1 && progress.current_file.empty();
  };
  auto paused = run({listed("a.bin", "first")});
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().is<UpdateError::Paused>());
  EXPECT_TRUE(state_.files.empty());
  EXPECT_TRUE(fs::exists(dir_.path() / "a.bin"));
}

// A file step that waits until the download is stopped, then gives up. Its stop callback runs
// on the pausing thread and holds it there for a moment after waking the step, so that the
// stopped download hands in its result before the pausing thread goes on.
class StepWaitingForStop final : public BlockingExecutor {
 public:
  JobOutcome execute(std::stop_token stop, std::function<void()>) override {
    on_stop_.emplace(stop, [this] {
      {
        std::lock_guard lock(mutex_);
        stopped_ = true;
      }
      woken_.notify_all();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    waiting_.set_value();
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [this] { return stopped_; });
    return JobOutcome::stopped();
  }

  std::promise<void> waiting_;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool stopped_ = false;  // guarded by mutex_
  std::optional<std::stop_callback<std::function<void()>>> on_stop_;
};

TEST_F(DownloadStage, APauseFromAnotherThreadWinsOverTheDownloadItStops) {
  StepWaitingForStop step;
  std::jthread pauser([&] {
    step.waiting_.get_future().wait();
    control_->pause.notify_one();
  });
  auto paused = run({listed("a.bin", "first")}, {}, &step);
  ASSERT_FALSE(paused.has_value());
  EXPECT_TRUE(paused.error().is<UpdateError::Paused>()) << debug_update_error(paused.error());
  EXPECT_FALSE(control_->pause.try_take());  // the signal was consumed
}

TEST_F(DownloadStage, TheFirstFailureEndsTheStage) {
  server_.add(reply(404));
  auto failed = run({listed("a.bin", "first"), listed("b.bin", "second")});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().get_if<UpdateError::HttpStatus>()->status, 404);
  EXPECT_EQ(server_.requests().size(), 1u);
  for (const auto& progress : events()) EXPECT_NE(progress.current_file, "b.bin");
}

TEST_F(DownloadStage, AFileWithoutAnAddressIsNotAttempted) {
  manifest_.base_url = "mailto:x";
  auto failed = run({listed("a.bin", "first")});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().get_if<UpdateError::Manifest>()->text,
            "bad URL: URL cannot hold a path");
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(DownloadStage, AStopRequestEndsTheStageAndItsDownload) {
  test::ScriptedReply stalled = test::reply_with_length(200, "fir", 5);
  stalled.stall = true;
  server_.add(stalled);
  std::stop_source stop;
  std::jthread stopper([&] {
    server_.wait_for_requests(1);
    stop.request_stop();
  });
  auto stopped = download_pending({listed("a.bin", "first")}, state_, manifest_, options(), client_,
                                  sink_, stop.get_token());
  EXPECT_TRUE(is_stopped(stopped));
}

TEST_F(DownloadStage, WithoutControlThereIsNoPause) {
  control_ = nullptr;
  server_.add(reply(200, "first"));
  EXPECT_TRUE(run({listed("a.bin", "first")}).has_value());
}

TEST_F(DownloadStage, ParallelDownloadsAllLand) {
  for (int i = 0; i < 4; ++i) server_.add(reply(200, "same"));
  auto parallel = options();
  parallel.parallel_downloads = 3;
  std::vector<ManifestFile> pending;
  for (int i = 0; i < 4; ++i) pending.push_back(listed("f" + std::to_string(i), "same"));
  auto done = download_pending(pending, state_, manifest_, parallel, client_, sink_, {});
  ASSERT_FALSE(is_stopped(done));
  ASSERT_TRUE(std::get<Result<void>>(done).has_value());
  EXPECT_EQ(state_.files.size(), 4u);
}

}  // namespace
}  // namespace launcher
