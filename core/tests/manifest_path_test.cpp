#include "core/paths/manifest_path.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/errors/update_error.h"
#include "core/paths/escaped_text.h"
#include "core/records/state_file.h"
#include "core/selfupdate/self_update_step.h"

namespace launcher {
namespace {

using namespace std::string_literals;

constexpr const char* PASSES = "";

std::string ascii_upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The whole message of a refusal, or "" when the path passes.
std::string rule_message(std::string_view path) {
  const auto result = check_manifest_path(path);
  if (result) return PASSES;
  const auto* manifest = result.error().get_if<UpdateError::Manifest>();
  return manifest != nullptr ? manifest->text : "not a Manifest error";
}

struct NamedCase {
  const char* name;
  std::string path;
  std::string message;
};

void expect_messages(std::span<const NamedCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(rule_message(c.path), c.message) << c.name;
}

TEST(CheckManifestPath, ReasonsAndTheirOrder) {
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"", R"(path "" is empty)"},
      {"C:/Games/x.exe", R"(path "C:/Games/x.exe" contains a forbidden character)"},
      {R"(data\file.pak)", R"(path "data\\file.pak" contains a forbidden character)"},
      {"a\0b"s, R"(path "a\0b" contains a forbidden character)"},
      // The character test comes before the segment test.
      {R"(/a\b)", R"(path "/a\\b" contains a forbidden character)"},
      {"/data/a.pak", R"(path "/data/a.pak" is not a plain relative path)"},
      {"data/a.pak/", R"(path "data/a.pak/" is not a plain relative path)"},
      {"data//a.pak", R"(path "data//a.pak" is not a plain relative path)"},
      {"./a.pak", R"(path "./a.pak" is not a plain relative path)"},
      {"data/../../a.pak", R"(path "data/../../a.pak" is not a plain relative path)"},
      {"data/.", R"(path "data/." is not a plain relative path)"},
      {"/", R"(path "/" is not a plain relative path)"},
      // The segment test comes before the reserved names.
      {"/a.part", R"(path "/a.part" is not a plain relative path)"},
      {".launcher-state.json", R"(path ".launcher-state.json" is reserved for the launcher)"},
      {".Launcher-STATE.Json", R"(path ".Launcher-STATE.Json" is reserved for the launcher)"},
      {"LAUNCHER.LOCAL.JSON", R"(path "LAUNCHER.LOCAL.JSON" is reserved for the launcher)"},
      {"a.part", R"(path "a.part" is reserved for the launcher)"},
      {"data/deep/a.PART", R"(path "data/deep/a.PART" is reserved for the launcher)"},
      {".part", R"(path ".part" is reserved for the launcher)"},
      {".hidden", PASSES},
      {"..a", PASSES},
      {"data/.launcher-state.json", PASSES},
      {"data/launcher.local.json", PASSES},
      {"x.part/file.bin", PASSES},
      {"part", PASSES},
      {"a.parts", PASSES},
      {"Vyre.exe", PASSES},
      // Only ASCII letters are folded: a dotless capital I stays as it is.
      {".launcher-state.json\xC4\xB0", PASSES},
      {"dane/\xC5\xBC\xC3\xB3\xC5\x82w.pak", PASSES},
  };
  for (const auto& c : cases) EXPECT_EQ(rule_message(c.path), c.message) << c.path;
}

// Names that Windows reads as another file or as a device are refused on every system.
TEST(CheckManifestPath, WindowsAliasesAndDevices) {
  const NamedCase cases[] = {
      {"three dots", "...", R"(path "..." has a name ending in a dot or a space)"},
      {"three dots as a folder", "data/.../a",
       R"(path "data/.../a" has a name ending in a dot or a space)"},
      {"state file with a dot", ".launcher-state.json.",
       R"(path ".launcher-state.json." has a name ending in a dot or a space)"},
      {"state file with a space", ".launcher-state.json ",
       R"(path ".launcher-state.json " has a name ending in a dot or a space)"},
      {"folder with a space", "data /a.pak",
       R"(path "data /a.pak" has a name ending in a dot or a space)"},
      {"file with dots and spaces", "data/a.pak. .",
       R"(path "data/a.pak. ." has a name ending in a dot or a space)"},
      {"leading space passes", " a.pak", PASSES},
      {"inner dot and space pass", "a. b.pak", PASSES},
      {"console", "CON", R"(path "CON" names a device)"},
      {"printer in lower case", "prn", R"(path "prn" names a device)"},
      {"null with an extension", "nul.txt", R"(path "nul.txt" names a device)"},
      {"aux as a file in a folder", "Data/aux.dat", R"(path "Data/aux.dat" names a device)"},
      {"aux as a folder", "Aux/readme.txt", R"(path "Aux/readme.txt" names a device)"},
      {"null with two extensions", "NUL.tar.gz", R"(path "NUL.tar.gz" names a device)"},
      {"null with spaces before the extension", "nul  .txt", R"(path "nul  .txt" names a device)"},
      {"serial port 1", "com1", R"(path "com1" names a device)"},
      {"serial port 9", "COM9.log", R"(path "COM9.log" names a device)"},
      {"parallel port 5", "Lpt5", R"(path "Lpt5" names a device)"},
      {"serial port superscript 1", "COM\xC2\xB9", "path \"COM\xC2\xB9\" names a device"},
      {"parallel port superscript 3", "lpt\xC2\xB3.txt", "path \"lpt\xC2\xB3.txt\" names a device"},
      // The device test comes before the reserved names.
      {"device and partial file", "con.part", R"(path "con.part" names a device)"},
      {"serial port 0 passes", "COM0", PASSES},
      {"serial port 10 passes", "com10", PASSES},
      {"serial port superscript 4 passes", "com\xE2\x81\xB4", PASSES},
      {"bare serial passes", "com", PASSES},
      {"device name as a prefix passes", "console.txt", PASSES},
      {"device name after a dot passes", "a.con", PASSES},
      {"device name with a letter passes", "nulx", PASSES},
  };
  expect_messages(cases);
}

// The launcher's working files at the top of the game folder, in any case of ASCII letters.
TEST(CheckManifestPath, LauncherWorkingFilesAreReserved) {
  const NamedCase cases[] = {
      {"state file being written", ".launcher-state.json.tmp",
       R"(path ".launcher-state.json.tmp" is reserved for the launcher)"},
      {"state file being written in capitals", ".LAUNCHER-STATE.JSON.TMP",
       R"(path ".LAUNCHER-STATE.JSON.TMP" is reserved for the launcher)"},
      {"new launcher", ".launcher-update",
       R"(path ".launcher-update" is reserved for the launcher)"},
      {"new launcher mixed case", ".Launcher-Update",
       R"(path ".Launcher-Update" is reserved for the launcher)"},
      {"write probe", ".launcher-write-test",
       R"(path ".launcher-write-test" is reserved for the launcher)"},
      {"write probe in capitals", ".LAUNCHER-WRITE-TEST",
       R"(path ".LAUNCHER-WRITE-TEST" is reserved for the launcher)"},
      {"state file being written one folder down", "data/.launcher-state.json.tmp", PASSES},
      {"new launcher one folder down", "data/.launcher-update", PASSES},
      {"write probe one folder down", "data/.launcher-write-test", PASSES},
      {"longer name", ".launcher-update.exe", PASSES},
  };
  expect_messages(cases);
}

// Windows opens "name", "name.", "name ", "name. ." and so on as one file: none of them may reach
// the state file or another of the launcher's files.
TEST(CheckManifestPath, NoAcceptedPathNamesALauncherFile) {
  const std::string names[] = {std::string(STATE_FILE_NAME), std::string(STATE_FILE_NAME) + ".tmp",
                               std::string(SELF_UPDATE_FILE), "launcher.local.json",
                               ".launcher-write-test"};
  const std::string tails[] = {"", ".", " ", "..", "  ", ". ", " .", ". . "};
  for (const auto& name : names) {
    for (const auto& spelling : {name, ascii_upper(name)}) {
      for (const auto& tail : tails) {
        EXPECT_NE(rule_message(spelling + tail), PASSES) << '"' << spelling + tail << '"';
      }
    }
  }
}

TEST(EscapedText, Escapes) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"plain name.txt", "plain name.txt"},
      {R"(a\b"c)", R"(a\\b\"c)"},
      {"\t\r\n"s + '\0', R"(\t\r\n\0)"},
      {"\x01\x1f\x7f", R"(\u{1}\u{1f}\u{7f})"},
      {"\xC2\x85", R"(\u{85})"},  // C1 control
      {"a\xE2\x80\x8B"
       "b",
       R"(a\u{200b}b)"},                                    // zero width space (format)
      {"\xC2\xA0\xE3\x80\x80", R"(\u{a0}\u{3000})"},        // non-breaking and ideographic space
      {"\xE2\x80\xA8\xE2\x80\xA9", R"(\u{2028}\u{2029})"},  // line, paragraph separator
      {"\xEE\x80\x80", R"(\u{e000})"},                      // private use
      {"\xF4\x8F\xBF\xBF", R"(\u{10ffff})"},                // unassigned
      {"e\xCC\x81", R"(e\u{301})"},                         // combining acute accent
      {"\xE2\x80\x8D", R"(\u{200d})"},                      // zero width joiner
      {"\xC3\xA9\xC5\xBC\xE6\x97\xA5\xF0\x9F\x8E\xAE",
       "\xC3\xA9\xC5\xBC\xE6\x97\xA5\xF0\x9F\x8E\xAE"},
      {"a\xFF"
       "b",
       R"(a\u{fffd}b)"},
      {"\xC3", R"(\u{fffd})"},                          // truncated sequence
      {"\xED\xA0\x80", R"(\u{fffd}\u{fffd}\u{fffd})"},  // encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(escaped_text(c.text), c.escaped) << c.escaped;
}

