#include "core/update/download_stage.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "core/net/download_file.h"
#include "core/paths/manifest_path.h"
#include "core/update/file_url.h"
#include "core/update/progress_tracker.h"

namespace launcher {
namespace {

std::uint64_t listed_bytes(const std::vector<ManifestFile>& files) {
  return std::accumulate(
      files.begin(), files.end(), std::uint64_t{0},
      [](std::uint64_t sum, const ManifestFile& file) { return sum + file.size; });
}

// The stage's jobs run on threads of their own, so that the stage itself can wait for the
// first of: a finished job, the pause, the caller's stop. Jobs in flight when the stage ends
// are stopped and joined before it returns; they keep their partial files.
class DownloadStage {
 public:
  DownloadStage(const std::vector<ManifestFile>& pending, const Manifest& manifest,
                const UpdateOptions& options, const HttpClient& client,
                std::shared_ptr<const UpdateEventSink> on_event, std::stop_token stop,
                BlockingExecutor* blocking)
      : pending_(pending),
        manifest_(manifest),
        options_(options),
        client_(client),
        stop_(std::move(stop)),
        blocking_(blocking),
        tracker_(std::move(on_event), pending.size(), listed_bytes(pending)),
        on_stop_(stop_, [this] { wake_for(&DownloadStage::stopping_); }) {
    if (options_.control) {
      // A pause stops the downloads in flight at once; the stage then ends paused.
      pause_listener_.emplace(options_.control->pause,
                              [this] { wake_for(&DownloadStage::pause_signalled_); });
    }
  }

  ~DownloadStage() {
    jobs_stop_.request_stop();
    running_.clear();  // joins
  }

  Result<void> run(LocalState& state) {
    const std::size_t limit = std::max<std::size_t>(options_.parallel_downloads, 1);
    std::size_t next = 0;
    for (;;) {
      // A pause given before this pass (even before the stage) ends it before anything else.
      if (options_.control && options_.control->pause.try_take()) return paused();
      if (stop_.stop_requested()) return Err{cancelled_error()};
      while (running_.size() < limit && next < pending_.size()) start_job(next++);

      std::unique_lock lock(mutex_);
      woken_.wait(lock, [this] {
        return pause_signalled_ || stopping_ || !finished_.empty() || running_.empty();
      });
      // The pause first: the listener marks it before a job that it races hands in its result,
      // so a job seen finished here never hides a pause given at the same moment.
      if (pause_signalled_) {
        lock.unlock();
        (void)options_.control->pause.try_take();  // consumes the signal
        return paused();
      }
      if (stopping_) return Err{cancelled_error()};
      if (finished_.empty()) return {};  // no job left
      Finished job = std::move(finished_.front());
      finished_.pop_front();
      lock.unlock();
      running_.erase(job.index);  // joins the job's thread, which has ended its work
      if (!job.record) return Err{std::move(job.record).error()};
      state.files[pending_[job.index].path] = std::move(*job.record);
    }
  }

 private:
  struct Finished {
    std::size_t index;
    Result<FileRecord> record;
  };

  static Result<void> paused() { return Err{UpdateError{UpdateError::Paused{}}}; }

  // Runs on the pause's signalling thread (under the pause's lock) or on the stopping thread.
  // The flag is set before the jobs are stopped: a job that the stop ends hands in its result
  // only after that, so the stage never takes the stopped job's error for the end.
  void wake_for(bool DownloadStage::*flag) {
    {
      std::lock_guard lock(mutex_);
      this->*flag = true;
    }
    jobs_stop_.request_stop();
    woken_.notify_all();
  }

  void start_job(std::size_t index) {
    try {
      running_.emplace(index, std::jthread([this, index] {
                         auto record = download_job(pending_[index]);
                         {
                           std::lock_guard lock(mutex_);
                           finished_.push_back(Finished{index, std::move(record)});
                         }
                         woken_.notify_all();
                       }));
    } catch (const std::system_error& e) {
      // No thread for the job: it fails as its file would, so the run still ends with a result.
      const auto target = local_path(pending_[index].path, options_.game_dir);
      std::lock_guard lock(mutex_);
      finished_.push_back(Finished{index, Err{UpdateError{UpdateError::Io{target, e.code()}}}});
    }
  }

  Result<FileRecord> download_job(const ManifestFile& file) {
    auto url = file_url(options_.manifest_url, manifest_.base_url, file.path);
    if (!url) return Err{std::move(url).error()};
    tracker_.file_started(file.path);
    auto record = download_file(client_, *url, options_.game_dir, file, tracker_,
                                jobs_stop_.get_token(), blocking_);
    if (record) tracker_.file_finished(file.path);
    return record;
  }

  const std::vector<ManifestFile>& pending_;
  const Manifest& manifest_;
  const UpdateOptions& options_;
  const HttpClient& client_;
  std::stop_token stop_;
  BlockingExecutor* blocking_;
  ProgressTracker tracker_;

  std::stop_source jobs_stop_;
  std::mutex mutex_;
  std::condition_variable_any woken_;
  bool pause_signalled_ = false;   // guarded by mutex_
  bool stopping_ = false;          // guarded by mutex_
  std::deque<Finished> finished_;  // guarded by mutex_, in the order the jobs ended

  std::stop_callback<std::function<void()>> on_stop_;
  std::optional<Notify::Listener> pause_listener_;
  std::map<std::size_t, std::jthread> running_;  // last: joined before the rest goes
};

}  // namespace

Result<void> download_pending(const std::vector<ManifestFile>& pending, LocalState& state,
                              const Manifest& manifest, const UpdateOptions& options,
                              const HttpClient& client,
                              std::shared_ptr<const UpdateEventSink> on_event, std::stop_token stop,
                              BlockingExecutor* blocking) {
  DownloadStage stage(pending, manifest, options, client, std::move(on_event), std::move(stop),
                      blocking);
  return stage.run(state);
}

}  // namespace launcher
