/*
 * Validates the manifest's file list in one pass, stopping at the first failure. The set of
 * lower-cased paths grows with the loop, so each path is compared with those before it. Hashes are
 * rewritten as the loop goes, so a manifest refused at a later file may already be partly changed.
 */
#include "core/update/validate_manifest.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/paths/manifest_path.h"

namespace launcher {
namespace {

// The default lower-case mapping of Unicode, final sigma included.
std::string unicode_lower(std::string_view text) {
  std::string lower;
  icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(lower);
  return lower;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

UpdateError manifest_error(std::string text) {
  return UpdateError{UpdateError::Manifest{text}};
}

}  // namespace

Result<void> validate_manifest(Manifest& manifest) {
  std::set<std::string> keys;
  for (ManifestFile& file : manifest.files) {
    if (auto checked = check_manifest_path(file.path); !checked) return checked;
    // insert reports false for a key already present: "Data/A.pak" and "data/a.PAK" both give
    // "data/a.pak", so the second is refused.
    if (!keys.insert(unicode_lower(file.path)).second) {
      return Err{manifest_error("duplicate path " + file.path)};
    }
    if (file.hash.size() != 64 || !std::all_of(file.hash.begin(), file.hash.end(), is_hex_digit)) {
      return Err{manifest_error("bad SHA-256 for " + file.path)};
    }
    for (char& c : file.hash) {
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return {};
}

}  // namespace launcher
