#include "core/records/json_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace launcher {
namespace {

using Json = nlohmann::json;

// ---- Schemas: what each record accepts, in declared order -------------------------------

// What a JSON value must be to fill its place. Skip takes any value and keeps nothing.
enum class Kind { Skip, Text, U64, Record, Sequence, Map };

struct RecordSchema;

// Adds a fresh element to a vector or map (under `key`) and gives its address.
using AddElement = void* (*)(void* container, const std::string& key);

// A place for one value: what it must be and the object it fills.
struct Slot {
  Kind kind = Kind::Skip;
  const RecordSchema* record = nullptr;  // Record: its schema; Sequence, Map: the element's
  AddElement add = nullptr;              // Sequence, Map
  void* target = nullptr;
};

struct Field {
  std::string_view key;
  bool required;
  Kind kind;
  const RecordSchema* element;
  AddElement add;
  void* (*get)(void* record);
};

struct RecordSchema {
  std::string_view name;
  std::span<const Field> fields;
};

template <class Owner, class T>
Owner owner_of(T Owner::*);
template <auto M>
using OwnerOf = decltype(owner_of(M));
template <auto M>
using MemberOf = std::remove_reference_t<decltype(std::declval<OwnerOf<M>&>().*M)>;

template <class T>
constexpr bool IS_VECTOR = false;
template <class T>
constexpr bool IS_VECTOR<std::vector<T>> = true;
template <class T>
constexpr bool IS_MAP = false;
template <class T>
constexpr bool IS_MAP<std::map<std::string, T>> = true;

template <auto M>
void* member(void* record) {
  return &(static_cast<OwnerOf<M>*>(record)->*M);
}

template <class T>
void* append(void* container, const std::string& /*key*/) {
  return &static_cast<std::vector<T>*>(container)->emplace_back();
}

template <class T>
void* put(void* container, const std::string& key) {
  auto& map = *static_cast<std::map<std::string, T>*>(container);
  // The state file lists its paths in order, so the end is the place to look first.
  T& element = map.try_emplace(map.end(), key)->second;
  element = T{};  // a key given again replaces the earlier value as a whole
  return &element;
}

constexpr bool REQUIRED = true;
constexpr bool OPTIONAL = false;

// The field's kind follows from the member's type, so the table cannot mismatch them.
template <auto M>
constexpr Field field(std::string_view key, bool required, const RecordSchema* element = nullptr) {
  using T = MemberOf<M>;
  if constexpr (std::is_same_v<T, std::string>) {
    return {key, required, Kind::Text, nullptr, nullptr, member<M>};
  } else if constexpr (std::is_same_v<T, std::uint64_t>) {
    return {key, required, Kind::U64, nullptr, nullptr, member<M>};
  } else if constexpr (IS_VECTOR<T>) {
    return {key, required, Kind::Sequence, element, append<typename T::value_type>, member<M>};
  } else {
    static_assert(IS_MAP<T>);
    return {key, required, Kind::Map, element, put<typename T::mapped_type>, member<M>};
  }
}

constexpr Field MANIFEST_FILE_FIELDS[] = {
    field<&ManifestFile::path>("path", REQUIRED),
    field<&ManifestFile::hash>("hash", REQUIRED),
    field<&ManifestFile::size>("size", REQUIRED),
};
constexpr RecordSchema MANIFEST_FILE{"ManifestFile", MANIFEST_FILE_FIELDS};

constexpr Field MANIFEST_FIELDS[] = {
    field<&Manifest::version>("version", REQUIRED),
    field<&Manifest::generated_at_utc>("generatedAtUtc", OPTIONAL),
    field<&Manifest::base_url>("baseUrl", OPTIONAL),
    field<&Manifest::files>("files", REQUIRED, &MANIFEST_FILE),
};
constexpr RecordSchema MANIFEST{"Manifest", MANIFEST_FIELDS};

constexpr Field LAUNCHER_INFO_FIELDS[] = {
    field<&LauncherInfo::version>("version", REQUIRED),
    field<&LauncherInfo::files>("files", REQUIRED, &MANIFEST_FILE),
};
constexpr RecordSchema LAUNCHER_INFO{"LauncherInfo", LAUNCHER_INFO_FIELDS};

constexpr Field FILE_RECORD_FIELDS[] = {
    field<&FileRecord::size>("size", REQUIRED),
    field<&FileRecord::modified>("modified", REQUIRED),
    field<&FileRecord::hash>("hash", REQUIRED),
};
constexpr RecordSchema FILE_RECORD{"FileRecord", FILE_RECORD_FIELDS};

constexpr Field LOCAL_STATE_FIELDS[] = {
    field<&LocalState::manifest_version>("manifestVersion", OPTIONAL),
    field<&LocalState::files>("files", OPTIONAL, &FILE_RECORD),
};
constexpr RecordSchema LOCAL_STATE{"LocalState", LOCAL_STATE_FIELDS};

Slot field_slot(const Field& field, void* record) {
  return {field.kind, field.element, field.add, field.get(record)};
}

// ---- Positions ----------------------------------------------------------------------------

// The bytes that the parser has taken so far. nlohmann names positions only in its own
// syntax errors, so the record errors count them through the input iterator.
struct Consumed {
  std::size_t bytes = 0;
  bool end_seen = false;  // the parser has looked past the last byte
};

class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, Consumed* consumed) : at_(at), consumed_(consumed) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++consumed_->bytes;
    return *this;
  }
  CountingIterator operator++(int) {
    const CountingIterator before = *this;
    ++*this;
    return before;
  }
  // The parser compares only its position with the end, once before each read.
  bool operator==(const CountingIterator& other) const {
    if (at_ != other.at_) return false;
    consumed_->end_seen = true;
    return true;
  }

 private:
  const char* at_;
  Consumed* consumed_;
};

