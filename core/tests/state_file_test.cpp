/*
 * Pins the JSON text that the launcher's local state is stored as, and the saving, loading and
 * finding of .launcher-state.json. The serializer is checked from two sides: against bytes written
 * out by hand, and against nlohmann's dump of the same state. The file tests work in temporary
 * folders and cover failed steps, damaged content and links. VALID_TEXTS also feeds the large
 * round trip, while INVALID_TEXTS stays out of it.
 */
#include "core/records/state_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/records/json_reader.h"
#include "core/tests/temp_dir.h"

namespace launcher {
namespace {

// Binary mode keeps line ends untranslated, so the comparison sees the real bytes. A file that
// cannot be opened gives an empty string, just as an empty file does.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// 18446744073709551615 is the largest unsigned 64-bit value; a detour through a signed integer or
// a double would change it.
TEST(SerializeState, WritesTheExactBytes) {
  const struct {
    LocalState state;
    std::string bytes;
  } cases[] = {
      {{}, "{\n  \"manifestVersion\": \"\",\n  \"files\": {}\n}"},
      // Byte order of the paths: upper-case B before lower-case a.
      {{"1.0", {{"a.pak", {1, 2, "aa"}}, {"B.pak", {18446744073709551615u, 0, "bb"}}}},
       "{\n"
       "  \"manifestVersion\": \"1.0\",\n"
       "  \"files\": {\n"
       "    \"B.pak\": {\n"
       "      \"size\": 18446744073709551615,\n"
       "      \"modified\": 0,\n"
       "      \"hash\": \"bb\"\n"
       "    },\n"
       "    \"a.pak\": {\n"
       "      \"size\": 1,\n"
       "      \"modified\": 2,\n"
       "      \"hash\": \"aa\"\n"
       "    }\n"
       "  }\n"
       "}"},
      // Escapes: quote, backslash, the five short forms, other control bytes as \u00xx;
      // non-ASCII and DEL as their bytes.
      {{"q\"b\\s/", {{"\xC5\xBC\t\b\f\n\r\x01\x1f\x7f", {0, 0, ""}}}},
       "{\n"
       "  \"manifestVersion\": \"q\\\"b\\\\s/\",\n"
       "  \"files\": {\n"
       "    \"\xC5\xBC\\t\\b\\f\\n\\r\\u0001\\u001f\x7f\": {\n"
       "      \"size\": 0,\n"
       "      \"modified\": 0,\n"
       "      \"hash\": \"\"\n"
       "    }\n"
       "  }\n"
       "}"},
  };
  for (const auto& c : cases) EXPECT_EQ(serialize_state(c.state), c.bytes);
}

// The state as nlohmann writes the whole tree, which serialize_state must match byte for byte.
std::string nlohmann_dump(const LocalState& state) {
  using Json = nlohmann::ordered_json;
  Json files = Json::object();
  // Appending to the ordered object's underlying vector skips the linear key search that
  // operator[] makes. With the 20000 files of the large test, that search would cost about 200
  // million key comparisons.
  auto& members = files.get_ref<Json::object_t&>();
  for (const auto& [path, record] : state.files) {
    Json entry = Json::object();
    entry["size"] = record.size;
    entry["modified"] = record.modified;
    entry["hash"] = record.hash;
    members.emplace_back(path, std::move(entry));  // keys unique and in order already
  }
  // ordered_json keeps insertion order, so these two assignments must stay in this order; a
  // sorting object would put "files" first.
  Json document = Json::object();
  document["manifestVersion"] = state.manifest_version;
  document["files"] = std::move(files);
  // The false leaves non-ASCII letters as their UTF-8 bytes. With replace, invalid bytes become
  // U+FFFD, where the default handler would throw.
  return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Gives the 32 bytes 0x00 to 0x1f. The NUL comes first, so the text must stay a std::string: as a
// C string it would be empty.
std::string all_control_bytes() {
  std::string text;
  for (char c = 0; c < 0x20; ++c) text += c;
  return text;
}

// Texts that are UTF-8: escapes, a solidus, DEL, two- to four-byte letters, U+2028.
const std::string VALID_TEXTS[] = {
    "",
    "data/maps/level 01.pak",
    "fe1fea0c9727e12d427d74a143bfc28795887289405107ac158788bb79b7883a",
    "FE1FEA0C9727E12D427D74A143BFC28795887289405107AC158788BB79B7883A",
    "\"",
    "\\",
    "a/b\\c\"d",
    all_control_bytes(),
    "\x7f",
    "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
    "\xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8",
};
// Bytes that are not UTF-8: stray, cut short, overlong, a surrogate, past U+10FFFF.
const std::string INVALID_TEXTS[] = {
    "\x80", "\xC3", "a\xC3(b", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "ok\xE2\x82",
};

TEST(SerializeState, MatchesNlohmannForEveryKindOfText) {
  std::vector<std::string> texts(std::begin(VALID_TEXTS), std::end(VALID_TEXTS));
  texts.insert(texts.end(), std::begin(INVALID_TEXTS), std::end(INVALID_TEXTS));
  for (const auto& text : texts) {
    const LocalState as_version{text, {}};
    EXPECT_EQ(serialize_state(as_version), nlohmann_dump(as_version)) << text;
    // A path is written as an object key and a hash as a value, so this covers the escaping in
    // both places.
    const LocalState as_path_and_hash{"1", {{text, {0, 18446744073709551615u, text}}}};
    EXPECT_EQ(serialize_state(as_path_and_hash), nlohmann_dump(as_path_and_hash)) << text;
  }
}

// Only valid texts are used here: replaced bytes would not read back as the state that was
// written.
TEST(SerializeState, ALargeStateMatchesNlohmannAndReadsBack) {
  LocalState state{"2.0.1", {}};
  constexpr std::uint64_t COUNT = 20000;
  const auto kinds = std::size(VALID_TEXTS);
  for (std::uint64_t i = 0; i < COUNT; ++i) {
    // No text ends in a digit, so the number at the end keeps all paths distinct, even where the
    // folder and the text repeat.
    const auto path =
        "d" + std::to_string(i % 200) + "/" + VALID_TEXTS[i % kinds] + std::to_string(i);
    // The factor 7 shares no divisor with the 11 texts, so hashes run through all of them out of
    // step with the paths: i = 1 takes text 1 for the path and text 7 for the hash.
    state.files[path] = {i * 4099, i * 1000000007u, VALID_TEXTS[(i * 7) % kinds]};
  }
  const auto bytes = serialize_state(state);
  EXPECT_EQ(bytes, nlohmann_dump(state));
  const auto again = read_state(bytes);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*again, state);
}

TEST(StateFile, SaveThenLoadGivesTheSameStateAndLeavesNoTemporaryFile) {
  TempDir dir;
  // An older file is already there, so the save has to replace it, not just create one.
  dir.write(".launcher-state.json", "old");
  const LocalState state{"3", {{"x/y.pak", {10, 20, "cd"}}, {"z", {1, 2, "ef"}}}};
  ASSERT_TRUE(save_state(dir.path(), state));
  EXPECT_EQ(file_bytes(dir.path() / ".launcher-state.json"), serialize_state(state));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / ".launcher-state.json.tmp"));
  EXPECT_EQ(load_state(dir.path()), state);
}

