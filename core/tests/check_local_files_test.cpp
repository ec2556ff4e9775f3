#include "core/update/check_local_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors/update_error.h"
#include "core/platform/platform.h"
#include "core/records/file_record.h"
#include "core/tests/support/net_test_support.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

using test::sha256_of;

// The state's records as the checks leave them: kept, replaced, added, removed, and those of
// paths that are not listed untouched; a path listed twice is looked up again after its change.
TEST(CheckLocalFiles, UpdatesTheRecordsOfTheListedPathsOnly) {
  TempDir dir;
  dir.write("kept.pak", "kept");
  dir.write("sub/new.pak", "new");
  dir.write("stale.pak", "stale");
  const ManifestFile kept{"kept.pak", sha256_of("kept"), 4};
  const ManifestFile added{"sub/new.pak", sha256_of("new"), 3};
  const ManifestFile stale{"stale.pak", sha256_of("stale"), 5};
  const ManifestFile gone{"gone.pak", sha256_of("gone"), 4};
  const Manifest manifest{"2", "", "", {gone, kept, added, stale, gone, added}};

  // The record of kept.pak matches its size, time and hash; that of stale.pak an older time.
  const auto kept_time = platform::file_metadata(dir.path() / "kept.pak")->modified;
  const FileRecord kept_record{4, kept_time, kept.hash};
  LocalState state{"1",
                   {{"gone.pak", {4, 1, gone.hash}},
                    {"kept.pak", kept_record},
                    {"stale.pak", {5, 1, stale.hash}},
                    {"unlisted.pak", {7, 8, "ab"}}}};
  std::vector<UpdateEvent> events;
  InlineExecutor blocking;
  auto checked =
      check_local_files(manifest, state, dir.path(), UpdateMode::Normal,
                        [&](UpdateEvent event) { events.push_back(event); }, blocking, {});

  ASSERT_FALSE(is_stopped(checked));
  const auto& pending = std::get<0>(checked);
  ASSERT_TRUE(pending) << display_update_error(pending.error());
  EXPECT_EQ(*pending, (std::vector<ManifestFile>{gone, gone}));
  const auto fresh = [&](const char* path, const std::string& hash) {
    return file_record_from_metadata(hash, *platform::file_metadata(dir.path() / path));
  };
  EXPECT_EQ(state, (LocalState{"1",
                               {{"kept.pak", kept_record},
                                {"stale.pak", fresh("stale.pak", stale.hash)},
                                {"sub/new.pak", fresh("sub/new.pak", added.hash)},
                                {"unlisted.pak", {7, 8, "ab"}}}}));
  ASSERT_EQ(events.size(), manifest.files.size() + 1);
  EXPECT_EQ(events.back(), (UpdateEvent{UpdateEvent::CheckingFiles{6, 6}}));
}

}  // namespace
}  // namespace launcher
