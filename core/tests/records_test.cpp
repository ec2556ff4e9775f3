#include <gtest/gtest.h>

#include <string>

#include "core/records/file_record.h"
#include "core/records/json_reader.h"

namespace launcher {
namespace {

using namespace std::string_literals;

// Each case's body read by `read` gives its `expect` record.
template <class Read, class Cases>
void expect_accepted(Read read, const Cases& cases) {
  for (const auto& c : cases) {
    const auto result = read(c.body);
    ASSERT_TRUE(result) << c.body << "\n" << result.error();
    EXPECT_EQ(*result, c.expect) << c.body;
  }
}

// Each case's body read by `read` is refused with its `message`.
template <class Read, class Cases>
void expect_refused(Read read, const Cases& cases) {
  for (const auto& c : cases) {
    const auto result = read(c.body);
    EXPECT_EQ(result ? std::string("accepted") : result.error(), c.message) << c.body;
  }
}

TEST(ReadManifest, AcceptsObjectAndArrayForms) {
  const ManifestFile a{"data/a.pak", "AB12", 5};
  const struct {
    std::string body;
    Manifest expect;
  } cases[] = {
      {R"({"version":"1.2","generatedAtUtc":"2024-01-01","baseUrl":"https://cdn/x/",)"
       R"("files":[{"path":"data/a.pak","hash":"AB12","size":5}]})",
       {"1.2", "2024-01-01", "https://cdn/x/", {a}}},
      // Optional fields absent; keys in any order; files kept in document order.
      {R"({"files":[{"size":5,"hash":"AB12","path":"data/a.pak"},["b","h",0]],"version":"1"})",
       {"1", "", "", {a, {"b", "h", 0}}}},
      // Unknown keys are skipped with their values, however nested.
      {R"({"comment":{"version":[1,{"files":null}],"x":-1.5e3,"y":true},"version":"1","files":[]})",
       {"1", "", "", {}}},
      {R"(["1","","",[]])", {"1", "", "", {}}},
      {R"(["1","g","b",[["p","h",7]]])", {"1", "g", "b", {{"p", "h", 7}}}},
      {" \t\r\n{\"version\":\"1\",\"files\":[]} \n", {"1", "", "", {}}},
      // The whole u64 range; "-0" is the integer 0.
      {R"({"version":"1","files":[["p","h",18446744073709551615],["q","h",-0]]})",
       {"1", "", "", {{"p", "h", 18446744073709551615u}, {"q", "h", 0}}}},
      {R"({"version":"\u017c\"\t","files":[]})", {"\xC5\xBC\"\t", "", "", {}}},
      // A skipped value need only be valid JSON: numbers beyond a double's range included.
      {R"({"comment":1e400,"version":"1","files":[]})", {"1", "", "", {}}},
      {R"({"comment":[-1E+400,{"x":0.5e-400},"\"1e400"],"version":"1","files":[]})",
       {"1", "", "", {}}},
      {R"({"version":"1","files":[],"comment":1)" + std::string(400, '0') + "}", {"1", "", "", {}}},
  };
  expect_accepted(read_manifest, cases);
}