// " at line L column C" after `offset` bytes: lines counted from 1, the column is the number of
// bytes of the current line taken so far (0 right after a line feed).
std::string position_text(std::string_view document, std::size_t offset) {
  const std::string_view taken = document.substr(0, offset);
  const auto line = 1 + std::count(taken.begin(), taken.end(), '\n');
  const auto line_feed = taken.rfind('\n');
  const auto column = line_feed == std::string_view::npos ? offset : offset - line_feed - 1;
  return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 2: " lead, as the position is added in our own form.
std::string parser_message(std::string_view what) {
  if (const auto id_end = what.find("] "); id_end != std::string_view::npos) {
    what.remove_prefix(id_end + 2);
  }
  if (what.starts_with("parse error")) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
  }
  return std::string(what);
}

// ---- Messages -----------------------------------------------------------------------------

// A string as messages show it: quoted, with quotes, backslashes and control bytes escaped.
std::string quoted_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u{%x}", static_cast<unsigned>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

struct FloatText {
  const std::string* text;  // as written in the document
};
using Scalar =
    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, FloatText, std::string*>;

std::string describe(const Scalar& value) {
  if (std::holds_alternative<std::nullptr_t>(value)) return "null";
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "boolean `true`" : "boolean `false`";
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return "integer `" + std::to_string(*i) + "`";
  if (const auto* u = std::get_if<std::uint64_t>(&value)) {
    return "integer `" + std::to_string(*u) + "`";
  }
  if (const auto* f = std::get_if<FloatText>(&value)) return "floating point `" + *f->text + "`";
  return "string " + quoted_text(*std::get<std::string*>(value));
}

std::string expectation(const Slot& slot) {
  switch (slot.kind) {
    case Kind::Text:
      return "a string";
    case Kind::U64:
      return "u64";
    case Kind::Record:
      return "struct " + std::string(slot.record->name);
    case Kind::Sequence:
      return "a sequence";
    case Kind::Map:
      return "a map";
    case Kind::Skip:
      break;
  }
  return "any value";
}

// ---- The SAX handler ----------------------------------------------------------------------

