/*
 * Checks how a file's download address is built from the manifest's address, a base and the file's
 * path, and which error text a bad base gives. The address cases form one table that a
 * parameterised test runs row by row, each under its own name. Separate tests cover showing an
 * address without its password and deciding whether a Content-Range value starts at a wanted
 * offset.
 */
#include "core/update/file_url.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/net/content_range.h"
#include "core/net/url.h"

namespace launcher {
namespace {

struct AddressCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // and underscores only.
  const char* name;
  const char* manifest;
  const char* base_url;
  const char* path;
  const char* expected;  // or the error text
  // Decides how `expected` is read. Rows that leave it out expect success.
  bool ok = true;
};

// GoogleTest finds this through the namespace of AddressCase, so the two must stay together.
// Without it a failure would print the row as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.name;
}

class FileUrl : public testing::TestWithParam<AddressCase> {};

TEST_P(FileUrl, BuildsTheDownloadAddress) {
  const auto& c = GetParam();
  auto manifest = Url::parse(c.manifest);
  // The manifest's address has to parse in every row, so an expected error comes from file_url and
  // not from this step.
  ASSERT_TRUE(manifest.has_value());
  auto url = file_url(*manifest, c.base_url, c.path);
  if (c.ok) {
    ASSERT_TRUE(url.has_value()) << display_update_error(url.error());
    EXPECT_EQ(url->text(), c.expected);
  } else {
    ASSERT_FALSE(url.has_value());
    EXPECT_EQ(url.error().get_if<UpdateError::Manifest>()->text, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileUrl,
    testing::Values(
        AddressCase{"ManifestFolder", "https://h/patches/version.json", "", "Data/file 1.bin",
                    "https://h/patches/Data/file%201.bin"},
        AddressCase{"RelativeBase", "https://h/patches/version.json", "files", "Data/file 1.bin",
                    "https://h/patches/files/Data/file%201.bin"},
        AddressCase{"RelativeBaseWithSlash", "https://h/patches/version.json", "files/",
                    "Data/file 1.bin", "https://h/patches/files/Data/file%201.bin"},
        AddressCase{"RootedBase", "https://h/patches/version.json", "/cdn/", "Data/a.bin",
                    "https://h/cdn/Data/a.bin"},
        AddressCase{"RootBase", "https://h/patches/version.json", "/", "a.bin", "https://h/a.bin"},
        AddressCase{"AbsoluteBase", "https://h/patches/version.json", "http://cdn.test:8080/g",
                    "a/b", "http://cdn.test:8080/g/a/b"},
        AddressCase{"ManifestQueryDropped", "https://h/p/version.json?sig=1#top", "", "a",
                    "https://h/p/a"},
        // The "/" is added to the text of the base, so after its query.
        AddressCase{"BaseQueryKept", "https://h/p/version.json", "https://c/d/?sig=2", "a",
                    "https://c/d/a?sig=2/"},
        AddressCase{"EscapedBytes", "https://h/v.json", "", "sp ace%#?\"<>`{}\\x",
                    "https://h/sp%20ace%25%23%3F%22%3C%3E%60%7B%7D%5Cx"},
        AddressCase{"KeptBytes", "https://h/v.json", "", "^[]&=+;!$'()*,:@~",
                    "https://h/^[]&=+;!$'()*,:@~"},
        AddressCase{"NonAscii", "https://h/v.json", "", "Zażółć/\x7f",
                    "https://h/Za%C5%BC%C3%B3%C5%82%C4%87/%7F"},
        AddressCase{"BackslashOnlyForHttp", "ftp://h/v.json", "", "a\\b", "ftp://h/a\\b"},
        AddressCase{"OpaqueBase", "https://h/v.json", "mailto:someone", "a",
                    "bad URL: URL cannot hold a path", false},
        // A base that the parser refuses says what has to be percent-encoded.
        AddressCase{"BaseWithASpace", "https://h/v.json", "game files", "a",
                    "bad URL: contains a space, which must be percent-encoded", false},
        AddressCase{"BaseWithANonAsciiLetter", "https://h/v.json", "https://h/gr\xc3\xa1", "a",
                    "bad URL: contains a non-ASCII character, which must be percent-encoded",
                    false},
        AddressCase{"BaseWithAControlByte", "https://h/v.json", "a\tb", "a",
                    "bad URL: contains a control character, which must be percent-encoded", false},
        AddressCase{"BaseWithACaret", "https://h/v.json", "/a^b", "a",
                    "bad URL: contains \"^\", which must be percent-encoded", false},
        AddressCase{"BaseWithALonePercent", "https://h/v.json", "100%", "a",
                    "bad URL: contains a \"%\" without two hexadecimal digits after it, which "
                    "must be written %25",
                    false},
        AddressCase{"BaseWithTwoNumberSigns", "https://h/v.json", "a#b#c", "a",
                    "bad URL: contains a second \"#\", which must be percent-encoded", false},
        AddressCase{"BaseWithABracketInThePath", "https://h/v.json", "http://[::1]:8/a]", "a",
                    "bad URL: contains \"]\" outside the host, which must be percent-encoded",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The bracket opens an IPv6 host that never closes. Only the prefix is compared, so the parser may
// word the rest as it likes.
TEST(FileUrlErrors, ABaseThatDoesNotParseIsABadUrl) {
  auto url = file_url(*Url::parse("https://h/v.json"), "http://[bad", "a");
  ASSERT_FALSE(url.has_value());
  EXPECT_TRUE(url.error().get_if<UpdateError::Manifest>()->text.starts_with("bad URL: "));
}

TEST(Url, DisplayDropsOnlyThePassword) {
  EXPECT_EQ(Url::parse("https://me:pw@h:1/a?b")->display(), "https://me@h:1/a?b");
  EXPECT_EQ(Url::parse("https://me@h/a")->display(), "https://me@h/a");
  // An empty password goes as well, together with its colon.
  EXPECT_EQ(Url::parse("https://me:@h/a")->display(), "https://me@h/a");
  // The "@" stands in the query, so "me:pw" is no login here and stays.
  EXPECT_EQ(Url::parse("https://h/a?to=me:pw@x")->display(), "https://h/a?to=me:pw@x");
  // A file's address keeps bytes such as "[" and "^", which the URL parser refuses.
  EXPECT_EQ(file_url(*Url::parse("https://me:pw@h/v.json"), "", "[a]^b")->display(),
            "https://me@h/[a]^b");
  // text() keeps the password, so a message meant for people needs display().
  EXPECT_EQ(Url::parse("https://me:pw@h/a")->text(), "https://me:pw@h/a");
  EXPECT_EQ(Url::parse("not a url").error(), "contains a space, which must be percent-encoded");
  // An address without a scheme does not parse on its own; it can only serve as a base.
  EXPECT_FALSE(Url::parse("/relative").has_value());
  EXPECT_EQ(Url::parse("HTTPS://h/")->scheme(), "https");
}

// A value counts only if it is well formed and its first number equals the offset.
TEST(ContentRange, StartsAtTheOffsetOnly) {
  EXPECT_TRUE(content_range_starts_at("bytes 40-99/100", 40));
  // One plus sign before the number is accepted; two are refused below.
  EXPECT_TRUE(content_range_starts_at("bytes +40-99/100", 40));
  EXPECT_TRUE(content_range_starts_at("bytes 40\t", 0) == false);
  // The largest 64-bit number still fits. The next one must be refused and not wrap round to 0,
  // which is why 0 is the offset asked for there.
  EXPECT_TRUE(content_range_starts_at("bytes 18446744073709551615-", 18446744073709551615u));
  EXPECT_FALSE(content_range_starts_at("bytes 18446744073709551616-", 0));
  EXPECT_FALSE(content_range_starts_at("bytes ++40-99/100", 40));
  EXPECT_FALSE(content_range_starts_at("bytes -40-99/100", 40));
  // No number before the dash must not be read as 0.
  EXPECT_FALSE(content_range_starts_at("bytes -99/100", 0));
  // The offset matches here and in the next line, but a control byte or a non-ASCII byte anywhere
  // in the value spoils it.
  EXPECT_FALSE(content_range_starts_at("bytes 40-99/100\x01", 40));
  EXPECT_FALSE(content_range_starts_at("bytes 40-99/\xc3\xa9", 40));
  EXPECT_FALSE(content_range_starts_at("bytes=40-99/100", 40));
  // The text up to the dash has to be a number as a whole; reading digits until the "x" would give
  // a false match.
  EXPECT_FALSE(content_range_starts_at("bytes 040x-", 40));
}

}  // namespace
}  // namespace launcher
