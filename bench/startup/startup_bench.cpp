// Starts either the launcher window or a minimal Qt Quick window (one rectangle) offscreen with
// the software renderer, and prints the wall-clock time of its first rendered frame in
// nanoseconds since the epoch; the runner subtracts the moment it started the process.
//   startup_bench launcher|minimal
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/launcher_window.h"

namespace {

constexpr const char* MINIMAL_QML = "qrc:/StartupBench/Minimal.qml";

void report_first_frame(QQuickWindow* window) {
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
    using namespace std::chrono;
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::printf("%lld\n", static_cast<long long>(now));
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "launcher") && std::strcmp(argv[1], "minimal"))) {
    std::fprintf(stderr, "usage: startup_bench launcher|minimal\n");
    return 2;
  }
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);

  // Each window gets the one engine it needs: the launcher window makes its own.
  std::unique_ptr<launcher::LauncherWindow> launcher;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QObject> minimal;
  QQuickWindow* window = nullptr;
  if (std::strcmp(argv[1], "launcher") == 0) {
    launcher = std::make_unique<launcher::LauncherWindow>();
    if (auto ok = launcher->set_up(); !ok) {
      std::fprintf(stderr, "%s\n", qPrintable(ok.error()));
      return 1;
    }
    window = launcher->window();
  } else {
    engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(engine.get(), QUrl(QString::fromLatin1(MINIMAL_QML)));
    minimal.reset(component.create());
    window = qobject_cast<QQuickWindow*>(minimal.get());
    if (!window) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      return 1;
    }
  }
  report_first_frame(window);
  window->show();
  return app.exec();
}
