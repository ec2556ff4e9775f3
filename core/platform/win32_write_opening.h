#pragma once

// How WriteFile opens its file, inside the Win32 side of the platform layer (and its tests)
// only.

#include <windows.h>

#include "core/platform/platform.h"

namespace launcher::platform {

struct WriteOpening {
  DWORD access;
  DWORD disposition;
  bool truncate;  // cut the opened file to nothing
};

inline WriteOpening write_opening(WriteFile::Mode mode) {
  // Append access alone makes every write go to the end of the file.
  if (mode == WriteFile::Mode::Append) return {FILE_APPEND_DATA, OPEN_ALWAYS, false};
  // Windows refuses to overwrite an existing hidden or system file (CREATE_ALWAYS or
  // TRUNCATE_EXISTING) unless asked for the same attributes. Opening the file as it is and
  // then cutting it asks nothing of them, and leaves them as the user set them.
  return {GENERIC_WRITE, OPEN_ALWAYS, true};
}

}  // namespace launcher::platform
