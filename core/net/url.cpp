#include "core/net/url.h"

#include <algorithm>
#include <boost/url.hpp>
#include <cctype>

#include "core/net/url_fault.h"

namespace launcher {
namespace urls = boost::urls;
namespace {

// The bytes that a path segment writes as %XX: controls, non-ASCII, and the characters that
// would end or split a segment or that servers read differently.
bool escaped_in_segment(unsigned char byte, bool special_scheme) {
  if (byte < 0x20 || byte >= 0x7F) return true;
  switch (byte) {
    case ' ':
    case '"':
    case '#':
    case '%':
    case '/':
    case '<':
    case '>':
    case '?':
    case '`':
    case '{':
    case '}':
      return true;
    case '\\':
      return special_scheme;
    default:
      return false;
  }
}

void append_segment(std::string& out, std::string_view segment, bool special_scheme) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    if (escaped_in_segment(byte, special_scheme)) {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    } else {
      out += c;
    }
  }
}

urls::url_view view_of(const std::string& text) {
  // The text was accepted when the Url was made.
  return urls::parse_uri(text).value();
}

}  // namespace

Result<Url, std::string> Url::parse(std::string_view text) {
  auto parsed = urls::parse_uri(text);
  // The parser's messages ("leftover", "mismatch") do not say what is wrong.
  if (parsed.has_error()) return Err{url_text_fault(text).value_or(parsed.error().message())};
  return Url(std::string(text));
}

std::string Url::display() const {
  // Read from the text: the parser refuses bytes that file addresses keep as they are ("[",
  // "^"). The user information lies between "scheme://" and an "@" before the authority ends,
  // and holds no "@", "/", "?" or "#" itself.
  const auto colon = text_.find(':');
  if (colon == std::string::npos || text_.compare(colon + 1, 2, "//") != 0) return text_;
  const auto start = colon + 3;
  const auto end = std::min(text_.find_first_of("/?#", start), text_.size());
  const auto at = text_.find('@', start);
  if (at == std::string::npos || at >= end) return text_;
  const auto password = text_.find(':', start);
  if (password == std::string::npos || password >= at) return text_;
  return text_.substr(0, password) + text_.substr(at);
}

std::string Url::scheme() const {
  std::string scheme = text_.substr(0, text_.find(':'));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

Result<Url, std::string> Url::resolve(std::string_view reference) const {
  auto base = urls::parse_uri(text_);
  if (base.has_error()) return Err{base.error().message()};
  auto ref = urls::parse_uri_reference(reference);
  if (ref.has_error()) return Err{url_text_fault(reference).value_or(ref.error().message())};
  urls::url out;
  auto resolved = urls::resolve(*base, *ref, out);
  if (resolved.has_error()) return Err{resolved.error().message()};
  return Url(std::string(out.buffer()));
}

bool Url::can_hold_path() const {
  auto parsed = urls::parse_uri(text_);
  if (parsed.has_error()) return false;
  return parsed->has_authority() || parsed->encoded_path().starts_with('/');
}

Url Url::with_path_segments(std::string_view relative) const {
  const auto view = view_of(text_);
  const std::string_view path = view.encoded_path();
  const auto path_start = static_cast<std::size_t>(path.data() - view.buffer().data());
  const std::string scheme = this->scheme();
  const bool special_scheme = scheme == "http" || scheme == "https";

  std::string out = text_.substr(0, path_start);
  std::string_view kept = path;
  if (kept.ends_with('/')) kept.remove_suffix(1);  // "/" alone becomes the first segment's "/"
  out += kept;
  for (;;) {
    const auto slash = relative.find('/');
    out += '/';
    append_segment(out, relative.substr(0, slash), special_scheme);
    if (slash == std::string_view::npos) break;
    relative.remove_prefix(slash + 1);
  }
  out += text_.substr(path_start + path.size());
  return Url(std::move(out));
}

}  // namespace launcher
