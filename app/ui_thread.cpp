#include "app/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <mutex>

namespace launcher {
namespace {

// The proxy's state, shared by every thread that posts. `app` is null outside UiThread's life.
struct Proxy {
  std::mutex mutex;
  QCoreApplication* app = nullptr;
  std::atomic<bool> loop_ended{false};
};

Proxy& proxy() {
  static Proxy instance;
  return instance;
}

}  // namespace

UiThread::UiThread(QCoreApplication& app) {
  const std::lock_guard lock(proxy().mutex);
  proxy().app = &app;
  proxy().loop_ended = false;
}

UiThread::~UiThread() {
  const std::lock_guard lock(proxy().mutex);
  proxy().app = nullptr;
  proxy().loop_ended = true;
}

int UiThread::run_event_loop() {
  const int status = QCoreApplication::exec();
  proxy().loop_ended = true;
  return status;
}

void post_to_ui_thread(std::function<void()> body) {
  const std::lock_guard lock(proxy().mutex);
  if (proxy().app == nullptr || proxy().loop_ended) return;
  QMetaObject::invokeMethod(
      proxy().app,
      [body = std::move(body)] {
        // A closure still queued when the loop ended (something may process events while the
        // window is torn down) is not applied.
        if (!proxy().loop_ended) body();
      },
      Qt::QueuedConnection);
}

void request_quit() {
  post_to_ui_thread([] {
    // The loop still delivers what is queued in its current turn; from now on nothing applies.
    proxy().loop_ended = true;
    QCoreApplication::exit(0);
  });
}

}  // namespace launcher
