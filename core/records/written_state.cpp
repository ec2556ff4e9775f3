#include "core/records/written_state.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "core/records/plain_json_text.h"

namespace launcher {
namespace {

// Reads the document from the front, one expected piece after the other.
class Cursor {
 public:
  explicit Cursor(std::string_view rest) : rest_(rest) {}

  bool at_end() const { return rest_.empty(); }

  bool literal(std::string_view text) {
    if (!rest_.starts_with(text)) return false;
    rest_.remove_prefix(text.size());
    return true;
  }

  // A JSON string of plain bytes, which stand for themselves.
  std::optional<std::string_view> plain_text() {
    if (!literal("\"")) return std::nullopt;
    const std::size_t length = plain_json_length(rest_);
    if (length == rest_.size() || rest_[length] != '"') return std::nullopt;
    const auto text = rest_.substr(0, length);
    rest_.remove_prefix(length + 1);
    return text;
  }

  // Plain decimal digits without a leading zero that fit 64 bits: the JSON integers read as u64.
  std::optional<std::uint64_t> number() {
    if (rest_.empty() || rest_[0] < '0' || rest_[0] > '9') return std::nullopt;
    if (rest_[0] == '0' && rest_.size() > 1 && rest_[1] >= '0' && rest_[1] <= '9') {
      return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc{}) return std::nullopt;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value;
  }

 private:
  std::string_view rest_;
};

// One member of "files" after its path: the record as serialize_state writes it.
std::optional<FileRecord> record(Cursor& in) {
  if (!in.literal(": {\n      \"size\": ")) return std::nullopt;
  const auto size = in.number();
  if (!size || !in.literal(",\n      \"modified\": ")) return std::nullopt;
  const auto modified = in.number();
  if (!modified || !in.literal(",\n      \"hash\": ")) return std::nullopt;
  const auto hash = in.plain_text();
  if (!hash || !in.literal("\n    }")) return std::nullopt;
  return FileRecord{*size, *modified, std::string(*hash)};
}

}  // namespace

std::optional<LocalState> read_written_state(std::string_view document) {
  Cursor in(document);
  if (!in.literal("{\n  \"manifestVersion\": ")) return std::nullopt;
  const auto version = in.plain_text();
  if (!version || !in.literal(",\n  \"files\": {")) return std::nullopt;
  LocalState state{std::string(*version), {}};
  if (!in.literal("}")) {
    std::string_view separator = "\n    ";
    std::optional<std::string_view> previous;
    do {
      if (!in.literal(separator)) return std::nullopt;
      separator = ",\n    ";
      const auto path = in.plain_text();
      // In strictly rising order no path is given twice, and each one goes at the end.
      if (!path || (previous && *path <= *previous)) return std::nullopt;
      auto file = record(in);
      if (!file) return std::nullopt;
      state.files.emplace_hint(state.files.end(), std::string(*path), std::move(*file));
      previous = path;
    } while (!in.literal("\n  }"));
  }
  if (!in.literal("\n}") || !in.at_end()) return std::nullopt;
  return state;
}

}  // namespace launcher
