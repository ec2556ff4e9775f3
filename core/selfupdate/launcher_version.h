#pragma once

#include <string_view>

namespace launcher {

// The launcher's own version, compared with the published launcher record's.
inline constexpr std::string_view LAUNCHER_VERSION = "0.1.0";

}  // namespace launcher
