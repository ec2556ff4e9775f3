/*
 * Records the creating thread beside a weak window pointer and compares it with the caller's on
 * each upgrade.
 */
#include "ui/window_ref.h"

#include <QThread>

#include "ui/launcher_window.h"

namespace launcher {

WindowRef::WindowRef(LauncherWindow* window) : window_(window), thread_(QThread::currentThread()) {}

LauncherWindow* WindowRef::upgrade() const {
  // Checked first, so that window_ is not read from another thread.
  if (QThread::currentThread() != thread_) return nullptr;
  return window_.data();
}

}  // namespace launcher
