#pragma once

#include <string_view>

namespace launcher {

// The licence texts built into the program (UTF-8): the launcher's own licence notice, and the
// Markdown document of the notices of the libraries and fonts it is built with.
std::string_view own_license_notice();
std::string_view third_party_notices();

}  // namespace launcher