TEST(ReadManifest, RefusalsNameTheProblemAndItsPosition) {
  const struct {
    std::string body;
    std::string message;
  } cases[] = {
      {"{}", "missing field `version` at line 1 column 2"},
      {R"({"files":[]})", "missing field `version` at line 1 column 12"},
      {R"({"version":"1"})", "missing field `files` at line 1 column 15"},
      {R"({"Version":"1","files":[]})", "missing field `version` at line 1 column 26"},
      {R"({"version":"1","version":"2","files":[]})",
       "duplicate field `version` at line 1 column 24"},
      {R"({"version":"1","files":{}})",
       "invalid type: map, expected a sequence at line 1 column 24"},
      {R"({"version":"1","baseUrl":null,"files":[]})",
       "invalid type: null, expected a string at line 1 column 29"},
      {R"({"version":"1","files":"a\"b\n"})",
       R"(invalid type: string "a\"b\n", expected a sequence at line 1 column 31)"},
      {R"(["1"])", "invalid length 3, expected struct Manifest with 4 elements at line 1 column 5"},
      {R"(["1","","",[],5])", "trailing characters at line 1 column 15"},
      {R"("abc")", R"(invalid type: string "abc", expected struct Manifest at line 1 column 5)"},
      {"5", "invalid type: integer `5`, expected struct Manifest at line 1 column 1"},
      {R"({"version":"1","files":[7]})",
       "invalid type: integer `7`, expected struct ManifestFile at line 1 column 25"},
      {R"({"version":"1","files":[["a","h"]]})",
       "invalid length 2, expected struct ManifestFile with 3 elements at line 1 column 33"},
      {"{\n  \"version\": 5\n}",
       "invalid type: integer `5`, expected a string at line 2 column 14"},
      {"{\n",
       "syntax error while parsing object key - unexpected end of input; "
       "expected string literal at line 2 column 0"},
      // Byte-order mark, empty document, trailing data, bad JSON inside a skipped value.
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"",
       "syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal at line 1 column 0"},
      {R"({"version":"1","files":[]} "x")",
       "syntax error while parsing value - unexpected string literal; expected end of input at "
       "line 1 column 30"},
      {R"({"version":"1","files":[]}{})",
       "syntax error while parsing value - unexpected '{'; expected end of input at line 1 "
       "column 27"},
      {R"({"comment":[1,],"version":"1","files":[]})",
       "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal at "
       "line 1 column 15"},
      // A NUL is a stray byte like any other, after the value and where a value belongs.
      {R"({"version":"1","files":[]})"s + '\0' + "x",
       "syntax error while parsing value - invalid literal; last read: '\"files\":[]}<U+0000>'; "
       "expected end of input at line 1 column 27"},
      {R"({"version":"1","files":[]} )"s + '\0',
       "syntax error while parsing value - invalid literal; last read: '\"files\":[]} <U+0000>'; "
       "expected end of input at line 1 column 28"},
      {R"({"version":)"s + '\0' + R"("1","files":[]})",
       "syntax error while parsing value - invalid literal; last read: '\"version\":<U+0000>' at "
       "line 1 column 12"},
      // Quotes of the input are the document's own bytes, even where the lexer was handed a
      // stand-in for a skipped number.
      {R"({"comment":1e400x,"version":"1","files":[]})",
       "syntax error while parsing object - invalid literal; last read: '1e400x'; expected '}' at "
       "line 1 column 17"},
      // Quotes of the input are short and UTF-8.
      {R"({"version":")" + std::string(100000, 'a') + "\x01\"}",
       "syntax error while parsing value - invalid string: control character U+0001 (SOH) must "
       "be escaped to \\u0001; last read: '\"aaaaaaaaaaaaaaaaaaa...aaaaaaaaaaaaaaaaaaa<U+0001>' "
       "at line 1 column 100013"},
      {R"({"version":"ab)"
       "\xFF"
       R"(","files":[]})",
       "syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
       "'\"ab\\u{fffd}' at line 1 column 15"},
      {R"({"version":"1","files":[]})"s + '\x7F',
       "syntax error while parsing value - invalid literal; last read: '\"files\":[]}<U+007F>'; "
       "expected end of input at line 1 column 27"},
      {R"({"version":"1","files":[]})"
       "\xC3\xA9",
       "syntax error while parsing value - invalid literal; last read: '\"files\":[]}\\u{fffd}'; "
       "expected end of input at line 1 column 27"},
      {R"({"version":"1","files":")" + std::string(100000, 'a') + "\"}",
       R"(invalid type: string "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...", expected a )"
       "sequence at line 1 column 100025"},
      {R"({"version":"1","files":"\u0000\u001f\u00e9"})",
       R"(invalid type: string "\0\u{1f})"
       "\xC3\xA9"
       R"(", expected a sequence at line 1 column 43)"},
  };
  expect_refused(read_manifest, cases);
}

TEST(ReadManifest, SizeMustBeAnIntegerInTheU64Range) {
  // The size value starts at column 55.
  const std::string head = R"({"version":"1","files":[{"path":"a","hash":"h","size":)";
  const struct {
    std::string size;
    std::string message;
  } cases[] = {
      {"-1", "invalid value: integer `-1`, expected u64 at line 1 column 56"},
      {"-9223372036854775809",
       "invalid type: floating point `-9223372036854775809`, expected u64 at line 1 column 74"},
      {"1.5", "invalid type: floating point `1.5`, expected u64 at line 1 column 57"},
      {"1e3", "invalid type: floating point `1e3`, expected u64 at line 1 column 57"},
      {"5.0", "invalid type: floating point `5.0`, expected u64 at line 1 column 57"},
      {"18446744073709551616",
       "invalid type: floating point `18446744073709551616`, expected u64 at line 1 column 74"},
      {"1e999", "number overflow parsing '1e999' at line 1 column 59"},
      {"1e9" + std::string(100, '0'),
       "number overflow parsing '1e900000000000000000...00000000000000000000' at line 1 column "
       "157"},
      {"1." + std::string(100, '5'),
       "invalid type: floating point `1.55555555555555555555555555555555555555...`, expected u64 "
       "at line 1 column 156"},
      {R"("5")", R"(invalid type: string "5", expected u64 at line 1 column 57)"},
      {"true", "invalid type: boolean `true`, expected u64 at line 1 column 58"},
      {"null", "invalid type: null, expected u64 at line 1 column 58"},
      {"{}", "invalid type: map, expected u64 at line 1 column 55"},
      {"[]", "invalid type: sequence, expected u64 at line 1 column 55"},
  };
  for (const auto& c : cases) {
    const auto result = read_manifest(head + c.size + "}]}");
    EXPECT_EQ(result ? std::string("accepted") : result.error(), c.message) << c.size;
  }
}

