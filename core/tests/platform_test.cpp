/*
 * The platform layer's handles, metadata, file reading and writing, and path text are checked here
 * on real temporary files. Expected values come from the standard library or from a second route
 * through the same layer, as when FolderFiles is compared with file_metadata. Errors are compared
 * with portable std::errc conditions, so the same checks serve each system.
 */
#include "core/platform/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/tests/not_text_path.h"
#include "core/tests/temp_dir.h"

namespace launcher::platform {
namespace {

namespace fs = std::filesystem;

// Collects the file through reads of at most `chunk` bytes until one gives zero, which marks the
// end. A short read is no end, so only the bytes reported by `got` are appended. A chunk of 0
// would make an empty buffer and must not be passed.
std::string read_all(const fs::path& path, std::size_t chunk) {
  auto file = ReadFile::open(path);
  EXPECT_TRUE(file) << path;
  if (!file) return {};
  std::string out;
  std::string buffer(chunk, '\0');
  for (;;) {
    auto got = file->read(std::as_writable_bytes(std::span(buffer)));
    EXPECT_TRUE(got);
    if (!got || *got == 0) return out;
    out.append(buffer, 0, *got);
  }
}

// Handles that note their closing, so that a lost or a second close shows.
struct NotedHandleTraits {
  using Value = int;
  // The list is static and so outlives a single test; whoever uses it clears it first.
  static std::vector<int>& closed() {
    static std::vector<int> handles;
    return handles;
  }
  static constexpr Value none() { return 0; }
  static bool valid(Value handle) { return handle != 0; }
  static bool close(Value handle) {
    closed().push_back(handle);
    return handle != 13;  // the system reports an error for this one
  }
};
using NotedHandle = UniqueHandle<NotedHandleTraits>;

TEST(UniqueHandle, ClosesEachHandleOnceWhetherMovedReplacedOrClosedEarly) {
  NotedHandleTraits::closed().clear();
  {
    NotedHandle one(1);
    NotedHandle moved(std::move(one));
    EXPECT_FALSE(one);
    EXPECT_EQ(moved.get(), 1);
    NotedHandle two(2);
    two = std::move(moved);  // 2 goes, 1 stays
    EXPECT_EQ(NotedHandleTraits::closed(), std::vector<int>{2});
    // A move onto itself must neither close the handle nor lose it: `two` still holds 1
    // afterwards.
    NotedHandle& same = two;
    two = std::move(same);
    EXPECT_EQ(two.get(), 1);
    NotedHandle failing(13);
    // close() passes on the failure but gives the handle up all the same, so the second call finds
    // nothing and 13 is noted once.
    EXPECT_FALSE(failing.close());
    EXPECT_TRUE(failing.close());  // nothing left to close
    NotedHandle released(4);
    EXPECT_EQ(released.release(), 4);
  }
  // 2 went when it was replaced, 13 at its explicit close, and 1 when `two` left the scope. 4 is
  // absent because release() handed it out unclosed, and the moved-from objects add nothing.
  EXPECT_EQ(NotedHandleTraits::closed(), (std::vector<int>{2, 13, 1}));
}

TEST(FileMetadata, FileFolderAndMissing) {
  TempDir dir;
  const auto file = dir.write("a.bin", "12345");
  // 2020-01-02 03:04:05 UTC, set through the standard library's own clock.
  const auto when = std::chrono::sys_seconds{std::chrono::seconds{1577934245}};
  fs::last_write_time(file, std::chrono::file_clock::from_sys(when));

  auto meta = file_metadata(file);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->size, 5u);
  EXPECT_TRUE(meta->is_regular);
  EXPECT_FALSE(meta->is_directory);
  // The time is in nanoseconds since 1970. The 64-bit operand comes first because the product,
  // about 1.58e18, does not fit 32 bits.
  EXPECT_EQ(meta->modified, std::uint64_t{1577934245} * 1'000'000'000u);

  auto folder = file_metadata(dir.path());
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->is_directory);
  EXPECT_FALSE(folder->is_regular);

