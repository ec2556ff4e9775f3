#pragma once

// The tree removal's rule for links, inside the Win32 side of the platform layer (and its tests)
// only.

#include <windows.h>

namespace launcher::platform {

// A directory entry with `attributes` and, for a reparse point, `reparse_tag` is a link (a
// symbolic link or a junction) that is removed itself, never entered. Other reparse points, such
// as the placeholders of a cloud-synchronised folder, are ordinary files and folders.
inline bool is_link_entry(DWORD attributes, DWORD reparse_tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparse_tag);
}

}  // namespace launcher::platform
