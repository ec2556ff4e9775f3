/*
 * Checks which manifests validate_manifest refuses, with what text, and how it rewrites those it
 * accepts. Each case is turned into a manifest by listing() and into a plain string by refusal(),
 * so one comparison covers both outcomes.
 */
#include "core/update/validate_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors/update_error.h"

namespace launcher {
namespace {

// 64 hex digits, the accepted form, so that cases about paths cannot fail on the hash.
const std::string HASH(64, 'a');

Manifest listing(std::vector<ManifestFile> files) {
  return Manifest{"1", "", "", files};
}

// The validation's refusal text, or "" when the manifest passes.
std::string refusal(Manifest manifest) {
  // The manifest is changed in place, hence the parameter by value: the caller's copy keeps its
  // spelling.
  auto valid = validate_manifest(manifest);
  if (valid) return "";
  const auto* text = valid.error().get_if<UpdateError::Manifest>();
  // A different kind of error gets a text that no case expects, so it fails the comparison and
  // does not pass for a valid manifest.
  return text != nullptr ? text->text : "not a manifest error";
}

// Entries are judged in order, and within an entry the path comes before the hash. With "a.pak"
// (hash "x") followed by "A.pak", the bad hash is reported and the duplicate is never reached. For
// duplicates the later path is named, as it was written.
TEST(ValidateManifest, RefusesTheFirstBadEntryWithItsReason) {
  const struct {
    const char* name;
    std::vector<ManifestFile> files;
    std::string refusal;
  } cases[] = {
      {"letter case",
       {{"Data/A.pak", HASH, 1}, {"data/a.pak", HASH, 1}},
       "duplicate path data/a.pak"},
      {"diaeresis",
       {{"\xC3\x84.pak", HASH, 1}, {"\xC3\xA4.pak", HASH, 1}},  // Ä, ä
       "duplicate path \xC3\xA4.pak"},
      // ΟΔΟΣ lower-cases with a final sigma, so it meets οδος but not οδοσ.
      {"final sigma",
       {{"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", HASH, 1},
        {"\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", HASH, 1}},
       "duplicate path \xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},
      {"medial sigma",
       {{"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", HASH, 1},
        {"\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83", HASH, 1}},
       ""},
      {"sharp s is not SS",
       {{"stra\xC3\x9F"
         "e",
         HASH, 1},
        {"STRASSE", HASH, 1}},
       ""},
      {"short hash", {{"a.pak", std::string(63, 'a'), 1}}, "bad SHA-256 for a.pak"},
      {"long hash", {{"a.pak", std::string(65, 'a'), 1}}, "bad SHA-256 for a.pak"},
      {"not hex", {{"a.pak", std::string(63, 'a') + "g", 1}}, "bad SHA-256 for a.pak"},
      {"earlier bad hash first", {{"a.pak", "x", 1}, {"A.pak", HASH, 1}}, "bad SHA-256 for a.pak"},
      {"path rule before hash",
       {{"/abs.pak", "x", 1}},
       "path \"/abs.pak\" is not a plain relative path"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(listing(c.files)), c.refusal) << c.name;
}

TEST(ValidateManifest, LowerCasesHashesAndKeepsPaths) {
  // 22 mixed digits and 42 more make the required 64; the digits 0 to 9 must come through
  // unchanged.
  Manifest manifest = listing({{"Data/A.pak", "0123456789ABCDEFabcdef" + std::string(42, 'F'), 1}});
  ASSERT_TRUE(validate_manifest(manifest).has_value());
  EXPECT_EQ(manifest.files[0].path, "Data/A.pak");
  EXPECT_EQ(manifest.files[0].hash, "0123456789abcdefabcdef" + std::string(42, 'f'));
}

}  // namespace
}  // namespace launcher
