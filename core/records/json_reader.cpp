#include "core/records/json_reader.h"

#include <algorithm>
#include <charconv>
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

#include "core/text/escape.h"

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

// ---- The parser's input -----------------------------------------------------------------

// The document as nlohmann's lexer reads it, counted, with two changes where the lexer keeps to
// rules of its own rather than to JSON's:
// - it takes a NUL for the end of the input, so that a NUL after the value hid whatever followed.
//   A NUL outside a string is handed on as U+0001, which it refuses like any other stray control
//   byte; inside a string it refuses a NUL itself. Messages quote the document's own bytes.
// - it refuses a number beyond a double's range even in a skipped value, where only the grammar
//   counts. Such a number is handed on as "1e000..." of the same length, which fits.
class LexerInput {
 public:
  explicit LexerInput(std::string_view document)
      : document_(document), has_nul_(document.find('\0') != std::string_view::npos) {}

  std::size_t consumed() const { return consumed_; }
  bool end_seen() const { return end_seen_; }  // the lexer has looked past the last byte
  // Called after a key or a container's end, so never inside a string.
  void set_skipping(bool skipping) {
    if (skipping && !skipping_) place_ = Place::Outside;
    skipping_ = skipping;
    watched_ = has_nul_ || skipping_;
  }

  // Most documents have no NUL and are mostly read rather than skipped: such bytes go through
  // as they are, without following the strings.
  char at(std::size_t offset) { return watched_ ? watched_at(offset) : document_[offset]; }
  void advance(std::size_t offset) {
    ++consumed_;
    if (watched_) follow(document_[offset]);
  }
  void see_end() { end_seen_ = true; }

 private:
  enum class Place { Outside, String, Escape };

  char watched_at(std::size_t offset) {
    if (offset >= stand_in_end_ && skipping_ && place_ == Place::Outside) stand_in(offset);
    if (offset < stand_in_end_) {
      const std::size_t index = offset - stand_in_begin_;
      return index == 0 ? '1' : index == 1 ? 'e' : '0';
    }
    const char c = document_[offset];
    return c == '\0' && place_ == Place::Outside ? '\x01' : c;
  }
  void follow(char c) {
    if (place_ == Place::Escape) {
      place_ = Place::String;
    } else if (c == '"') {
      place_ = place_ == Place::Outside ? Place::String : Place::Outside;
    } else if (c == '\\' && place_ == Place::String) {
      place_ = Place::Escape;
    }
  }
  void stand_in(std::size_t offset);

  std::string_view document_;
  bool has_nul_;
  std::size_t consumed_ = 0;
  bool end_seen_ = false;
  bool skipping_ = false;
  bool watched_ = has_nul_;  // the bytes are checked and the strings followed
  Place place_ = Place::Outside;
  std::size_t stand_in_begin_ = 0;
  std::size_t stand_in_end_ = 0;
};

// The length of the JSON number at the front of `text` as the lexer takes it; 0 when there is
// none or the lexer refuses it.
std::size_t json_number_length(std::string_view text) {
  std::size_t i = 0;
  const auto is = [&](std::string_view chars) {
    return i < text.size() && chars.find(text[i]) != std::string_view::npos;
  };
  const auto digits = [&] {
    const std::size_t first = i;
    while (is("0123456789")) ++i;
    return i > first;
  };
  if (is("-")) ++i;
  if (is("0")) {
    ++i;
  } else if (!digits()) {
    return 0;
  }
  if (is(".")) {
    ++i;
    if (!digits()) return 0;
  }
  if (is("eE")) {
    ++i;
    if (is("+-")) ++i;
    if (!digits()) return 0;
  }
  return i;
}

void LexerInput::stand_in(std::size_t offset) {
  // A value starts after a separator or a blank only; elsewhere a digit is inside a token.
  constexpr std::string_view before_value = "[,: \t\r\n";
  if (offset == 0 || before_value.find(document_[offset - 1]) == std::string_view::npos) return;
  const auto number = document_.substr(offset, json_number_length(document_.substr(offset)));
  double value = 0;
  if (number.empty() || std::from_chars(number.data(), number.data() + number.size(), value).ec !=
                            std::errc::result_out_of_range) {
    return;
  }
  stand_in_begin_ = offset;
  stand_in_end_ = offset + number.size();
}

class InputIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  InputIterator(std::size_t offset, LexerInput* input) : offset_(offset), input_(input) {}

  // nlohmann reads each byte once, in order.
  char operator*() const { return input_->at(offset_); }
  InputIterator& operator++() {
    input_->advance(offset_++);
    return *this;
  }
  InputIterator operator++(int) {
    const InputIterator before = *this;
    ++*this;
    return before;
  }
  // The parser compares only its position with the end, once before each read.
  bool operator==(const InputIterator& other) const {
    if (offset_ != other.offset_) return false;
    input_->see_end();
    return true;
  }

 private:
  std::size_t offset_;
  LexerInput* input_;
};

// ---- Positions and messages ---------------------------------------------------------------

