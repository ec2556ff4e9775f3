// A whole run against nginx that resumes a cut-off download; also in the Windows build, where
// nginx runs on Linux beside the program under Wine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/records/state_file.h"
#include "core/tests/support/nginx_game_fixture.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using UpdateRunNginx = test::NginxGameFixture;

// The partial file of a cut-off run holds the file's true beginning, while the server's copy
// has another beginning: only a download that resumes after the partial file's bytes can end
// with the listed hash. The other files, with spaces and Polish letters in their names, arrive
// whole, and the state file records them all.
TEST_F(UpdateRunNginx, CutOffDownloadResumesFromThePartialFile) {
  const std::size_t kept = 1024 * 1024 + 7;
  const std::string& whole = game[3].content;
  www_.write(local_path(game[3].path, "patches/files"),
             test::random_bytes(kept, 9) + whole.substr(kept));
  write_game_file({game[3].path + ".part", whole.substr(0, kept)});
  auto result = run();
  ASSERT_TRUE(result.has_value()) << debug_update_error(result.error());
  for (const auto& f : game) EXPECT_EQ(game_file(f.path), f.content) << f.path;
  EXPECT_FALSE(fs::exists(local_path(game[3].path + ".part", game_)));
  EXPECT_EQ(load_state(game_).files.size(), game.size());
}

}  // namespace
}  // namespace launcher
