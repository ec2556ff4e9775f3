#include "core/paths/manifest_path.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/errors/update_error.h"
#include "core/paths/escaped_text.h"

namespace launcher {
namespace {

Err<UpdateError> refused(std::string_view path, std::string_view reason) {
  std::string text = "path \"";
  text += escaped_text(path);
  text += "\" ";
  text += reason;
  return Err{UpdateError{UpdateError::Manifest{std::move(text)}}};
}

// Calls `test` on each '/'-separated segment; true when it is true for one of them.
template <typename Test>
bool any_segment(std::string_view path, Test test) {
  for (;;) {
    const auto slash = path.find('/');
    if (test(path.substr(0, slash))) return true;
    if (slash == std::string_view::npos) return false;
    path.remove_prefix(slash + 1);
  }
}

bool has_forbidden_byte(std::string_view path) {
  return path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos;
}

bool is_not_plain(std::string_view segment) {
  return segment.empty() || segment == "." || segment == "..";
}

// Windows drops a name's trailing dots and spaces, so such a name is another file's alias.
bool ends_in_dot_or_space(std::string_view segment) {
  return segment.ends_with('.') || segment.ends_with(' ');
}

bool equals_ascii_folded(std::string_view text, std::string_view lower) {
  return std::ranges::equal(text, lower, [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

// Windows opens these as devices whatever the extension ("nul.txt", "Aux .dat").
bool is_device_name(std::string_view segment) {
  auto stem = segment.substr(0, segment.find('.'));
  while (stem.ends_with(' ')) stem.remove_suffix(1);
  constexpr std::array<std::string_view, 4> devices{"con", "prn", "aux", "nul"};
  if (std::ranges::any_of(devices, [&](auto d) { return equals_ascii_folded(stem, d); })) {
    return true;
  }
  const auto prefix = stem.substr(0, 3);
  if (!equals_ascii_folded(prefix, "com") && !equals_ascii_folded(prefix, "lpt")) return false;
  // Windows also counts the superscript digits of its code page 1252.
  constexpr std::array<std::string_view, 12> numbers{
      "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  return std::ranges::find(numbers, stem.substr(prefix.size())) != numbers.end();
}

// The launcher's own files at the top of the game folder, and every partial download.
bool is_reserved(std::string_view path) {
  constexpr std::array<std::string_view, 5> names{".launcher-state.json",
                                                  ".launcher-state.json.tmp", "launcher.local.json",
                                                  ".launcher-update", ".launcher-write-test"};
  constexpr std::string_view partial = ".part";
  return std::ranges::any_of(names, [&](auto name) { return equals_ascii_folded(path, name); }) ||
         (path.size() >= partial.size() &&
          equals_ascii_folded(path.substr(path.size() - partial.size()), partial));
}

}  // namespace

Result<void> check_manifest_path(std::string_view path) {
  if (path.empty()) return refused(path, "is empty");
  if (has_forbidden_byte(path)) return refused(path, "contains a forbidden character");
  if (any_segment(path, is_not_plain)) return refused(path, "is not a plain relative path");
  if (any_segment(path, ends_in_dot_or_space)) {
    return refused(path, "has a name ending in a dot or a space");
  }
  if (any_segment(path, is_device_name)) return refused(path, "names a device");
  if (is_reserved(path)) return refused(path, "is reserved for the launcher");
  return {};
}

std::filesystem::path local_path(std::string_view manifest_path,
                                 const std::filesystem::path& game_dir) {
  auto path = game_dir;
  push_path_segments(path, manifest_path);
  return path;
}

void push_path_segments(std::filesystem::path& folder, std::string_view relative) {
  for (;;) {
    const auto slash = relative.find('/');
    const auto segment = relative.substr(0, slash);
    // From UTF-8 explicitly: a narrow string would go through the Windows code page.
    folder /= std::filesystem::path(std::u8string(segment.begin(), segment.end()));
    if (slash == std::string_view::npos) return;
    relative.remove_prefix(slash + 1);
  }
}

}  // namespace launcher
