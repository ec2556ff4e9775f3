#pragma once

#include <string>
#include <string_view>

namespace launcher {

// A shortcut's display name made safe as a file name: the characters that Windows refuses in
// file names and all control characters dropped, white space trimmed at both ends, "Launcher"
// when nothing is left. UTF-8 in and out; what is not valid UTF-8 becomes U+FFFD.
std::string sanitize_shortcut_name(std::string_view display_name);

}  // namespace launcher
