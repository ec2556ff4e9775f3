#pragma once

// Windows error codes as std::error_code, inside the Win32 side of the platform layer only.

#include <windows.h>

#include <system_error>

namespace launcher::platform {

// Windows error codes (GetLastError, WSA codes) whose text comes from the system and which
// compare equal to the std::errc kinds the launcher asks about (not found, permission denied,
// read-only), the same with every compiler's standard library.
const std::error_category& win32_category();

inline std::error_code win32_error(DWORD code) {
  return {static_cast<int>(code), win32_category()};
}

// A failed HRESULT: the Windows error inside it, or the HRESULT itself.
std::error_code hresult_error(HRESULT result);

inline std::error_code last_win32_error() {
  return win32_error(::GetLastError());
}

}  // namespace launcher::platform
