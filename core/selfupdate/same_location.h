#pragma once

#include <filesystem>

namespace launcher {

// Both paths name the same file, as the system opens them: through links, in any letter case
// or by a short name where the file system allows those. A path that names no file (for
// instance one that does not exist) is never the same.
bool same_location(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace launcher