// UTF-8 bytes of each component, compared as plain strings.
std::vector<std::string> components(const std::filesystem::path& path) {
  std::vector<std::string> out;
  for (const auto& part : path) {
    const auto utf8 = part.u8string();
    out.emplace_back(utf8.begin(), utf8.end());
  }
  return out;
}

TEST(LocalPath, OneComponentPerSegment) {
  const std::filesystem::path game_dir = std::filesystem::path("games") / "vyre";
  const struct {
    std::string manifest_path;
    std::vector<std::string> components;
  } cases[] = {
      {"Vyre.exe", {"games", "vyre", "Vyre.exe"}},
      {"data/maps/north.pak", {"games", "vyre", "data", "maps", "north.pak"}},
      {"dane/\xC5\xBC\xC3\xB3\xC5\x82w.pak",
       {"games", "vyre", "dane", "\xC5\xBC\xC3\xB3\xC5\x82w.pak"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(components(local_path(c.manifest_path, game_dir)), c.components) << c.manifest_path;
  }
}

TEST(PushPathSegments, AppendsBelowTheFolder) {
  std::filesystem::path folder = "games";
  push_path_segments(folder, "Cache");
  EXPECT_EQ(folder, std::filesystem::path("games") / "Cache");
}

}  // namespace
}  // namespace launcher
