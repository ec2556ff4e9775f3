#pragma once

#include <QPointer>

namespace launcher {

class LauncherWindow;

// A weak reference to the launcher window for background work. It may be copied to any thread,
// but only the thread that made it (the UI thread) can upgrade it.
class WindowRef {
 public:
  explicit WindowRef(LauncherWindow* window);

  // The window, or nullptr when it is gone or when called off the UI thread.
  LauncherWindow* upgrade() const;

 private:
  QPointer<LauncherWindow> window_;
  const void* thread_;
};

}  // namespace launcher
