/*
 * Tests the narrow reader of state files against the general one. read_written_state takes only
 * the exact text that serialize_state produces and gives nothing for other input, while read_state
 * accepts more forms. The cases round-trip states, alter one detail at a time, and finally change
 * single bytes to show that the two readers never disagree on a text both take. The last test
 * covers the scan for plain bytes.
 */
#include "core/records/written_state.h"

#include <gtest/gtest.h>

#include <string>

#include "core/records/json_reader.h"
#include "core/records/plain_json_text.h"
#include "core/records/state_file.h"

namespace launcher {
namespace {

using namespace std::string_literals;

// The keys are in byte order, capitals before small letters and "a" before the longer "a/b c.pak".
// The first size is 2^64 - 1, the largest that fits. The replacements below search for pieces of
// this text, so changing a value here can break them.
const LocalState SAMPLE{"1.0",
                        {{"B.pak", {18446744073709551615u, 0, "bb"}},
                         {"a", {1, 2, ""}},
                         {"a/b c.pak", {10, 1700000000123456789, "0f"}}}};

TEST(ReadWrittenState, TakesWhatSerializeStateWrites) {
  const struct {
    std::string name;
    LocalState state;
  } cases[] = {
      {"empty", {}},
      {"no records", {"7", {}}},
      {"one record", {"", {{"x/y.pak", {3, 4, "abc"}}}}},
      {"byte order, prefixes first, extremes", SAMPLE},
      {"an empty path and the last plain byte", {"~", {{"", {0, 0, "h"}}, {"~~", {5, 6, "h~"}}}}},
  };
  for (const auto& c : cases) {
    const auto bytes = serialize_state(c.state);
    const auto written = read_written_state(bytes);
    ASSERT_TRUE(written) << c.name;
    EXPECT_EQ(*written, c.state) << c.name;
    EXPECT_EQ(*read_state(bytes), c.state) << c.name;
  }
}

TEST(ReadWrittenState, LeavesEveryOtherFormToTheGeneralReader) {
  const std::string sample = serialize_state(SAMPLE);
  // Changes the first match only. The text must occur, as replace throws on a failed find. The
  // comma in "size": 1, matters: it keeps the search from stopping at a size that merely begins
  // with 1, such as 10.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = sample;
    return text.replace(text.find(from), from.size(), to);
  };
  const struct {
    std::string name;
    std::string document;
  } cases[] = {
      {"paths out of order", replaced("\"a/b c.pak\"", "\"A\"")},
      {"a path given twice", replaced("\"a/b c.pak\"", "\"a\"")},
      {"a leading zero", replaced("\"size\": 1,", "\"size\": 01,")},
      {"a number past 64 bits", replaced("18446744073709551615", "18446744073709551616")},
      {"a negative number", replaced("\"modified\": 2,", "\"modified\": -0,")},
      {"a number with a fraction", replaced("\"size\": 10,", "\"size\": 10.0,")},
      {"an escape", replaced("\"bb\"", "\"b\\u0062\"")},
      {"a raw tab", replaced("\"bb\"", "\"b\tb\"")},
      {"DEL", replaced("\"bb\"", "\"b\x7f\"")},
      {"UTF-8", replaced("\"bb\"", "\"\xC5\xBC\"")},
      {"not UTF-8", replaced("\"bb\"", "\"\xC5\"")},
      {"carriage returns", replaced("\n", "\r\n")},
      {"a final line feed", sample + "\n"},
      {"a second value", sample + "{}"},
      {"a NUL after the end", sample + '\0'},
      {"keys in another order",
       replaced("\"size\": 1,\n      \"modified\": 2,", "\"modified\": 2,\n      \"size\": 1,")},
      {"compact", R"({"manifestVersion":"1.0","files":{}})"},
      {"empty", ""},
  };
  for (const auto& c : cases) EXPECT_FALSE(read_written_state(c.document)) << c.name;
  // Each proper prefix, from the empty text to the one lacking just the last byte, has to be
  // refused, so a file cut short is never taken for a whole one.
  for (std::size_t length = 0; length < sample.size(); ++length) {
    EXPECT_FALSE(read_written_state(sample.substr(0, length))) << "cut to " << length;
  }
}

// Whatever one changed byte makes of a written state, a state taken here is the general
// reader's: it never takes a document that the general reader refuses or reads otherwise.
TEST(ReadWrittenState, AgreesWithTheGeneralReaderOnEveryChangedByte) {
  const std::string sample = serialize_state(SAMPLE);
  // The s suffix keeps the length of the literal; as a plain C string it would end at the leading
  // NUL and the list would be empty.
  const std::string stand_ins = "\0\t\n\r \"',-.019:[\\]aefu{}\x7f\x80\xC5\xFF"s;
  for (std::size_t at = 0; at < sample.size(); ++at) {
    for (const char c : stand_ins) {
      std::string document = sample;
      document[at] = c;
      const auto written = read_written_state(document);
      // Refusing is fine for any changed byte, since only accepted texts can disagree with the
      // general reader.
      if (!written) continue;
      const auto general = read_state(document);
      ASSERT_TRUE(general) << "byte " << at << " as " << int(c) << ": " << general.error();
      EXPECT_EQ(*written, *general) << "byte " << at << " as " << int(c);
    }
  }
}

// Every byte value at every place of the first, the eight-byte and the last steps ends the plain
// front there exactly when the table says it is not plain.
TEST(PlainJsonLength, StopsAtTheFirstByteThatIsNotPlain) {
  // Lengths below, at and just past one step of eight, then two full steps, and two steps with
  // three bytes left over.
  for (std::size_t size : {1u, 7u, 8u, 9u, 16u, 19u}) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int c = 0; c < 256; ++c) {
        std::string text(size, 'a');
        text[at] = static_cast<char>(c);
        // Indexed by the int, which runs from 0 to 255; the char in the text may be negative for
        // the upper half.
        const bool plain = PLAIN_JSON_BYTES[static_cast<std::size_t>(c)];
        // With a byte at place 10 of 19 that the table marks as not plain the length is 10; with a
        // plain one it is the full 19.
        EXPECT_EQ(plain_json_length(text), plain ? size : at) << size << " " << at << " " << c;
      }
    }
  }
}

}  // namespace
}  // namespace launcher
