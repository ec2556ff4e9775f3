/*
 * Checks when the executable that an install was started from is deleted, and how often a failing
 * removal is tried again. Each test passes two paths and the steps of a FakeSteps object, which
 * counts the removals and records the sleeps, so no test really waits. A false result from
 * delete_original_launcher means that there is no error to report, also when the file was kept.
 */
#include "app/original_launcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Steps that record the sleeps and fail the first `failures` removals with `error`.
struct FakeSteps {
  // With 5 here, removals 1 to 5 return the error and the sixth deletes the file.
  int failures = 0;
  std::error_code error = std::make_error_code(std::errc::device_or_resource_busy);
  int removals = 0;
  std::vector<std::chrono::milliseconds> sleeps;

  // The returned steps hold this, so the FakeSteps object must outlive the call they are passed
  // to.
  CleanupSteps steps() {
    return {
        .remove = [this](const fs::path& path) -> std::error_code {
          ++removals;
          if (removals <= failures) return error;
          fs::remove(path);
          return {};
        },
        .sleep = [this](std::chrono::milliseconds d) { sleeps.push_back(d); },
    };
  }
};

// An original and a running copy of the same size.
class OriginalLauncher : public testing::Test {
 protected:
  TempDir dir;
  // Both files have 5 bytes but different contents, so the tests show that size decides and equal
  // bytes are not required.
  const fs::path original = dir.write("old/launcher", "12345");
  const fs::path running = dir.write("game/launcher", "abcde");
};

TEST_F(OriginalLauncher, DeletesAnOriginalOfTheSameSize) {
  FakeSteps fake;
  EXPECT_FALSE(delete_original_launcher(original, running, fake.steps()));
  EXPECT_FALSE(fs::exists(original));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fake.sleeps.empty());
}

TEST_F(OriginalLauncher, KeepsTheRunningExecutableAndFilesOfAnotherSize) {
  // Overwrites the original with 6 bytes, one more than the running copy has.
  const auto other = dir.write("old/launcher", "123456");
  FakeSteps fake;
  EXPECT_FALSE(delete_original_launcher(running, running, fake.steps()));
  EXPECT_FALSE(delete_original_launcher(other, running, fake.steps()));
  EXPECT_FALSE(delete_original_launcher(dir.path() / "missing", running, fake.steps()));
  // None of the three calls may even try a removal: same file, other size, missing file.
  EXPECT_EQ(fake.removals, 0);
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(OriginalLauncher, KeepsTheRunningExecutableThroughALink) {
  std::error_code ec;
  fs::create_symlink(running, dir.path() / "alias", ec);
  // Windows gives the right to make one to administrators and in developer mode only.
  if (ec) GTEST_SKIP() << "no right to make a symbolic link here: " << ec.message();
  FakeSteps fake;
  // Seen through the link, the size matches, so comparing sizes or path texts would not protect
  // the running file.
  EXPECT_FALSE(delete_original_launcher(dir.path() / "alias", running, fake.steps()));
  EXPECT_EQ(fake.removals, 0);
  EXPECT_TRUE(fs::exists(running));
}

TEST_F(OriginalLauncher, RetriesALockedFileUntilItGoes) {
  FakeSteps fake;
  fake.failures = 5;
  EXPECT_FALSE(delete_original_launcher(original, running, fake.steps()));
  EXPECT_EQ(fake.removals, 6);
  // Six tries have five pauses between them, each of the same length.
  EXPECT_EQ(fake.sleeps, std::vector<std::chrono::milliseconds>(5, CLEANUP_RETRY_INTERVAL));
  EXPECT_FALSE(fs::exists(original));
}

TEST_F(OriginalLauncher, GivesUpAfterTwentyTriesWithTheLastError) {
  FakeSteps fake;
  fake.failures = 100;
  const auto error = delete_original_launcher(original, running, fake.steps());
  ASSERT_TRUE(error);
  EXPECT_EQ(fake.removals, CLEANUP_ATTEMPTS);
  // One fewer than the tries: there is no pause after the last one, since nothing follows it.
  EXPECT_EQ(fake.sleeps.size(), 19u);
  EXPECT_EQ(display_update_error(*error), original.string() + ": " + fake.error.message());
}

TEST_F(OriginalLauncher, NotFoundDuringTheTriesCountsAsDone) {
  FakeSteps fake;
  fake.failures = 100;
  fake.error = std::make_error_code(std::errc::no_such_file_or_directory);
  EXPECT_FALSE(delete_original_launcher(original, running, fake.steps()));
  // A file that is already gone ends the tries at once, without an error.
  EXPECT_EQ(fake.removals, 1);
}

}  // namespace
}  // namespace launcher
