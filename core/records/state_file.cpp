#include "core/records/state_file.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "core/platform/platform.h"
#include "core/records/json_reader.h"
#include "core/records/plain_json_text.h"
#include "core/records/written_state.h"

namespace launcher {
namespace {

std::filesystem::path state_path(const std::filesystem::path& game_dir) {
  return game_dir / STATE_FILE_NAME;
}

// The file's bytes, or nothing when any step of reading it fails.
std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
  auto file = platform::ReadFile::open(path);
  if (!file) return std::nullopt;
  std::string bytes;
  std::array<std::byte, 64 * 1024> buffer;
  for (;;) {
    const auto n = file->read(buffer);
    if (!n) return std::nullopt;
    if (*n == 0) return bytes;
    bytes.append(reinterpret_cast<const char*>(buffer.data()), *n);
  }
}

// Paths and hashes are nearly always printable ASCII with nothing to escape, and are copied as
// they are. Any other text goes through nlohmann's serializer, which also settles what becomes of
// bytes that are not UTF-8 (written as U+FFFD rather than by throwing).
void append_json_string(std::string& out, std::string_view text) {
  if (plain_json_length(text) != text.size()) {
    out += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

void append_number(std::string& out, std::uint64_t number) {
  char digits[20];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

}  // namespace

LocalState load_state(const std::filesystem::path& game_dir) {
  const auto bytes = read_whole_file(state_path(game_dir));
  if (!bytes) return {};
  if (auto written = read_written_state(*bytes)) return std::move(*written);
  auto state = read_state(*bytes);
  if (!state) return {};
  return std::move(*state);
}

Result<void> save_state(const std::filesystem::path& game_dir, const LocalState& state) {
  const auto path = state_path(game_dir);
  auto temp = path;
  temp += ".tmp";
  if (auto written = platform::write_whole_file(temp, serialize_state(state)); !written) {
    return Err{UpdateError::Io{temp, written.error()}};
  }
  if (auto replaced = platform::replace_file(temp, path); !replaced) {
    return Err{UpdateError::Io{path, replaced.error()}};
  }
  return {};
}

bool state_file_exists(const std::filesystem::path& game_dir) {
  const auto metadata = platform::file_metadata(state_path(game_dir));
  return metadata && metadata->is_regular;
}

std::string serialize_state(const LocalState& state) {
  // Written piece by piece rather than as an ordered_json tree: building and dumping that tree
  // took longer than all the file checks of an unchanged game of 20,000 files. The tests hold
  // these bytes to nlohmann's dump of the tree (indent 2), byte for byte.
  std::string out;
  out.reserve(128);
  out += "{\n  \"manifestVersion\": ";
  append_json_string(out, state.manifest_version);
  out += ",\n  \"files\": {";
  std::string_view separator = "\n";
  for (const auto& [path, record] : state.files) {
    out += separator;
    separator = ",\n";
    out += "    ";
    append_json_string(out, path);
    out += ": {\n      \"size\": ";
    append_number(out, record.size);
    out += ",\n      \"modified\": ";
    append_number(out, record.modified);
    out += ",\n      \"hash\": ";
    append_json_string(out, record.hash);
    out += "\n    }";
  }
  if (!state.files.empty()) out += "\n  ";
  out += "}\n}";
  return out;
}

}  // namespace launcher