TEST(StateFile, SaveReportsThePathOfTheFailingStep) {
  TempDir dir;
  // No folder: the write of the temporary file fails.
  const auto missing = dir.path() / "missing";
  const auto write = save_state(missing, {});
  ASSERT_FALSE(write);
  // Asserted, not merely expected, because the next line dereferences the result of get_if.
  ASSERT_TRUE(write.error().is<UpdateError::Io>());
  EXPECT_EQ(write.error().get_if<UpdateError::Io>()->path, missing / ".launcher-state.json.tmp");

  // A non-empty folder in the state file's place: the rename fails, the temporary file stays.
  dir.write(".launcher-state.json/keep", "x");
  const auto rename = save_state(dir.path(), {});
  ASSERT_FALSE(rename);
  ASSERT_TRUE(rename.error().is<UpdateError::Io>());
  EXPECT_EQ(rename.error().get_if<UpdateError::Io>()->path, dir.path() / ".launcher-state.json");
  EXPECT_EQ(file_bytes(dir.path() / ".launcher-state.json.tmp"), serialize_state({}));
}

TEST(StateFile, LoadGivesTheEmptyStateForAnyBadFileAndLeavesItAlone) {
  const std::string bad_files[] = {
      "",
      "not json",
      R"({"manifestVersion":"1","manifestVersion":"2"})",
      R"({"manifestVersion":"1","files":null})",
      // One bad record drops the whole file.
      R"({"manifestVersion":"1","files":{"a":{"size":1,"modified":2,"hash":"h"},"b":{"size":1}}})",
      "\xEF\xBB\xBF{}",
      // A NUL does not end the file: what follows it still counts.
      std::string(R"({"manifestVersion":"1","files":{}})") + '\0' + "junk",
  };
  // Each input gets a fresh folder. The second check shows that loading neither repairs nor
  // removes a file it cannot use.
  for (const auto& bytes : bad_files) {
    TempDir dir;
    const auto path = dir.write(".launcher-state.json", bytes);
    EXPECT_EQ(load_state(dir.path()), LocalState{}) << bytes;
    EXPECT_EQ(file_bytes(path), bytes);
  }
  TempDir dir;
  EXPECT_EQ(load_state(dir.path()), LocalState{});  // missing
  std::filesystem::create_directory(dir.path() / ".launcher-state.json");
  EXPECT_EQ(load_state(dir.path()), LocalState{});  // a folder
}

TEST(StateFile, ExistsOnlyAsAFile) {
  TempDir dir;
  const auto game = dir.path() / "game";
  std::filesystem::create_directory(game);
  EXPECT_FALSE(state_file_exists(game));
  // A folder with the right name must not count as a state file.
  std::filesystem::create_directory(game / ".launcher-state.json");
  EXPECT_FALSE(state_file_exists(game));

  const auto other = dir.path() / "other";
  dir.write("other/.launcher-state.json", "{}");
  EXPECT_TRUE(state_file_exists(other));
}

TEST(StateFile, ExistsFollowsLinks) {
  TempDir dir;
  const auto target = dir.write("target.json", "{}");
  std::error_code ec;
  // The error_code overload reports a refusal instead of throwing, so a system that does not allow
  // links skips the test.
  std::filesystem::create_symlink(target, dir.path() / ".launcher-state.json", ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  EXPECT_TRUE(state_file_exists(dir.path()));
  // Removes only the target; the link itself stays in the folder.
  std::filesystem::remove(target);
  EXPECT_FALSE(state_file_exists(dir.path()));  // dangling
}

}  // namespace
}  // namespace launcher
