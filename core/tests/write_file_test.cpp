/*
 * Checks how platform::WriteFile opens, writes and closes real files in a temporary folder. What
 * was written is read back through a separate stream, so the result does not rest on the class
 * under test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/platform/platform.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

using platform::WriteFile;

// The span points into the caller's text, which must outlive it; the literals passed here do.
std::span<const std::byte> bytes_of(std::string_view text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(WriteFile, TruncatesOrAppendsAndCreatesWhenMissing) {
  TempDir dir;
  const auto path = dir.path() / "file.part";
  // Truncate comes last but either order leaves "abc" in the file, which the appending part below
  // starts from.
  for (auto mode : {WriteFile::Mode::Append, WriteFile::Mode::Truncate}) {
    std::filesystem::remove(path);
    auto file = WriteFile::open(path, mode);
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(file->write(bytes_of("abc")).has_value());
    ASSERT_TRUE(file->close().has_value());
    EXPECT_EQ(contents(path), "abc");
  }

  auto appended = WriteFile::open(path, WriteFile::Mode::Append);
  ASSERT_TRUE(appended.has_value());
  ASSERT_TRUE(appended->write(bytes_of("de")).has_value());
  // A second write goes on where the first ended: "abc" grows to "abcde" and then "abcdef".
  ASSERT_TRUE(appended->write(bytes_of("f")).has_value());
  // Others may read it while it is open.
  EXPECT_TRUE(platform::ReadFile::open(path).has_value());
  ASSERT_TRUE(appended->close().has_value());
  EXPECT_EQ(contents(path), "abcdef");

  auto truncated = WriteFile::open(path, WriteFile::Mode::Truncate);
  ASSERT_TRUE(truncated.has_value());
  // Read before any write or close, so it is the opening itself that empties the file.
  EXPECT_EQ(contents(path), "");
}

TEST(WriteFile, AMissingFolderIsNotFound) {
  TempDir dir;
  auto file = WriteFile::open(dir.path() / "missing" / "file.part", WriteFile::Mode::Append);
  ASSERT_FALSE(file.has_value());
  EXPECT_EQ(file.error(), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace launcher
