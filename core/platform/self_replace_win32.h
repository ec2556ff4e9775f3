#pragma once

// The clean-up process of the self-replacing executable, inside the Win32 side of the platform
// layer (and its tests) only.

#include <string_view>

namespace launcher::platform {

// The clean-up process's command line: the executable, this option, the handle of the process
// to wait for (inherited, in decimal) and the old executable's path.
inline constexpr std::wstring_view REMOVE_REPLACED_OPTION = L"--launcher-remove-replaced";

// The old executable is moved aside to its own path followed by "." + the process id + this.
inline constexpr std::wstring_view REPLACED_SUFFIX = L".replaced";

// The new executable is first copied beside the old one under its path followed by "." + the
// process id + this.
inline constexpr std::wstring_view INCOMING_SUFFIX = L".incoming";

}  // namespace launcher::platform
