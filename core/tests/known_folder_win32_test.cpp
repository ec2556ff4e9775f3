#include <gtest/gtest.h>

#include "core/platform/platform.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// The real shell call; Wine's prefix has both folders, as every Windows profile does.
TEST(KnownFolder, BothFoldersComeFromTheShell) {
  const struct {
    KnownFolder folder;
    fs::path ends_with;
  } cases[] = {
      {KnownFolder::RoamingAppData, fs::path("AppData") / "Roaming"},
      {KnownFolder::Desktop, "Desktop"},
  };
  for (const auto& c : cases) {
    auto folder = known_folder(c.folder);
    ASSERT_TRUE(folder.has_value()) << folder.error().message();
    EXPECT_TRUE(folder->is_absolute()) << *folder;
    EXPECT_TRUE(fs::is_directory(*folder)) << *folder;
    const auto tail = folder->parent_path().filename() / folder->filename();
    EXPECT_TRUE(folder->filename() == c.ends_with || tail == c.ends_with) << *folder;
  }
}

}  // namespace
}  // namespace launcher::platform
