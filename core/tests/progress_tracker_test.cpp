#include "core/progress/progress_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace launcher {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

TEST(FormatSize, UnitsStepsAndRounding) {
  const struct {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},
      {1023, "1023 B"},
      {1024, "1.0 KB"},
      {1280, "1.2 KB"},  // exactly 1.25: the tie goes to the even digit
      {1792, "1.8 KB"},  // exactly 1.75
      {1331, "1.3 KB"},
      {1'048'575, "1024.0 KB"},
      {1'048'576, "1.0 MB"},
      {1'073'741'824, "1.0 GB"},
      {1'099'511'627'776, "1.0 TB"},
      {1'125'899'906'842'624, "1024.0 TB"},  // no unit beyond TB
      {std::numeric_limits<std::uint64_t>::max(), "16777216.0 TB"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_size(c.bytes), c.text) << c.bytes;
}

TEST(FormatSpeed, WholeBytesPerSecond) {
  const struct {
    double speed;
    const char* text;
  } cases[] = {
      {4'404'019.2, "4.2 MB/s"},
      {0.9, "0 B/s"},
      {1023.99, "1023 B/s"},
      {1024, "1.0 KB/s"},
      {-5, "0 B/s"},
      {std::nan(""), "0 B/s"},
      {-std::numeric_limits<double>::infinity(), "0 B/s"},
      {18446744073709551616.0, "16777216.0 TB/s"},
      {std::numeric_limits<double>::infinity(), "16777216.0 TB/s"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_speed(c.speed), c.text) << c.speed;
}

// A tracker on a clock that moves only when the test says so, with every report kept.
class Tracker : public ::testing::Test {
 protected:
  explicit Tracker(std::uint64_t files_total = 2, std::uint64_t bytes_total = 10'000)
      : tracker_(std::make_shared<const UpdateEventSink>([this](UpdateEvent event) {
                   reports_.push_back(std::get<UpdateEvent::Downloading>(event.value).progress);
                 }),
                 files_total, bytes_total, [this] { return now_; }) {}

  // Moves the clock, sets the received counter and reports; gives the report if one came.
  std::optional<Progress> emit_at(nanoseconds elapsed, std::uint64_t received,
                                  bool forced = false) {
    now_ = start_ + elapsed;
    tracker_.bytes_received = received;
    const auto before = reports_.size();
    tracker_.emit_progress(forced);
    if (reports_.size() == before) return std::nullopt;
    return reports_.back();
  }

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::time_point{} + 1h;
  std::chrono::steady_clock::time_point now_ = start_;
  std::vector<Progress> reports_;
  ProgressTracker tracker_;
};

TEST_F(Tracker, ThrottlesUnforcedReports) {
  const struct {
    nanoseconds at;
    bool forced;
    bool reported;
  } steps[] = {
      {0ms, false, true},     // the first report always passes
      {99ms, false, false},   // too soon after it
      {100ms, false, true},   // 100 ms is enough
      {150ms, true, true},    // forced ones always pass
      {249ms, false, false},  // ... and restart the interval
      {250ms, false, true},  {251ms, true, true},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(emit_at(s.at, 0, s.forced).has_value(), s.reported) << s.at.count();
  }
}

TEST_F(Tracker, SpeedAndTimeLeft) {
  tracker_.bytes_done = 4'000;
  // One sample, then a span below half a second: no speed yet.
  auto p = emit_at(0ms, 0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->speed, 0);
  EXPECT_FALSE(p->eta);
  p = emit_at(499ms, 499, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->speed, 0);
  EXPECT_FALSE(p->eta);

  // Half a second yields a speed over the whole span of samples.
  p = emit_at(500ms, 500, true);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->speed, 1000);
  ASSERT_TRUE(p->eta);
  EXPECT_EQ(*p->eta, 6s);  // 6000 bytes left at 1000 B/s
  EXPECT_EQ(p->bytes_done, 4'000u);
  EXPECT_EQ(p->bytes_total, 10'000u);
}

TEST_F(Tracker, SamplesOlderThanTheWindowAreDropped) {
  ASSERT_TRUE(emit_at(0s, 0));      // 6 s old below: dropped
  ASSERT_TRUE(emit_at(1s, 9'000));  // exactly 5 s old: not older than the window, kept
  ASSERT_TRUE(emit_at(2s, 9'500));
  const auto p = emit_at(6s, 10'000);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->speed, 200);  // 1000 bytes over the 5 s since the sample at 1 s
}

TEST_F(Tracker, AfterAStallTheNewestTwoSamplesStillGiveASpeed) {
  ASSERT_TRUE(emit_at(0s, 0));
  ASSERT_TRUE(emit_at(1s, 1'000));
  // Nothing arrived for a long time: the window holds only these two, and no speed.
  auto p = emit_at(30s, 1'000);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->speed, 0);
  EXPECT_FALSE(p->eta);
  // Bytes again: the two newest samples, 29 s apart, are averaged.
  p = emit_at(59s, 3'900);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->speed, 100);
  ASSERT_TRUE(p->eta);
  EXPECT_EQ(*p->eta, 100s);  // 10000 bytes to go, nothing counted as done
}

TEST_F(Tracker, DoneAboveTotalIsReportedAsTotal) {
  tracker_.bytes_done = 12'000;
  ASSERT_TRUE(emit_at(0s, 0));
  const auto p = emit_at(1s, 2'000);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bytes_done, 10'000u);
  EXPECT_EQ(p->eta, nanoseconds{0});
}

TEST_F(Tracker, FailedTryTakenBackKeepsTheReceivedBytes) {
  tracker_.file_started("a.pak");
  // A try that reused 300 bytes and received 700, then failed: it takes back all it added.
  tracker_.bytes_done += 300;
  tracker_.bytes_done += 700;
  tracker_.bytes_done -= 1'000;
  const auto p = emit_at(1s, 700);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bytes_done, 0u);
  EXPECT_DOUBLE_EQ(p->speed, 700);      // the network did deliver them
  EXPECT_EQ(p->current_file, "a.pak");  // a failed download is not finished
  EXPECT_EQ(p->file_number, 1u);
}

TEST_F(Tracker, FilesStartAndFinishWithForcedReports) {
  const auto last = [this] { return reports_.back(); };
  tracker_.file_started("a.pak");
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_EQ(last().current_file, "a.pak");
  EXPECT_EQ(last().file_number, 1u);
  EXPECT_EQ(last().files_total, 2u);

  tracker_.file_started("b.pak");  // the oldest active download stays current
  EXPECT_EQ(last().current_file, "a.pak");

  tracker_.file_finished("a.pak");
  EXPECT_EQ(last().current_file, "b.pak");
  EXPECT_EQ(last().file_number, 2u);

  tracker_.file_finished("b.pak");
  EXPECT_EQ(reports_.size(), 4u);  // none of them throttled, all at the same instant
  EXPECT_EQ(last().current_file, "");
  EXPECT_EQ(last().file_number, 2u);  // not files_total + 1
  EXPECT_EQ(tracker_.files_done(), 2u);
}

TEST(ProgressTrackerSink, TrackerKeepsTheSinkAlive) {
  int calls = 0;
  auto sink = std::make_shared<const UpdateEventSink>([&calls](UpdateEvent) { ++calls; });
  ProgressTracker tracker(sink, 1, 1);
  sink.reset();  // the tracker keeps it alive
  tracker.file_started("x");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace launcher
