/*
 * Finds the first reason a text cannot stand as a URL and returns it as a phrase starting with
 * "contains". One pass judges each byte by itself and each "%" with the two characters after it.
 * Only a text that passes goes on to the checks that depend on position: a second "#", then a
 * bracket outside the host.
 */
#include "core/net/url_fault.h"

#include <algorithm>
#include <boost/url/grammar/alnum_chars.hpp>
#include <boost/url/grammar/alpha_chars.hpp>
#include <boost/url/grammar/hexdig_chars.hpp>
#include <boost/url/grammar/lut_chars.hpp>
#include <boost/url/rfc/gen_delim_chars.hpp>
#include <boost/url/rfc/sub_delim_chars.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace launcher {
namespace {
namespace urls = boost::urls;
namespace grammar = boost::urls::grammar;

// The unreserved and reserved characters, and "%" of an escape: all that a URL holds unescaped.
constexpr grammar::lut_chars MAY_STAND =
    urls::unreserved_chars + urls::gen_delim_chars + urls::sub_delim_chars + '%';
constexpr grammar::lut_chars SCHEME_CHARS = grammar::lut_chars(grammar::alnum_chars) + "+-.";

std::string must_be_encoded(std::string_view what) {
  return "contains " + std::string(what) + ", which must be percent-encoded";
}

// Where the host, the only place for "[" and "]", can no longer be: after "scheme:" and, when
// "//" follows, the authority up to the next "/", "?" or "#".
std::size_t authority_end(std::string_view text) {
  std::size_t start = 0;
  if (!text.empty() && grammar::alpha_chars(text.front())) {
    std::size_t i = 1;
    while (i < text.size() && SCHEME_CHARS(text[i])) ++i;
    if (i < text.size() && text[i] == ':') start = i + 1;
  }
  if (text.substr(start, 2) != "//") return start;
  // With no delimiter left, find_first_of gives npos, which min turns into the text's size.
  return std::min(text.find_first_of("/?#", start + 2), text.size());
}

}  // namespace

std::optional<std::string> url_text_fault(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Plain char may be signed, which would make bytes from 0x80 up negative and let them pass for
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') return must_be_encoded("a space");
    if (byte < 0x20 || byte == 0x7F) return must_be_encoded("a control character");
    if (byte >= 0x80) return must_be_encoded("a non-ASCII character");
    if (!MAY_STAND(c)) return must_be_encoded("\"" + std::string(1, c) + "\"");
    // The length test comes first, so a "%4" at the end is refused before anything past the text
    // is read.
    if (c == '%' && (i + 2 >= text.size() || !grammar::hexdig_chars(text[i + 1]) ||
                     !grammar::hexdig_chars(text[i + 2]))) {
      return "contains a \"%\" without two hexadecimal digits after it, which must be written %25";
    }
  }
  const auto fragment = text.find('#');
  if (fragment != std::string_view::npos &&
      text.find('#', fragment + 1) != std::string_view::npos) {
    return must_be_encoded("a second \"#\"");
  }
  const auto bracket = text.find_first_of("[]", authority_end(text));
  if (bracket != std::string_view::npos) {
    return must_be_encoded("\"" + std::string(1, text[bracket]) + "\" outside the host");
  }
  return std::nullopt;
}

}  // namespace launcher
