#include "core/records/state_file.h"

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "core/platform/platform.h"
#include "core/records/json_reader.h"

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

}  // namespace

LocalState load_state(const std::filesystem::path& game_dir) {
  const auto bytes = read_whole_file(state_path(game_dir));
  if (!bytes) return {};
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
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) return Err{UpdateError::Io{path, error}};
  return {};
}

bool state_file_exists(const std::filesystem::path& game_dir) {
  const auto metadata = platform::file_metadata(state_path(game_dir));
  return metadata && metadata->is_regular;
}

std::string serialize_state(const LocalState& state) {
  using Json = nlohmann::ordered_json;  // keeps the keys in the order written
  Json files = Json::object();
  auto& members = files.get_ref<Json::object_t&>();
  for (const auto& [path, record] : state.files) {
    Json entry = Json::object();
    entry["size"] = record.size;
    entry["modified"] = record.modified;
    entry["hash"] = record.hash;
    // The paths are unique and already in byte order: append them without the ordered map's
    // linear search for an existing key.
    members.emplace_back(path, std::move(entry));
  }
  Json document = Json::object();
  document["manifestVersion"] = state.manifest_version;
  document["files"] = std::move(files);
  // replace: a text that is not UTF-8 is written with U+FFFD rather than by throwing.
  return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace launcher
