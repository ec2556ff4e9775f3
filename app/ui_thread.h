#pragma once

#include <functional>

class QCoreApplication;

namespace launcher {

// The event-loop proxy: while it exists, closures posted from any thread run on the UI thread,
// in posting order, once the event loop runs. Made by main right after the GUI application.
class UiThread {
 public:
  explicit UiThread(QCoreApplication& app);
  UiThread(const UiThread&) = delete;
  UiThread& operator=(const UiThread&) = delete;
  ~UiThread();

  // Runs the event loop until request_quit; closures still queued then, or posted later, never
  // run.
  int run_event_loop();
};

// Queues `body` for the UI thread; dropped when there is no proxy or the event loop has ended.
void post_to_ui_thread(std::function<void()> body);

// Asks the event loop to end; nothing when there is no proxy.
void request_quit();

}  // namespace launcher
