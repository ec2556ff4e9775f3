#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/paths/manifest_path.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/temp_dir.h"
#include "core/update/run_update.h"

namespace launcher::test {

namespace fs = std::filesystem;

struct GameFile {
  std::string path;
  std::string content;
};

// Runs against a temporary game folder, with the controller's side played by recorders: the
// events, the results and the busy flag at the moment of posting.
class RunFixture : public testing::Test {
 protected:
  // The manifest's address.
  virtual std::string manifest_address() = 0;

  RunInputs inputs(UpdateMode mode) {
    busy_->store(true);  // as the controller does before it spawns a run
    RunInputs in;
    in.mode = mode;
    in.busy = busy_;
    in.self_update_checked = self_update_checked_;
    in.control = control_;
    in.events = std::make_shared<const UpdateEventSink>([this](UpdateEvent event) {
      if (on_event_) on_event_(event);
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    });
    in.self_update_progress = std::make_shared<const UpdateEventSink>([](UpdateEvent) {});
    in.post_result = [this](Result<RunOutcome> result) {
      std::lock_guard lock(mutex_);
      busy_when_posted_ = busy_->load();
      results_.push_back(std::move(result));
    };
    in.post_self_update_status = [] { ADD_FAILURE() << "no launcher update expected"; };
    in.post_quit = [] { ADD_FAILURE() << "no restart expected"; };
    in.manifest_url = [this] { return manifest_address(); };
    in.game_dir = [this] { return game_; };
    in.http = test::quick_options();
    return in;
  }

  // One run on this thread; its one result.
  Result<RunOutcome> run(UpdateMode mode = UpdateMode::Normal) {
    clear();
    run_update(inputs(mode), std::stop_token{});
    std::lock_guard lock(mutex_);
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_EQ(busy_when_posted_, false);  // cleared before the result is handed over
    if (results_.empty()) return Err{UpdateError{UpdateError::Manifest{"no result"}}};
    return results_.back();
  }

  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    results_.clear();
  }

  std::string manifest_body(const std::vector<GameFile>& files, std::string version = "2.0") {
    nlohmann::json listed = nlohmann::json::array();
    for (const auto& f : files) {
      listed.push_back(
          {{"path", f.path}, {"hash", sha256_of(f.content)}, {"size", f.content.size()}});
    }
    return nlohmann::json{{"version", version}, {"files", listed}}.dump();
  }

  std::vector<UpdateEvent> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  std::vector<UpdateEvent> checking_events() {
    std::vector<UpdateEvent> found;
    for (auto& e : events()) {
      if (!std::holds_alternative<UpdateEvent::Downloading>(e.value)) found.push_back(e);
    }
    return found;
  }

  void write_game_file(const GameFile& f) { dir_.write(local_path(f.path, "game"), f.content); }
  std::string game_file(const std::string& path) { return read_text(local_path(path, game_)); }

  TempDir dir_;
  fs::path game_ = dir_.path() / "game";
  std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> self_update_checked_ =
      std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<TaskControl> control_ = std::make_shared<TaskControl>();
  // Called with every event, on the run's thread, before it is recorded.
  std::function<void(const UpdateEvent&)> on_event_;
  std::mutex mutex_;
  std::vector<UpdateEvent> events_;          // guarded by mutex_
  std::vector<Result<RunOutcome>> results_;  // guarded by mutex_
  bool busy_when_posted_ = true;             // guarded by mutex_
};

inline UpdateEvent checking_files(std::uint64_t checked, std::uint64_t total) {
  return UpdateEvent{UpdateEvent::CheckingFiles{checked, total}};
}

}  // namespace launcher::test
