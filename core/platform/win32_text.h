#pragma once

// UTF-8 and the UTF-16 of the Windows API, inside the Win32 side of the platform layer only.

#include <string>
#include <string_view>

namespace launcher::platform {

// Unpaired surrogates become U+FFFD.
std::string utf8_from_wide(std::wstring_view text);

// Bytes that are not UTF-8 become U+FFFD.
std::wstring wide_from_utf8(std::string_view text);

}  // namespace launcher::platform
