// The address of a listed file. Input lines: the manifest's address, the manifest's baseUrl, the
// file's path (the rest). Beyond crashes it checks that an address is plain ASCII and ends with
// the path's segments, each one segment, and that a refusal says the URL is bad.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors/update_error.h"
#include "core/net/url.h"
#include "core/paths/manifest_path.h"
#include "core/update/file_url.h"
#include "fuzz/fuzz_checks.h"

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// %XX sequences as their bytes; the address writes every '%' of a segment so.
std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
        hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether `address`, up to its query or fragment, ends with "/" and the segments of `path`.
bool ends_with_segments(std::string_view address, std::string_view path) {
  address = address.substr(0, address.find_first_of("?#"));
  for (;;) {
    const auto slash = path.rfind('/');
    const auto segment = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const auto cut = address.rfind('/');
    if (cut == std::string_view::npos || percent_decoded(address.substr(cut + 1)) != segment) {
      return false;
    }
    address = address.substr(0, cut);
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using launcher::fuzz::require;
  std::string_view rest = launcher::fuzz::as_text(data, size);
  const auto manifest_text = launcher::fuzz::take_line(rest);
  const auto base_url = launcher::fuzz::take_line(rest);
  // file_url is given only paths that passed the rule.
  const std::string_view path = launcher::check_manifest_path(rest) ? rest : "Data/a.pak";
  const auto manifest = launcher::Url::parse(manifest_text);
  if (!manifest) return 0;

  const auto address = launcher::file_url(*manifest, base_url, path);
  if (!address) {
    const auto* refusal = address.error().get_if<launcher::UpdateError::Manifest>();
    require(refusal != nullptr && refusal->text.starts_with("bad URL: "));
    return 0;
  }
  const std::string& text = address->text();
  for (const char c : text) require(c >= 0x21 && c <= 0x7E);
  require(ends_with_segments(text, path));
  return 0;
}
