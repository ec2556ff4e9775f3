#include <windows.h>

#include "core/platform/platform.h"

namespace launcher::platform {

bool start_window_move(std::uintptr_t native_window) {
  const auto window = reinterpret_cast<HWND>(native_window);
  POINT cursor{};
  if (window == nullptr || !::GetCursorPos(&cursor)) return false;
  ::ReleaseCapture();
  // The system then moves the window with the pointer until the button goes up.
  return ::PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y)) != 0;
}

}  // namespace launcher::platform
