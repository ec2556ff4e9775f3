#include <gtest/gtest.h>

#include <fstream>

#include "core/hash/file_hash.h"
#include "core/hash/sha256.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

std::string hex_of(Sha256 state) {
  return hex_digest(state.finish());
}

std::string sha_of(const std::string& bytes) {
  Sha256 state;
  state.update(std::as_bytes(std::span(bytes)));
  return hex_of(std::move(state));
}

constexpr const char* EMPTY_SHA =
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(HexDigest, TwoLowerCaseDigitsPerByteHighHalfFirst) {
  Digest zeros{};
  EXPECT_EQ(hex_digest(zeros), std::string(64, '0'));
  Digest d{};
  d[0] = 0xAB;
  d[31] = 0x0F;
  const auto text = hex_digest(d);
  EXPECT_EQ(text.substr(0, 2), "ab");
  EXPECT_EQ(text.substr(62), "0f");
}

TEST(HashFilePrefix, LimitsAndWholeFile) {
  TempDir dir;
  // Longer than one buffer, so that the limit 1 MiB + 1 reads one buffer and one byte.
  std::string bytes(HASH_BUFFER_SIZE + 100, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const auto path = dir.write("big.bin", bytes);

  const struct {
    std::uint64_t limit;
    std::size_t expect_bytes;
  } cases[] = {
      {0, 0},
      {1, 1},
      {HASH_BUFFER_SIZE, HASH_BUFFER_SIZE},
      {HASH_BUFFER_SIZE + 1, HASH_BUFFER_SIZE + 1},
      {bytes.size() + 5000, bytes.size()},
      {WHOLE_FILE, bytes.size()},
  };
  for (const auto& c : cases) {
    auto state = hash_file_prefix(path, c.limit);
    ASSERT_TRUE(state) << c.limit;
    EXPECT_EQ(hex_of(std::move(*state)), sha_of(bytes.substr(0, c.expect_bytes))) << c.limit;
  }
  EXPECT_EQ(sha_of(""), EMPTY_SHA);
}

TEST(HashFilePrefix, StateCanBeFedFurther) {
  TempDir dir;
  const auto path = dir.write("part", "hello ");
  auto state = hash_part_prefix_task(path, 6);
  ASSERT_TRUE(state);
  const std::string rest = "world";
  state->update(std::as_bytes(std::span(rest)));
  EXPECT_EQ(hex_of(std::move(*state)), sha_of("hello world"));
}

TEST(HashFilePrefix, MissingFileIsTheOpeningError) {
  TempDir dir;
  auto state = hash_file_prefix(dir.path() / "missing", WHOLE_FILE);
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error(), std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace launcher
