// The window on a real X11 display (Xvfb): shown, dragged through the title bar and minimised
// the way the controller does it, without errors.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "ui/launcher_window.h"

using namespace launcher;

class X11Test : public QObject {
  Q_OBJECT

 private slots:
  void shows_drags_and_minimises() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    LauncherWindow launcher;
    auto ok = launcher.set_up();
    QVERIFY2(ok.has_value(), ok ? "" : qPrintable(ok.error()));
    QQuickWindow* window = launcher.window();

    int drags = 0, minimizes = 0;
    launcher.on_drag_window([&](float, float) {
      ++drags;
      // Without a window manager the move may be refused; asking must still be harmless.
      window->startSystemMove();
    });
    launcher.on_minimize([&] {
      ++minimizes;
      window->showMinimized();
    });

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(760, 475));

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(300, 80));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 80));
    QCOMPARE(drags, 1);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(690, 21));
    QCOMPARE(minimizes, 1);
    QTRY_VERIFY(window->windowStates() & Qt::WindowMinimized);
    window->hide();
  }
};

QTEST_MAIN(X11Test)
#include "x11_test.moc"