// Fills the records in place while nlohmann parses, one frame per open record or container.
// Every callback returns false to stop the parser at the first refusal.
class RecordHandler {
 public:
  RecordHandler(std::string_view document, const Consumed& consumed, Slot root)
      : document_(document), consumed_(consumed), root_(root) {}

  const std::string& error() const { return error_; }

  bool null() { return scalar(nullptr, taken()); }
  bool boolean(bool value) { return scalar(value, taken()); }
  bool number_integer(Json::number_integer_t value) { return scalar(value, number_end()); }
  bool number_unsigned(Json::number_unsigned_t value) { return scalar(value, number_end()); }
  bool number_float(Json::number_float_t /*value*/, const Json::string_t& text) {
    return scalar(FloatText{&text}, number_end());
  }
  bool string(Json::string_t& value) { return scalar(&value, taken()); }
  bool binary(Json::binary_t& /*value*/) { return true; }  // only binary formats produce it
  bool start_object(std::size_t /*elements*/) { return open(true); }
  bool start_array(std::size_t /*elements*/) { return open(false); }
  bool key(Json::string_t& name);
  bool end_object();
  bool end_array();
  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const Json::exception& error) {
    return fail(parser_message(error.what()), std::min(position, document_.size()));
  }

 private:
  enum class Form { RecordObject, RecordArray, Sequence, Map };
  struct Frame {
    Form form;
    Slot slot;             // the place this value fills
    std::uint32_t seen{};  // RecordObject: one bit per field given
    std::size_t next{};    // RecordArray: index of the next field
    Slot pending{};        // RecordObject, Map: the place of the value after the last key
  };

  std::size_t taken() const { return consumed_.bytes; }
  // The lexer reads one byte past a number (unless the document ends there).
  std::size_t number_end() const { return consumed_.bytes - (consumed_.end_seen ? 0 : 1); }

  bool fail(std::string problem, std::size_t offset) {
    error_ = std::move(problem) + position_text(document_, offset);
    return false;
  }

  bool next_slot(Slot& slot, std::size_t offset);
  bool scalar(Scalar value, std::size_t offset);
  bool open(bool is_object);

  std::string_view document_;
  const Consumed& consumed_;
  Slot root_;
  std::vector<Frame> stack_;
  std::size_t skip_depth_ = 0;  // nesting inside a value that is skipped
  std::string error_;
};

// The place of the value that begins now; false for an element past a record array's end.
bool RecordHandler::next_slot(Slot& slot, std::size_t offset) {
  if (stack_.empty()) {
    slot = root_;
    return true;
  }
  Frame& top = stack_.back();
  if (top.form == Form::RecordArray) {
    const auto fields = top.slot.record->fields;
    if (top.next == fields.size()) return fail("trailing characters", offset);
    slot = field_slot(fields[top.next++], top.slot.target);
  } else if (top.form == Form::Sequence) {
    slot = {Kind::Record, top.slot.record, nullptr, top.slot.add(top.slot.target, {})};
  } else {
    slot = top.pending;
  }
  return true;
}

bool RecordHandler::scalar(Scalar value, std::size_t offset) {
  if (skip_depth_ > 0) return true;
  Slot slot;
  if (!next_slot(slot, offset)) return false;
  if (slot.kind == Kind::Skip) return true;
  if (slot.kind == Kind::Text) {
    if (auto* text = std::get_if<std::string*>(&value)) {
      // A copy, not a move: the parser's buffer keeps its capacity for the next string.
      *static_cast<std::string*>(slot.target) = **text;
      return true;
    }
  }
  if (slot.kind == Kind::U64) {
    if (const auto* u = std::get_if<std::uint64_t>(&value)) {
      *static_cast<std::uint64_t*>(slot.target) = *u;
      return true;
    }
    // nlohmann gives every number with a minus sign as signed; "-0" is still the integer 0.
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
      if (*i != 0) return fail("invalid value: " + describe(value) + ", expected u64", offset);
      *static_cast<std::uint64_t*>(slot.target) = 0;
      return true;
    }
  }
  return fail("invalid type: " + describe(value) + ", expected " + expectation(slot), offset);
}

