#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

// GoogleTest over a running Qt application, so that windows can be made and events delivered.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // No display is needed, also when CTest lists the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
