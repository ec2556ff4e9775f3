/*
 * Finds the launcher's two options by plain scans over the argument list, comparing each
 * argument's native text as a whole.
 */
#include "app/command_line.h"

#include <algorithm>

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Exact text comparison: path's own operator== would compare component by component.
bool equals(const fs::path& argument, const fs::path& option) {
  return argument.native() == option.native();
}

const fs::path UPDATED_OPTION = "--updated";
const fs::path INSTALLED_FROM_OPTION = "--installed-from";

}  // namespace

bool has_updated_flag(const Arguments& arguments) {
  return std::any_of(arguments.begin(), arguments.end(),
                     [](const fs::path& a) { return equals(a, UPDATED_OPTION); });
}

std::span<const fs::path> skip_to_installed_from(std::span<const fs::path> arguments) {
  const auto found = std::find_if(arguments.begin(), arguments.end(), [](const fs::path& a) {
    return equals(a, INSTALLED_FROM_OPTION);
  });
  // With no match `found` is the end, so the offset equals the size and subspan gives an empty
  // span.
  return arguments.subspan(static_cast<std::size_t>(found - arguments.begin()));
}

std::optional<fs::path> installed_from_path(const Arguments& arguments) {
  if (arguments.empty()) return std::nullopt;
  const auto from_option = skip_to_installed_from(std::span(arguments).subspan(1));
  // The option and its value must both be there: for {exe, --installed-from} the span holds one
  // element, so there is no path.
  if (from_option.size() < 2) return std::nullopt;
  return from_option[1];
}

}  // namespace launcher