bool RecordHandler::open(bool is_object) {
  if (skip_depth_ > 0) {
    ++skip_depth_;
    return true;
  }
  const std::size_t offset = taken();
  Slot slot;
  if (!next_slot(slot, offset)) return false;
  if (slot.kind == Kind::Skip) {
    skip_depth_ = 1;
    return true;
  }
  if (slot.kind == Kind::Record) {
    stack_.push_back({is_object ? Form::RecordObject : Form::RecordArray, slot});
    return true;
  }
  if (slot.kind == (is_object ? Kind::Map : Kind::Sequence)) {
    stack_.push_back({is_object ? Form::Map : Form::Sequence, slot});
    return true;
  }
  const std::string found = is_object ? "map" : "sequence";
  return fail("invalid type: " + found + ", expected " + expectation(slot), offset);
}

bool RecordHandler::key(Json::string_t& name) {
  if (skip_depth_ > 0) return true;
  Frame& top = stack_.back();
  if (top.form == Form::Map) {
    top.pending = {Kind::Record, top.slot.record, nullptr, top.slot.add(top.slot.target, name)};
    return true;
  }
  top.pending = Slot{};  // a key the record does not have: its value is skipped
  const auto fields = top.slot.record->fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key != name) continue;
    if (top.seen & (1u << i)) return fail("duplicate field `" + name + "`", taken());
    top.seen |= 1u << i;
    top.pending = field_slot(fields[i], top.slot.target);
  }
  return true;
}

bool RecordHandler::end_object() {
  if (skip_depth_ > 0) {
    --skip_depth_;
    return true;
  }
  const Frame& top = stack_.back();
  if (top.form == Form::RecordObject) {
    const auto fields = top.slot.record->fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].required && !(top.seen & (1u << i))) {
        return fail("missing field `" + std::string(fields[i].key) + "`", taken());
      }
    }
  }
  stack_.pop_back();
  return true;
}

bool RecordHandler::end_array() {
  if (skip_depth_ > 0) {
    --skip_depth_;
    return true;
  }
  const Frame& top = stack_.back();
  if (top.form == Form::RecordArray) {
    const RecordSchema& record = *top.slot.record;
    for (std::size_t i = top.next; i < record.fields.size(); ++i) {
      if (!record.fields[i].required) continue;
      return fail("invalid length " + std::to_string(i) + ", expected struct " +
                      std::string(record.name) + " with " + std::to_string(record.fields.size()) +
                      " elements",
                  taken());
    }
  }
  stack_.pop_back();
  return true;
}

template <class T>
Result<T, std::string> read_document(std::string_view body, const RecordSchema& schema) {
  // nlohmann would skip a byte-order mark silently; these documents must not have one.
  if (body.starts_with("\xEF\xBB\xBF")) return Err{"expected value" + position_text(body, 1)};
  T record{};
  Consumed consumed;
  RecordHandler handler(body, consumed, {Kind::Record, &schema, nullptr, &record});
  const CountingIterator first(body.data(), &consumed);
  const CountingIterator last(body.data() + body.size(), &consumed);
  // Strict: nothing but whitespace may follow the value. The SAX parser reports every
  // problem through parse_error and throws nothing of its own.
  if (!Json::sax_parse(first, last, &handler, Json::input_format_t::json, true)) {
    return Err{handler.error()};
  }
  return record;
}

}  // namespace

Result<Manifest, std::string> read_manifest(std::string_view body) {
  return read_document<Manifest>(body, MANIFEST);
}

Result<LauncherInfo, std::string> read_launcher_info(std::string_view body) {
  return read_document<LauncherInfo>(body, LAUNCHER_INFO);
}

Result<LocalState, std::string> read_state(std::string_view body) {
  return read_document<LocalState>(body, LOCAL_STATE);
}

}  // namespace launcher
