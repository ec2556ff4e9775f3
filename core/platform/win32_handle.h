#pragma once

// Win32 handles closed on destruction, inside the Win32 side of the platform layer only.

#include <windows.h>

#include "core/platform/unique_handle.h"

namespace launcher::platform {

// A HANDLE closed with CloseHandle; both null and INVALID_HANDLE_VALUE mean none.
struct Win32HandleTraits {
  using Value = HANDLE;
  static Value none() { return nullptr; }
  static bool valid(Value handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static bool close(Value handle) { return ::CloseHandle(handle) != 0; }
};
using Win32Handle = UniqueHandle<Win32HandleTraits>;

// A search of FindFirstFileExW, closed with FindClose.
struct FindHandleTraits {
  using Value = HANDLE;
  static Value none() { return INVALID_HANDLE_VALUE; }
  static bool valid(Value handle) { return handle != INVALID_HANDLE_VALUE; }
  static bool close(Value handle) { return ::FindClose(handle) != 0; }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

}  // namespace launcher::platform
