/*
 * Picks the interface language in two passes over the table, exact names before language parts.
 */
#include "app/language_choice.h"

namespace launcher {
namespace {

std::string_view language_part(std::string_view name) {
  // "pt-BR" gives "pt"; for "de" the search finds nothing and substr keeps the whole name.
  return name.substr(0, name.find_first_of("-_@"));
}

}  // namespace

std::size_t choose_language(const std::vector<std::string>& preferred,
                            std::span<const char* const> codes) {
  if (preferred.empty()) return 0;
  const std::string_view name = preferred.front();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (name == codes[i]) return i;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (language_part(name) == language_part(codes[i])) return i;
  }
  return 0;
}

}  // namespace launcher