  auto missing = file_metadata(dir.path() / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
  // Windows has separate codes for a missing file and for a missing folder on the way to it; both
  // must match the same condition.
  auto missing_folder = file_metadata(dir.path() / "no" / "such");
  ASSERT_FALSE(missing_folder);
  EXPECT_EQ(missing_folder.error(), std::errc::no_such_file_or_directory);
}

TEST(FileMetadata, FollowsLinks) {
  TempDir dir;
  const auto file = dir.write("target", "123");
  std::error_code ec;
  fs::create_symlink(file, dir.path() / "link", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  auto meta = file_metadata(dir.path() / "link");
  ASSERT_TRUE(meta);
  // 3 is the size of the target's content, so the link itself was not measured.
  EXPECT_EQ(meta->size, 3u);
  EXPECT_TRUE(meta->is_regular);
}

// Turns size, time, kind or error into one text, so that a single comparison covers them all and a
// mismatch prints both sides.
std::string summary(const SysResult<FileMetadata>& metadata) {
  if (!metadata) return "error " + metadata.error().message();
  return std::to_string(metadata->size) + " bytes, " + std::to_string(metadata->modified) +
         (metadata->is_regular ? " file" : "") + (metadata->is_directory ? " folder" : "");
}

TEST(FolderFiles, GivesTheMetadataOfTheFolderWithTheSegmentsAppended) {
  TempDir dir;
  dir.write("game/a.bin", "12345");
  dir.write("game/sub/deep/b c.bin", "1");
  dir.write(fs::path(u8"game/za\u017c\u00f3\u0142\u0107/d.bin"), "12");
  fs::create_directories(dir.path() / "game" / "sub" / "folder");
  // Each path's segments; a longer path first, so that a shorter one follows it.
  const std::vector<std::u8string> paths[] = {
      {u8"sub", u8"deep", u8"b c.bin"},
      {u8"a.bin"},
      {u8"sub", u8"folder"},
      {u8"za\u017c\u00f3\u0142\u0107", u8"d.bin"},
      {u8"missing"},
      {u8"sub", u8"no", u8"x"},
      {u8"a.bin", u8"inside"},
  };
  // The folder as given, and with a separator at its end.
  for (const auto& folder : {dir.path() / "game", dir.path() / "game" / ""}) {
    // One object serves all the paths in turn, so anything left over from a longer path would
    // spoil the shorter one after it.
    FolderFiles files(folder);
    EXPECT_EQ(files.folder(), folder);
    for (const auto& segments : paths) {
      auto appended = folder;
      std::string relative;
      for (const auto& segment : segments) {
        // The same segments are joined in two ways: here as a native path, and below as UTF-8 text
        // with '/' between them, such as "sub/deep/b c.bin".
        appended /= fs::path(segment);
        if (!relative.empty()) relative += '/';
        relative.append(segment.begin(), segment.end());
      }
      EXPECT_EQ(summary(files.metadata(relative)), summary(file_metadata(appended))) << appended;
    }
  }
}

TEST(ReadFile, ReadsInChunksUntilZero) {
  TempDir dir;
  std::string bytes(10000, '\0');
  // 13 is odd, so each run of 256 bytes holds every byte value once, zeros and line ends included;
  // a read that translated text would show. 10000 bytes make two full chunks of 4096 and one of
  // 1808.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  const auto file = dir.write("data", bytes);
  EXPECT_EQ(read_all(file, 4096), bytes);
  EXPECT_EQ(read_all(dir.write("empty", ""), 16), "");

  auto missing = ReadFile::open(dir.path() / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
}

TEST(ReadFile, OthersMayWriteRenameAndDeleteWhileOpen) {
  TempDir dir;
  const auto file = dir.write("shared", "first");
  auto open = ReadFile::open(file);
  ASSERT_TRUE(open);

  EXPECT_TRUE(write_whole_file(file, "second"));
  std::error_code ec;
  fs::rename(file, dir.path() / "moved", ec);
  EXPECT_FALSE(ec) << ec.message();
  fs::remove(dir.path() / "moved", ec);
  EXPECT_FALSE(ec) << ec.message();

  std::string buffer(16, '\0');
  auto got = open->read(std::as_writable_bytes(std::span(buffer)));
  ASSERT_TRUE(got);
  // The open file sees the new text because write_whole_file rewrites the same file in place; a
  // fresh file put under the old name would have left "first" here. Nothing was read earlier, so
  // reading starts at the beginning.
  EXPECT_EQ(buffer.substr(0, *got), "second");
}

TEST(WriteWholeFile, CreatesAndTruncates) {
  TempDir dir;
  const auto file = dir.path() / "out";
  ASSERT_TRUE(write_whole_file(file, "a longer first text"));
  ASSERT_TRUE(write_whole_file(file, "short"));
  EXPECT_EQ(read_all(file, 64), "short");
  ASSERT_TRUE(write_whole_file(file, ""));
  EXPECT_EQ(read_all(file, 64), "");

  auto failed = write_whole_file(dir.path() / "no" / "out", "x");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), std::errc::no_such_file_or_directory);
}

TEST(PathText, TextStaysAndWhatIsNotTextIsReplaced) {
  EXPECT_EQ(path_text(fs::path(u8"gry/za\u017C\u00F3\u0142\u0107")),
            "gry/za\u017C\u00F3\u0142\u0107");
  // Each of the two bad units becomes its own U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(path_text(not_text_path()), "bad\xEF\xBF\xBD\xEF\xBF\xBDname");
}

}  // namespace
}  // namespace launcher::platform
