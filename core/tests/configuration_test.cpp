/*
 * Checks the game folder and the manifest URL with their variables set, set but empty, and unset.
 * An empty value counts as set and comes back as it is. The defaults apply when the variable is
 * missing and, for the URL, also when its bytes are not UTF-8.
 */
#include "core/config/configuration.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/platform/platform.h"

namespace launcher {
namespace {

// Runs `body` with `name` set to `value` (unset with nullptr), then restores it.
template <class Body>
void with_env(const char* name, const char* value, Body body) {
  const char* old = ::getenv(name);
  // Copied before setenv, which may invalidate the pointer from getenv; nullopt remembers that the
  // variable was unset, so that the end removes it again instead of leaving it empty.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  value ? ::setenv(name, value, 1) : ::unsetenv(name);
  body();
  saved ? ::setenv(name, saved->c_str(), 1) : ::unsetenv(name);
}

TEST(Configuration, GameDirFromTheVariableOrTheExecutablesFolder) {
  with_env("LAUNCHER_GAME_DIR", "/games/x", [] { EXPECT_EQ(game_dir(), "/games/x"); });
  with_env("LAUNCHER_GAME_DIR", "", [] { EXPECT_EQ(game_dir(), ""); });
  with_env("LAUNCHER_GAME_DIR", "/g/\xff", [] { EXPECT_EQ(game_dir().native(), "/g/\xff"); });
  with_env("LAUNCHER_GAME_DIR", nullptr,
           [] { EXPECT_EQ(game_dir(), platform::running_executable_path()->parent_path()); });
}

TEST(Configuration, ManifestUrlFromTheVariableWhenItIsText) {
  with_env("LAUNCHER_MANIFEST_URL", "http://127.0.0.1:1/v.json",
           [] { EXPECT_EQ(manifest_url(), "http://127.0.0.1:1/v.json"); });
  with_env("LAUNCHER_MANIFEST_URL", "", [] { EXPECT_EQ(manifest_url(), ""); });
  with_env("LAUNCHER_MANIFEST_URL", "http://\xff",
           [] { EXPECT_EQ(manifest_url(), DEFAULT_MANIFEST_URL); });
  with_env("LAUNCHER_MANIFEST_URL", nullptr, [] {
    EXPECT_EQ(manifest_url(), DEFAULT_MANIFEST_URL);
    EXPECT_TRUE(manifest_url().ends_with("/patches/version.json"));
  });
}

}  // namespace
}  // namespace launcher
