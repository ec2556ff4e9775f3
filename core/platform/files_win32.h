#pragma once

// File steps shared inside the Win32 side of the platform layer (and its tests) only.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <system_error>

namespace launcher::platform {

// A directory entry with `attributes` and, for a reparse point, `reparse_tag` is a link (a
// symbolic link or a junction) that is removed itself, never entered. Other reparse points, such
// as the placeholders of a cloud-synchronised folder, are ordinary files and folders.
inline bool is_link_entry(DWORD attributes, DWORD reparse_tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparse_tag);
}

// What another process holding a file for a moment gets from the system.
inline constexpr std::initializer_list<DWORD> BRIEF_REFUSALS = {ERROR_SHARING_VIOLATION,
                                                                ERROR_ACCESS_DENIED};

// `attempt` (its error, or none) as retry_refused runs it, with Sleep for the waits, past the
// `retried` errors of the Windows API; `clear_read_only` as there.
std::error_code retry_windows_refusals(const std::function<std::error_code()>& attempt,
                                       const std::function<bool()>& clear_read_only,
                                       std::initializer_list<DWORD> retried = BRIEF_REFUSALS);

}  // namespace launcher::platform
