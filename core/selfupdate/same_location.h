#pragma once

#include <filesystem>

namespace launcher {

// Both paths name the same file: their canonical absolute forms (links resolved) are equal. A
// path that cannot be made canonical (for instance one that does not exist) is never the same.
bool same_location(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace launcher
