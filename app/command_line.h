#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace launcher {

// The command line as the launcher reads it: exact, case-sensitive texts; anything it does not
// know is ignored.
using Arguments = std::vector<std::filesystem::path>;

// True when any argument, the program's own name included, is "--updated".
bool has_updated_flag(const Arguments& arguments);

// One step of the scan for the clean-up path: the arguments from the first that is
// "--installed-from" on (empty when there is none). `arguments` excludes the program's name.
std::span<const std::filesystem::path> skip_to_installed_from(
    std::span<const std::filesystem::path> arguments);

// The argument after the first "--installed-from" (the program's own name is not searched);
// none when it is missing or the option is the last argument.
std::optional<std::filesystem::path> installed_from_path(const Arguments& arguments);

}  // namespace launcher
