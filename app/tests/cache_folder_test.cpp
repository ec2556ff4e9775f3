/*
 * Runs clear_cache_folder on real temporary folders and checks what it deletes, what it must leave
 * alone and how it reports failure. A failure is expected as UpdateError::Io with the cache
 * folder's path and the system's error code.
 */
#include "app/cache_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

TEST(CacheFolder, LabelNamesTheCacheFolder) {
  EXPECT_EQ(cache_label(), "Cache/");
}

TEST(CacheFolder, DeletesTheTreeAndRemovesLinksAsLinks) {
  TempDir game;
  TempDir outside;
  const auto kept = outside.write("keep/me.txt", "x");
  game.write("Cache/a.bin", "1");
  game.write("Cache/deep/er/b.bin", "2");
  fs::create_directory_symlink(outside.path() / "keep", game.path() / "Cache" / "deep" / "link");
  // Both links lead to data outside the game folder; a deletion that followed either would take
  // keep/me.txt with it.
  fs::create_symlink(kept, game.path() / "Cache" / "file-link");
  game.write("Other/c.bin", "3");

  ASSERT_TRUE(clear_cache_folder(game.path()));

  // symlink_status does not follow links, so even a dangling link named Cache would be found here.
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.path() / "Cache")));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::exists(game.path() / "Other" / "c.bin"));
}

TEST(CacheFolder, MissingFolderCountsAsCleared) {
  TempDir game;
  EXPECT_TRUE(clear_cache_folder(game.path()));
  EXPECT_TRUE(clear_cache_folder(game.path() / "no-such-game"));
}

TEST(CacheFolder, FileNamedCacheStaysAndFails) {
  TempDir game;
  game.write("Cache", "not a folder");
  const auto result = clear_cache_folder(game.path());
  ASSERT_FALSE(result);
  const auto* io = result.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->path, game.path() / "Cache");
  EXPECT_EQ(io->source, std::errc::not_a_directory);
  EXPECT_TRUE(fs::is_regular_file(game.path() / "Cache"));
}

TEST(CacheFolder, UndeletableEntryFailsAndKeepsWhatWasDeleted) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may delete anything";
  TempDir game;
  game.write("Cache/locked/inside.bin", "1");
  ::chmod((game.path() / "Cache" / "locked").c_str(), 0555);
  // Mode 0555 lets the folder be listed but not changed, so inside.bin cannot be unlinked; the
  // mode is restored before the checks, which may leave the test early.
  const auto result = clear_cache_folder(game.path());
  ::chmod((game.path() / "Cache" / "locked").c_str(), 0755);
  ASSERT_FALSE(result);
  const auto* io = result.error().get_if<UpdateError::Io>();
  ASSERT_NE(io, nullptr);
  // The error names the cache folder as a whole, not the entry that refused.
  EXPECT_EQ(io->path, game.path() / "Cache");
  EXPECT_EQ(io->source, std::errc::permission_denied);
}

}  // namespace
}  // namespace launcher
