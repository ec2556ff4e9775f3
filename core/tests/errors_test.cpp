#include <gtest/gtest.h>

#include "core/errors/launch_error.h"
#include "core/errors/update_error.h"
#include "core/tests/not_text_path.h"

namespace launcher {
namespace {

TEST(UpdateErrorDisplay, EachVariantHasItsText) {
  const auto no_file = std::make_error_code(std::errc::no_such_file_or_directory);
  const struct {
    UpdateError error;
    std::string text;
  } cases[] = {
      {UpdateError::Http{{7, "Could not connect"}}, "network error: Could not connect"},
      {UpdateError::HttpStatus{"https://example.com/a", 404}, "HTTP 404 for https://example.com/a"},
      {UpdateError::Io{"game/a.pak", no_file}, "game/a.pak: " + no_file.message()},
      {UpdateError::Manifest{"bad"}, "invalid manifest: bad"},
      {UpdateError::HashMismatch{"data/a.pak"},
       "data/a.pak: downloaded file does not match the manifest hash"},
      {UpdateError::SizeMismatch{"a.pak", 10, 12}, "a.pak: expected 10 bytes, got 12"},
      {UpdateError::Paused{}, "paused"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_update_error(c.error), c.text);
}

TEST(UpdateErrorDisplay, PathThatIsNotTextIsReplaced) {
  const UpdateError error = UpdateError::Io{not_text_path(), std::error_code{}};
  const std::string text = display_update_error(error);
  EXPECT_EQ(text.substr(0, 13), "bad\xEF\xBF\xBD\xEF\xBF\xBDname") << text;
}

TEST(UpdateErrorSource, OnlyHttpAndIoHaveACause) {
  const auto denied = std::make_error_code(std::errc::permission_denied);
  EXPECT_TRUE(update_error_source(UpdateError::Http{{6, "x"}}).has_value());
  const auto io = update_error_cause(UpdateError::Io{"p", denied});
  ASSERT_TRUE(io.has_value());
  EXPECT_EQ(std::get<std::error_code>(*io), denied);
  EXPECT_FALSE(update_error_source(UpdateError::Manifest{"m"}).has_value());
  EXPECT_FALSE(update_error_source(UpdateError::SizeMismatch{"p", 1, 2}).has_value());
  EXPECT_FALSE(update_error_cause(UpdateError::Paused{}).has_value());
}

TEST(UpdateErrorDebug, NamesTheVariantAndItsFields) {
  EXPECT_EQ(debug_update_error(UpdateError::HttpStatus{"u", 500}),
            "HttpStatus { url: \"u\", status: 500 }");
  EXPECT_EQ(debug_update_error(UpdateError::SizeMismatch{"p", 1, 2}),
            "SizeMismatch { path: \"p\", expected: 1, actual: 2 }");
  EXPECT_EQ(debug_update_error(UpdateError::Manifest{"m"}), "Manifest(\"m\")");
  // One line of text whatever the fields hold.
  EXPECT_EQ(debug_update_error(UpdateError::Manifest{"a\\\"\tb\n\x01\xFF"}),
            R"(Manifest("a\\\"\tb\n\u{1}\u{fffd}"))");
  EXPECT_EQ(debug_update_error(UpdateError::Paused{}), "Paused");
}

TEST(LaunchErrorDisplay, EachVariantHasItsText) {
  const auto denied = std::make_error_code(std::errc::permission_denied);
  const struct {
    LaunchError error;
    std::string text;
  } cases[] = {
      {LaunchError::NotFound{"game/Vyre.exe"}, "game/Vyre.exe not found"},
      {LaunchError::WineMissing{}, "wine is not installed"},
      {LaunchError::Spawn{denied}, "could not start the game: " + denied.message()},
      {LaunchError::QuitEarly{0}, "the game quit right after starting (exit code: 0)"},
      {LaunchError::QuitEarly{1}, "the game quit right after starting (exit code: 1)"},
      {LaunchError::QuitEarly{0x7fffffff},
       "the game quit right after starting (exit code: 2147483647)"},
      {LaunchError::QuitEarly{0xC0000005},
       "the game quit right after starting (exit code: 0xc0000005)"},
      {LaunchError::QuitEarly{0x80000000},
       "the game quit right after starting (exit code: 0x80000000)"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_launch_error(c.error), c.text);
}

}  // namespace
}  // namespace launcher
