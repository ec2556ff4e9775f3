// The launcher version's parser. Input: two version texts, one per line. Beyond crashes it
// checks that a version written out plainly reads back as itself, that the "v" and "+" forms
// and leading zeros change nothing, and that two versions compare as their plain forms read
// number by number do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/selfupdate/version.h"
#include "fuzz/fuzz_checks.h"

namespace {

using launcher::Version;
using launcher::fuzz::require;

std::string plain(const Version& version) {
  std::string out;
  for (const auto number : version) {
    if (!out.empty()) out += '.';
    out += std::to_string(number);
  }
  return out;
}

// The version written another way: "v" in front, "+" and a leading zero before each number.
std::string decorated(const Version& version) {
  std::string out = "vv";
  for (const auto number : version) {
    if (out.size() > 2) out += '.';
    out += "+0" + std::to_string(number);
  }
  return out;
}

// The order of two plain forms read as the rule says, without Version's own comparison: number by
// number (the shorter digit string is the lesser number, as plain forms have no leading zeros),
// and a version that runs out first is the lesser. -1, 0 or 1.
int plain_order(std::string_view a, std::string_view b) {
  for (;;) {
    const auto a_number = a.substr(0, a.find('.'));
    const auto b_number = b.substr(0, b.find('.'));
    if (a_number.size() != b_number.size()) return a_number.size() < b_number.size() ? -1 : 1;
    if (const int order = a_number.compare(b_number); order != 0) return order < 0 ? -1 : 1;
    a.remove_prefix(std::min(a.size(), a_number.size() + 1));
    b.remove_prefix(std::min(b.size(), b_number.size() + 1));
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : a.empty() ? -1 : 1;
  }
}

std::optional<Version> checked(std::string_view text) {
  auto version = launcher::parse_version(text);
  if (version) {
    require(!version->empty());
    require(launcher::parse_version(plain(*version)) == version);
    require(launcher::parse_version(decorated(*version)) == version);
  }
  return version;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest = launcher::fuzz::as_text(data, size);
  const auto first = checked(launcher::fuzz::take_line(rest));
  const auto second = checked(rest);
  if (first && second) {
    const int order = plain_order(plain(*first), plain(*second));
    require((*first < *second) == (order < 0));
    require((*first == *second) == (order == 0));
  }
  return 0;
}
