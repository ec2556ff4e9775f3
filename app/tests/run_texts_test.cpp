/*
 * Checks the texts and the fraction shown while a run makes progress, by comparing the results of
 * plain functions with exact values, mostly at the edges where the rounding or the unit changes.
 */
#include "app/run_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace launcher {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

TEST(RunTexts, TimeLeft) {
  struct Case {
    nanoseconds eta;
    const char* text;
  };
  // Times round up: to steps of 5 s, then to whole minutes. 3540 s is 59 min, and 1 ns more makes
  // 60, shown as 1 h 0 min. The largest value shows that rounding up must not overflow.
  const Case cases[] = {
      {0s, "~5 s"},
      {1ns, "~5 s"},
      {5s, "~5 s"},
      {5s + 1ns, "~10 s"},
      {10s, "~10 s"},
      {50s + 1ns, "~55 s"},
      {55s, "~55 s"},
      {55500ms, "~1 min"},  // not "~60 s"
      {59s, "~1 min"},
      {60s, "~1 min"},
      {60s + 1ns, "~2 min"},
      {120s, "~2 min"},
      {3480s + 1ns, "~59 min"},
      {3540s, "~59 min"},
      {3540s + 1ns, "~1 h 0 min"},
      {3600s, "~1 h 0 min"},
      {7200s + 1ns, "~2 h 1 min"},
      {7260s, "~2 h 1 min"},
      {-3s, "~5 s"},
      {nanoseconds::max(), "~2562047 h 48 min"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_eta(c.eta), c.text) << c.eta.count();
}

TEST(RunTexts, DetailLine) {
  Progress p;
  p.speed = 0;
  p.eta = 40s;
  EXPECT_EQ(detail_text(p), "");
  p.speed = -1;
  EXPECT_EQ(detail_text(p), "");
  // Every ordered comparison with NaN is false, so a test for speed <= 0 alone would let it
  // through.
  p.speed = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(detail_text(p), "");
  p.speed = 4.2 * 1024 * 1024;
  EXPECT_EQ(detail_text(p), "4.2 MB/s  \u00b7  ~40 s");
  p.eta.reset();
  EXPECT_EQ(detail_text(p), "4.2 MB/s");
}

TEST(RunTexts, FractionAndFileName) {
  // A total of 0 counts as complete, which avoids a division by zero.
  EXPECT_EQ(progress_fraction(0, 0), 1.0f);
  EXPECT_EQ(progress_fraction(5, 0), 1.0f);
  EXPECT_EQ(progress_fraction(1, 4), 0.25f);
  EXPECT_EQ(progress_fraction(3, 3), 1.0f);
  EXPECT_EQ(progress_fraction(1, 3), 1.0f / 3.0f);
  EXPECT_EQ(file_name_part("data/maps/a.pak"), "a.pak");
  EXPECT_EQ(file_name_part("a.pak"), "a.pak");
  EXPECT_EQ(file_name_part("dir/"), "");
}

}  // namespace
}  // namespace launcher
