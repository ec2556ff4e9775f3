#include "core/selfupdate/version.h"

#include <charconv>

namespace launcher {
namespace {

std::optional<std::uint64_t> parse_element(std::string_view element) {
  if (element.starts_with('+')) element.remove_prefix(1);
  // from_chars takes neither sign, so only digits are left to accept.
  std::uint64_t value = 0;
  const auto* end = element.data() + element.size();
  const auto [ptr, ec] = std::from_chars(element.data(), end, value);
  if (element.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  while (text.starts_with('v')) text.remove_prefix(1);
  Version version;
  for (;;) {
    const auto dot = text.find('.');
    const auto element = parse_element(text.substr(0, dot));
    if (!element) return std::nullopt;
    version.push_back(*element);
    if (dot == std::string_view::npos) return version;
    text.remove_prefix(dot + 1);
  }
}

}  // namespace launcher
