/*
 * Runs whole game updates against a local scripted HTTP server and checks what they leave behind:
 * the result, the requests, the game files, the state file and the posted events. A test queues
 * replies in the order the run asks for them, prepares the game folder and calls run(), or
 * run_update() with its own inputs to change the executor, the address or the thread. A run
 * fetches the manifest, checks the listed files, writes the state file, downloads and writes it
 * again, so the surviving records and version show how far it got. The last two tests shut a real
 * Runtime down midway.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/paths/manifest_path.h"
#include "core/records/state_file.h"
#include "core/runtime/runtime.h"
#include "core/runtime/stop_sleep.h"
#include "core/tests/support/http_test_server.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/support/run_fixture.h"
#include "core/tests/support/throwing_executor.h"
#include "core/tests/temp_dir.h"
#include "core/update/run_update.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using test::checking_files;
using test::GameFile;
using test::read_text;
using test::reply;
using test::sha256_of;
using test::ThrowingExecutor;

// A run against a scripted server, which answers requests in order: the manifest first, then
// the downloads in manifest order.
class UpdateRun : public test::RunFixture {
 protected:
  // File paths are resolved against the folder of this address, so "Vyre.exe" is asked for as
  // /patches/Vyre.exe.
  std::string manifest_address() override { return server_.url("/patches/version.json"); }

  // Scripts the manifest and then the downloads of `downloaded`. An empty file is made without
  // a request.
  void publish(const std::vector<GameFile>& files, const std::vector<GameFile>& downloaded) {
    // Replies are matched to requests by order alone, so the manifest has to be queued before any
    // download.
    server_.add(reply(200, manifest_body(files)));
    for (const auto& f : downloaded) {
      // A reply queued for an empty file would be handed to the next file's request and shift all
      // the later ones.
      if (!f.content.empty()) server_.add(reply(200, f.content));
    }
  }

  std::vector<std::string> request_targets() {
    std::vector<std::string> targets;
    for (const auto& r : server_.requests()) targets.push_back(r.target);
    return targets;
  }

  test::HttpTestServer server_;
};

// The tests rely on the order and the sizes here: 8, 0 and 32 bytes. The three cover a file at the
// root, an empty one, and a nested one whose path has a space and UTF-8 letters to be
// percent-encoded.
const std::vector<GameFile> GAME = {
    {"Vyre.exe", "the game"},
    {"data/empty.bin", ""},
    {"data/sub dir/\xC5\xBC\xC3\xB3\xC5\x82w.pak", "a nested file with a Polish name"},
};

TEST_F(UpdateRun, FreshFolderIsDownloadedAndRecorded) {
  // With this flag false the run asks for launcher.json before the manifest, so that reply must be
  // queued first. The run sets the flag itself, as checked below.
  self_update_checked_->store(false);
  server_.add(reply(404));  // no launcher record: the run goes on silently
  publish(GAME, GAME);
  testing::internal::CaptureStderr();
  auto result = run();
  // Taken right after the run, before any ASSERT can leave the test with stderr still captured.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(result.has_value()) << debug_update_error(result.error());
  EXPECT_EQ(result->version, "2.0");
  // The empty file counts as downloaded although it never appears among the requests.
  EXPECT_EQ(result->files_downloaded, 3u);
  EXPECT_EQ(result->bytes_downloaded, 8u + 0u + 32u);
  EXPECT_TRUE(self_update_checked_->load());

  EXPECT_EQ(request_targets(),
            (std::vector<std::string>{"/patches/launcher.json", "/patches/version.json",
                                      "/patches/Vyre.exe",
                                      "/patches/data/sub%20dir/%C5%BC%C3%B3%C5%82w.pak"}));
  for (const auto& f : GAME) EXPECT_EQ(game_file(f.path), f.content) << f.path;
  const LocalState state = load_state(game_);
  EXPECT_EQ(state.manifest_version, "2.0");
  ASSERT_EQ(state.files.size(), 3u);
  EXPECT_EQ(state.files.at(GAME[2].path).hash, sha256_of(GAME[2].content));

  const auto seen = events();
  // One plain Checking event, then progress 0 to 3 of 3, fills places 0 to 4. A sixth event is
  // required so that the loop over the Downloading events has something to check.
  ASSERT_GE(seen.size(), 6u);
  EXPECT_EQ(seen[0], UpdateEvent{UpdateEvent::Checking{}});
  for (std::uint64_t i = 0; i <= 3; ++i) EXPECT_EQ(seen[1 + i], checking_files(i, 3));
  for (std::size_t i = 5; i < seen.size(); ++i) {
    EXPECT_TRUE(std::holds_alternative<UpdateEvent::Downloading>(seen[i].value));
  }
}

TEST_F(UpdateRun, UnchangedFolderIsUpToDateFromRecordsAloneUnlessVerifyingAll) {
  publish(GAME, GAME);
  ASSERT_TRUE(run().has_value());

  server_.add(reply(200, manifest_body(GAME)));
  auto again = run();
  ASSERT_TRUE(again.has_value()) << debug_update_error(again.error());
  EXPECT_EQ(again->files_downloaded, 0u);
  EXPECT_EQ(server_.requests().size(), 3u + 1u);  // the manifest only
  // The plain Checking event plus progress 0, 1, 2 and 3 of 3: files spared by their records still
  // advance the count.
  EXPECT_EQ(checking_events().size(), 1u + 4u);

  // Same size and last-write time, other bytes: only a reading check can tell.
  const auto tampered = game_ / "Vyre.exe";
  // "THE GAME" has the same 8 bytes of length as "the game", so once the old time is put back,
  // size and time both match the record.
  const auto written = fs::last_write_time(tampered);
  write_game_file({"Vyre.exe", "THE GAME"});
  fs::last_write_time(tampered, written);
  server_.add(reply(200, manifest_body(GAME)));
  auto normal = run();
  ASSERT_TRUE(normal.has_value());
  EXPECT_EQ(normal->files_downloaded, 0u);  // the record spared the read
  EXPECT_EQ(game_file("Vyre.exe"), "THE GAME");

  // Only the first file is scripted for download, so VerifyAll must find the other two good by
  // reading them.
  publish(GAME, {GAME[0]});
  auto verified = run(UpdateMode::VerifyAll);
  ASSERT_TRUE(verified.has_value()) << debug_update_error(verified.error());
  EXPECT_EQ(verified->files_downloaded, 1u);
  EXPECT_EQ(verified->bytes_downloaded, 8u);
  EXPECT_EQ(game_file("Vyre.exe"), "the game");
  EXPECT_EQ(server_.requests().back().target, "/patches/Vyre.exe");
}

// There is no state file here, so the files are judged by their content. The two good ones get
// records from their checks, and the damaged one, 15 bytes where 0 are listed, is emptied without
// a request; hence three records after a single request for the manifest.
TEST_F(UpdateRun, DamagedFileIsDownloadedAgain) {
  for (const auto& f : GAME) write_game_file(f);
  write_game_file({"data/empty.bin", "no longer empty"});
  publish(GAME, {GAME[1]});
  auto result = run();
  EXPECT_EQ(server_.requests().size(), 1u);
  ASSERT_TRUE(result.has_value()) << debug_update_error(result.error());
  EXPECT_EQ(result->files_downloaded, 1u);
  EXPECT_EQ(game_file("data/empty.bin"), "");
  EXPECT_EQ(load_state(game_).files.size(), 3u);
}

TEST_F(UpdateRun, EmptyManifestIsUpToDateAndRecordsItsVersion) {
  publish({}, {});
  auto result = run();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->files_downloaded, 0u);
  // With no files there is still one progress event, 0 of 0, after the plain Checking event.
  EXPECT_EQ(checking_events(),
            (std::vector<UpdateEvent>{UpdateEvent{UpdateEvent::Checking{}}, checking_files(0, 0)}));
  EXPECT_EQ(load_state(game_).manifest_version, "2.0");
}

TEST_F(UpdateRun, PauseBeforeTheDownloadsEndsPausedAndKeepsWhatIsThere) {
  write_game_file(GAME[0]);
  write_game_file({GAME[2].path + ".part", "a nested"});
  // The signal comes before run() and still takes effect, so it is kept until the run looks for
  // it. The checks are not cut short: the good file's record below comes from them.
  control_->pause.notify_one();  // given while the run is still checking
  publish(GAME, {});
  auto result = run();
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<UpdateError::Paused>());
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(game_file(GAME[2].path + ".part"), "a nested");
  const LocalState state = load_state(game_);
  EXPECT_EQ(state.manifest_version, "");  // not recorded: the stage did not finish
  EXPECT_EQ(state.files.size(), 1u);      // the good file's record
  EXPECT_EQ(state.files.count("Vyre.exe"), 1u);
}

// The same empty manifest without a pause records version "2.0"; here the version stays empty,
// because the pause is honoured even when no download would have been waiting for it.
TEST_F(UpdateRun, PauseEndsARunWithNothingToDownloadPausedToo) {
  publish({}, {});
  control_->pause.notify_one();
  auto result = run();
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<UpdateError::Paused>());
  EXPECT_EQ(load_state(game_).manifest_version, "");
}

// A job that throws ends the run with an Io error of the step that ran it, and the run ends as
// any failed run does: busy cleared, the result posted.
TEST_F(UpdateRun, AThrowingJobIsAnIoErrorOfItsStepAndEndsTheRun) {
  const struct {
    const char* name;
    // Which job throws, counted from 1. The three files take one check job each, so jobs 1 to 3
    // are the checks and job 4 is the first after them; its error names the game folder instead of
    // a file.
    int throwing;
    fs::path path;
  } cases[] = {
      {"check of the first file", 1, local_path(GAME[0].path, game_)},
      {"check of the last file", 3, local_path(GAME[2].path, game_)},
      {"first step of the first download", 4, game_},
  };
  for (const auto& c : cases) {
    // Clears what the case before left, so that each case starts from an empty folder and the job
    // numbers above hold.
    fs::remove_all(game_);
    server_.add(reply(200, manifest_body(GAME)));  // the run ends before any download request
    ThrowingExecutor throwing(c.throwing);
    RunInputs in = inputs(UpdateMode::Normal);
    in.blocking = &throwing;
    clear();
    run_update(in, std::stop_token{});
    ASSERT_EQ(results_.size(), 1u) << c.name;
    EXPECT_FALSE(busy_when_posted_) << c.name;
    ASSERT_FALSE(results_[0].has_value()) << c.name;
    const auto* io = results_[0].error().get_if<UpdateError::Io>();
    ASSERT_NE(io, nullptr) << c.name << ": " << debug_update_error(results_[0].error());
    EXPECT_EQ(io->path, c.path) << c.name;
    // The thrown exception's own text does not reach the result; the source is the generic
    // io_error.
    EXPECT_EQ(io->source, std::make_error_code(std::errc::io_error)) << c.name;
  }
}

TEST_F(UpdateRun, FileToDownloadLosesItsRecordAtTheFirstWrite) {
  publish(GAME, GAME);
  ASSERT_TRUE(run().has_value());
  // "changed!" is 8 bytes long like the original, so the size does not give it away; the newer
  // last-write time is what makes the record stale.
  write_game_file({"Vyre.exe", "changed!"});
  server_.add(reply(200, manifest_body(GAME)));
  server_.add(reply(404));  // the download fails: the second write keeps the first's records
  auto result = run();
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<UpdateError::HttpStatus>());
  const LocalState state = load_state(game_);
  EXPECT_EQ(state.files.count("Vyre.exe"), 0u);
  // The other two files keep their records: only the file about to be fetched loses its own, so a
  // run that ends here cannot leave a record for content that is not on disk.
  EXPECT_EQ(state.files.size(), 2u);
  EXPECT_EQ(state.manifest_version, "2.0");  // from the first run
}

TEST_F(UpdateRun, FailedSecondWriteReplacesThePause) {
  // Three of the eight promised bytes arrive and then nothing, which holds the run in the download
  // until the pause ends it.
  test::ScriptedReply stalled = test::reply_with_length(200, "the", 8);
  stalled.stall = true;
  server_.add(reply(200, manifest_body(GAME)));
  server_.add(stalled);
  // Once downloading, after the first write: block the second, then pause.
  on_event_ = [this](const UpdateEvent& event) {
    if (!std::holds_alternative<UpdateEvent::Downloading>(event.value)) return;
    std::error_code ignored;
    // A folder under the temporary file's name makes the next state write fail. create_directory
    // returns true only when it makes the folder, so later Downloading events do not signal a
    // second pause.
    if (fs::create_directory(game_ / ".launcher-state.json.tmp", ignored)) {
      control_->pause.notify_one();
    }
  };
  auto result = run();
  ASSERT_FALSE(result.has_value());
  const auto* io = result.error().get_if<UpdateError::Io>();
  // The pause alone would give Paused; an Io error here shows that the failed write takes its
  // place.
  ASSERT_NE(io, nullptr) << debug_update_error(result.error());
  EXPECT_EQ(load_state(game_).files.size(), 0u);  // as the first write left it
}

TEST_F(UpdateRun, RefusedManifestsLeaveTheStateFileUntouched) {
  const auto entry = [](std::string path) {
    // The hash has a valid form, so in the first two cases the clash of paths is the only thing to
    // refuse.
    return nlohmann::json{{"path", path}, {"hash", std::string(64, 'a')}, {"size", 1}};
  };
  const struct {
    const char* name;
    std::string body;
    std::string error;
  } cases[] = {
      {"case only",
       nlohmann::json{{"version", "1"}, {"files", {entry("A.pak"), entry("a.pak")}}}.dump(),
       "invalid manifest: duplicate path a.pak"},
      {"final sigma",
       nlohmann::json{
           {"version", "1"},
           {"files",
            {entry("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"), entry("\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82")}}}
           .dump(),
       "invalid manifest: duplicate path \xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},
      {"not a document", "{", ""},
  };
  for (const auto& c : cases) {
    server_.add(reply(200, c.body));
    auto result = run();
    ASSERT_FALSE(result.has_value()) << c.name;
    EXPECT_TRUE(result.error().is<UpdateError::Manifest>()) << c.name;
    if (!c.error.empty()) {
      EXPECT_EQ(display_update_error(result.error()), c.error) << c.name;
    }
    // The folder is not cleared between cases, so a state file written by an earlier case would
    // show up here as well.
    EXPECT_FALSE(state_file_exists(game_)) << c.name;
  }
}

TEST_F(UpdateRun, UnparsableManifestAddressIsTheRunsError) {
  RunInputs in = inputs(UpdateMode::Normal);
  // The address is a callable that the run itself calls, so a bad one shows up as the run's result
  // and not when the inputs are built.
  in.manifest_url = [] { return std::string("not a url"); };
  run_update(in, std::stop_token{});
  ASSERT_EQ(results_.size(), 1u);
  const auto* error = results_[0].error().get_if<UpdateError::Manifest>();
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->text.starts_with("manifest URL: ")) << error->text;
  EXPECT_FALSE(busy_->load());
  EXPECT_TRUE(server_.requests().empty());
}

// Runs the jobs on the runtime, the first one only once stop is requested.
class FirstJobHeldUntilStop final : public BlockingExecutor {
 public:
  explicit FirstJobHeldUntilStop(Runtime& runtime) : runtime_(runtime) {}
  JobOutcome execute(std::stop_token stop, std::function<void()> job) override {
    // exchange returns the old value: false on the first call, which makes `first` true, and true
    // on each later one. It is read here, on the calling thread, and copied into the job.
    const bool first = !std::exchange(seen_first_, true);
    return runtime_.execute(stop, [&, first] {
      if (first) {
        // Tells the test that the job is running before it blocks. A promise can be set only once,
        // which the test of `first` ensures. The hour is just a ceiling, as the stop request ends
        // the sleep.
        started.set_value();
        (void)sleep_unless_stopped(stop, std::chrono::hours{1});
      }
      job();
      // Counted after job() returns, so the number is of jobs that ran to their end.
      ++jobs_done;
    });
  }

  std::promise<void> started;
  // Atomic because the job's thread writes it while the test's thread reads it.
  std::atomic<int> jobs_done{0};

 private:
  Runtime& runtime_;
  bool seen_first_ = false;  // the run's thread only
};

// A shutdown while the only file's check runs: the check ends, and the run
// is dropped right after it, so no state file is written and nothing is posted.
TEST_F(UpdateRun, ShutdownMidCheckLetsTheCheckEndAndWritesNothing) {
  publish({GAME[0]}, {});
  write_game_file(GAME[0]);
  auto runtime = *make_runtime(1, 1);
  FirstJobHeldUntilStop held(*runtime);
  RunInputs in = inputs(UpdateMode::Normal);
  in.blocking = &held;
  // The run gets its own copy of `in`, but that copy still points at `held`, which therefore has
  // to live until shutdown() has returned.
  runtime->spawn([in](std::stop_token stop) { run_update(in, stop); });
  // Without this wait the shutdown could come before the check has begun, and the test would prove
  // nothing about a check under way.
  held.started.get_future().wait();
  runtime->shutdown();

  EXPECT_EQ(held.jobs_done, 1);
  EXPECT_TRUE(results_.empty());
  // Still set, since the run was dropped before the ending that clears it and posts the result.
  EXPECT_TRUE(busy_->load());
  EXPECT_FALSE(state_file_exists(game_));
  // The last progress stays at 0 of 1: the check finished, but the run did not go on to report it.
  EXPECT_EQ(checking_events().back(), checking_files(0, 1));
}

// A shutdown while a file downloads: the run is dropped there. The downloaded file's record is
// missing from the state file (no second write), the partial file keeps its bytes and nothing
// is posted.
TEST_F(UpdateRun, ShutdownMidDownloadDropsTheRunAndKeepsThePartialFile) {
  const std::vector<GameFile> files = {GAME[0], {"big.pak", "first half|second half"}};
  write_game_file({"big.pak.part", "first half|"});
  server_.add(reply(200, manifest_body(files)));
  server_.add(reply(200, GAME[0].content));
  test::ScriptedReply stalled =
      test::reply_with_length(206, "sec", 12, {{"Content-Range", "bytes 11-22/23"}});
  stalled.stall = true;
  server_.add(stalled);

  auto runtime = *make_runtime(1, 1);
  RunInputs in = inputs(UpdateMode::Normal);
  in.blocking = runtime.get();
  runtime->spawn([in](std::stop_token stop) { run_update(in, stop); });
  // The manifest, Vyre.exe and big.pak: files are fetched in order, so the third request means
  // that the first file is complete.
  server_.wait_for_requests(3);
  runtime->shutdown();

  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(busy_->load());
  EXPECT_EQ(game_file("Vyre.exe"), GAME[0].content);
  // Only the beginning is compared, as bytes received before the shutdown may follow it.
  EXPECT_TRUE(game_file("big.pak.part").starts_with("first half|"));
  const LocalState state = load_state(game_);
  // The one state write came before the downloads, when neither file was there to be recorded.
  EXPECT_TRUE(state.files.empty());
  EXPECT_EQ(state.manifest_version, "");
}

}  // namespace
}  // namespace launcher
