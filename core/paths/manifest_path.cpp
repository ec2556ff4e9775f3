#include "core/paths/manifest_path.h"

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

bool has_forbidden_byte(std::string_view path) {
  return path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos;
}

bool has_bad_segment(std::string_view path) {
  for (;;) {
    const auto slash = path.find('/');
    const auto segment = path.substr(0, slash);
    if (segment.empty() || segment == "." || segment == "..") return true;
    if (slash == std::string_view::npos) return false;
    path.remove_prefix(slash + 1);
  }
}

bool is_reserved(std::string_view path) {
  std::string folded(path);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded == ".launcher-state.json" || folded == "launcher.local.json" ||
         folded.ends_with(".part");
}

}  // namespace

Result<void> check_manifest_path(std::string_view path) {
  if (path.empty()) return refused(path, "is empty");
  if (has_forbidden_byte(path)) return refused(path, "contains a forbidden character");
  if (has_bad_segment(path)) return refused(path, "is not a plain relative path");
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