TEST(ReadLauncherInfo, AcceptsBothFormsAndKeepsTheLaterOfTwoKeys) {
  const struct {
    std::string body;
    LauncherInfo expect;
  } cases[] = {
      {R"({"version":"2","files":{"windows-x64":{"path":"a.exe","hash":"h","size":1},)"
       R"("linux":["l","g",3],"windows-x64":{"path":"b.exe","hash":"i","size":2}}})",
       {"2", {{"linux", {"l", "g", 3}}, {"windows-x64", {"b.exe", "i", 2}}}}},
      {R"(["2",{}])", {"2", {}}},
      {R"({"version":"2","files":{},"comment":[1e400]})", {"2", {}}},
  };
  expect_accepted(read_launcher_info, cases);
}

TEST(ReadLauncherInfo, Refusals) {
  const struct {
    std::string body;
    std::string message;
  } cases[] = {
      {R"({"version":"2"})", "missing field `files` at line 1 column 15"},
      {R"({"version":"2","files":[]})",
       "invalid type: sequence, expected a map at line 1 column 24"},
      {R"(["2"])",
       "invalid length 1, expected struct LauncherInfo with 2 elements at line 1 column 5"},
      {R"({"version":"2","files":{"w":5}})",
       "invalid type: integer `5`, expected struct ManifestFile at line 1 column 29"},
      {R"({"version":"2","files":{"w":{"path":"p","hash":"h"}}})",
       "missing field `size` at line 1 column 51"},
      {R"(["2",{}])"s + '\0' + "{}",
       "syntax error while parsing value - invalid literal; last read: '\"2\",{}]<U+0000>'; "
       "expected end "
       "of input at line 1 column 9"},
  };
  expect_refused(read_launcher_info, cases);
}

TEST(ReadState, AcceptsEveryFieldAsOptional) {
  const struct {
    std::string body;
    LocalState expect;
  } cases[] = {
      {"{}", {}},
      {"[]", {}},
      {R"(["v"])", {"v", {}}},
      {R"(["v",{"a":[1,2,"h"]}])", {"v", {{"a", {1, 2, "h"}}}}},
      {R"({"files":{"a":{"size":1,"modified":2,"hash":"x"},"a":{"hash":"y","size":3,)"
       R"("modified":4}},"manifestVersion":"9"})",
       {"9", {{"a", {3, 4, "y"}}}}},
      {R"({"files":{"a":[1,2,"h"]},"note":{"at":-1e400}})", {"", {{"a", {1, 2, "h"}}}}},
  };
  expect_accepted(read_state, cases);
}

TEST(ReadState, Refusals) {
  const struct {
    std::string body;
    std::string message;
  } cases[] = {
      {R"({"manifestVersion":"1","manifestVersion":"2"})",
       "duplicate field `manifestVersion` at line 1 column 40"},
      {R"({"files":null})", "invalid type: null, expected a map at line 1 column 13"},
      {R"(["v",{},1])", "trailing characters at line 1 column 9"},
      {R"({"files":{"a":{"size":1,"modified":2}}})", "missing field `hash` at line 1 column 37"},
      {R"({"files":{"a":[1,2]}})",
       "invalid length 2, expected struct FileRecord with 3 elements at line 1 column 19"},
      {R"("x")", R"(invalid type: string "x", expected struct LocalState at line 1 column 3)"},
      {"{}"s + '\0' + "junk",
       "syntax error while parsing value - invalid literal; last read: '{}<U+0000>'; expected end "
       "of "
       "input at line 1 column 3"},
  };
  expect_refused(read_state, cases);
}

TEST(FiletimeToUnixNanos, CountsFromTheUnixEpochAndClampsEarlierTimes) {
  const struct {
    std::int64_t filetime;
    std::uint64_t nanos;
  } cases[] = {
      {116444736000000000, 0},
      {116444736000000001, 100},
      {116444735999999999, 0},
      {0, 0},
      {-5, 0},
      {116444736000000000 + 10'000'000, 1'000'000'000},
  };
  for (const auto& c : cases) EXPECT_EQ(filetime_to_unix_nanos(c.filetime), c.nanos) << c.filetime;
}

TEST(FileRecordFromMetadata, TakesLengthTimeAndHash) {
  const platform::FileMetadata metadata{.size = 42, .modified = 7, .is_regular = true};
  EXPECT_EQ(file_record_from_metadata("abc", metadata), (FileRecord{42, 7, "abc"}));
}

}  // namespace
}  // namespace launcher
