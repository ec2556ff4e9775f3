// The manifest path rule. Beyond crashes it checks that a path the rule passes lands inside the
// game folder as one component per segment, off the state file, and passes again when rebuilt
// from those components; and that a refusal is one line of text naming the path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/paths/manifest_path.h"
#include "fuzz/fuzz_checks.h"

namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using launcher::fuzz::require;
  const std::string_view path = launcher::fuzz::as_text(data, size);
  const auto checked = launcher::check_manifest_path(path);
  if (!checked) {
    const auto* manifest = checked.error().get_if<launcher::UpdateError::Manifest>();
    require(manifest != nullptr && manifest->text.starts_with("path \""));
    require(launcher::fuzz::is_one_line_of_text(manifest->text));
    return 0;
  }
  require(ascii_lower(path) != ".launcher-state.json");

  const std::filesystem::path game = "game";
  const auto local = launcher::local_path(path, game);
  auto component = local.begin();
  require(component != local.end() && *component == game);
  std::string rebuilt;
  for (++component; component != local.end(); ++component) {
    const auto utf8 = component->u8string();
    const std::string segment(utf8.begin(), utf8.end());
    require(!segment.empty() && segment != "." && segment != "..");
    if (!rebuilt.empty()) rebuilt += '/';
    rebuilt += segment;
  }
  require(rebuilt == path);
  require(launcher::check_manifest_path(rebuilt).has_value());
  return 0;
}