// " at line L column C" after `offset` bytes: lines counted from 1, the column is the number of
// bytes of the current line taken so far (0 right after a line feed).
std::string position_text(std::string_view document, std::size_t offset) {
  const std::string_view taken = document.substr(0, offset);
  const auto line = 1 + std::count(taken.begin(), taken.end(), '\n');
  const auto line_feed = taken.rfind('\n');
  const auto column = line_feed == std::string_view::npos ? offset : offset - line_feed - 1;
  return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

// How many characters of the input a message quotes at most.
constexpr std::size_t QUOTED_CHARACTERS = 40;

// The bytes of the token that ends at `end` and that nlohmann's message quotes as `quoted`: it
// writes a byte below 0x20 as "<U+00XX>" and any other byte as it is. Taken from the document,
// since the lexer was handed a stand-in for some bytes.
std::string_view token_bytes(std::string_view document, std::size_t end, std::size_t quoted) {
  std::size_t begin = end;
  while (quoted > 0 && begin > 0) {
    const bool control = static_cast<unsigned char>(document[--begin]) < 0x20;
    quoted -= std::min<std::size_t>(quoted, control ? 8 : 1);
  }
  return document.substr(begin, end - begin);
}

// One character of a token as a message quotes it: in nlohmann's form "<U+00XX>" for a control
// byte (nlohmann leaves DEL as it is), \u{fffd} for what is not UTF-8, any other as it is.
std::size_t append_token_character(std::string& out, std::string_view bytes) {
  const auto c = front_utf8_char(bytes);
  if (is_ascii_control(c.code)) {
    char text[9];
    std::snprintf(text, sizeof text, "<U+%.4X>", static_cast<unsigned>(c.code));
    out += text;
  } else if (!c.valid) {
    append_code_escape(out, c.code);
  } else {
    out.append(bytes.substr(0, c.length));
  }
  return c.length;
}

// A token as a message quotes it: when longer than QUOTED_CHARACTERS characters, its start and
// its end, where the lexer stopped, with "..." between them.
std::string token_excerpt(std::string_view bytes) {
  std::size_t characters = 0;
  for (auto rest = bytes; !rest.empty(); rest.remove_prefix(front_utf8_char(rest).length)) {
    ++characters;
  }
  const std::size_t head = QUOTED_CHARACTERS / 2;
  const std::size_t cut = characters > QUOTED_CHARACTERS ? characters - QUOTED_CHARACTERS : 0;
  std::string out;
  for (std::size_t index = 0; !bytes.empty(); ++index) {
    if (index < head || index >= head + cut) {
      bytes.remove_prefix(append_token_character(out, bytes));
      continue;
    }
    if (index == head) out += "...";
    bytes.remove_prefix(front_utf8_char(bytes).length);
  }
  return out;
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 2: " lead, as the position is added in our own form, and with the token that it quotes
// between single quotes (the one that ends at `end`) as token_excerpt gives it.
std::string parser_message(std::string_view what, const std::string& token,
                           std::string_view document, std::size_t end) {
  if (const auto id_end = what.find("] "); id_end != std::string_view::npos) {
    what.remove_prefix(id_end + 2);
  }
  if (what.starts_with("parse error")) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) {
      what.remove_prefix(colon + 2);
    }
  }
  std::string message(what);
  const std::string quoted = "'" + token + "'";
  if (const auto at = message.find(quoted); at != std::string::npos) {
    const auto excerpt = token_excerpt(token_bytes(document, end, token.size()));
    message.replace(at, quoted.size(), "'" + excerpt + "'");
  }
  return message;
}

// A string as messages show it: quoted, escaped, its first QUOTED_CHARACTERS characters.
std::string quoted_text(std::string_view text) {
  return '"' + escape_text(text, is_ascii_control, QUOTED_CHARACTERS) + '"';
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
  if (const auto* f = std::get_if<FloatText>(&value)) {
    return "floating point `" + escape_text(*f->text, is_ascii_control, QUOTED_CHARACTERS) + "`";
  }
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
  RecordHandler(std::string_view document, LexerInput& input, Slot root)
      : document_(document), input_(input), root_(root) {}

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
  bool parse_error(std::size_t position, const std::string& last_token,
                   const Json::exception& error) {
    const std::size_t offset = std::min(position, document_.size());
    return fail(parser_message(error.what(), last_token, document_, offset), offset);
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

  std::size_t taken() const { return input_.consumed(); }
  // The lexer reads one byte past a number (unless the document ends there).
  std::size_t number_end() const { return input_.consumed() - (input_.end_seen() ? 0 : 1); }

  bool fail(std::string problem, std::size_t offset) {
    error_ = std::move(problem) + position_text(document_, offset);
    return false;
  }

  bool next_slot(Slot& slot, std::size_t offset);
  bool scalar(Scalar value, std::size_t offset);
  bool open(bool is_object);

  std::string_view document_;
  LexerInput& input_;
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
  input_.set_skipping(false);  // a skipped scalar ends here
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
  input_.set_skipping(top.pending.kind == Kind::Skip);
  return true;
}

bool RecordHandler::end_object() {
  if (skip_depth_ > 0) {
    input_.set_skipping(--skip_depth_ > 0);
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
    input_.set_skipping(--skip_depth_ > 0);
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
  LexerInput input(body);
  RecordHandler handler(body, input, {Kind::Record, &schema, nullptr, &record});
  const InputIterator first(0, &input);
  const InputIterator last(body.size(), &input);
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
