#pragma once

#include <QtQuickTest/quicktest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "ui/launcher_window.h"

namespace launcher {

// A shown launcher window for the overlay tests, with lookups of its items by object name.
class OverlayTestWindow {
 public:
  // False (with a test failure) when the window cannot be set up or shown.
  bool open() {
    launcher_ = std::make_unique<LauncherWindow>();
    launcher_->set_game_executable(QStringLiteral("Vyre.exe"));
    if (auto ok = launcher_->set_up(); !ok) {
      qWarning("%s", qPrintable(ok.error()));
      return false;
    }
    window_ = launcher_->window();
    window_->show();
    return QTest::qWaitForWindowExposed(window_) && settle();
  }

  LauncherWindow& launcher() { return *launcher_; }
  QQuickWindow* window() { return window_; }

  bool settle() { return QQuickTest::qWaitForPolish(window_); }

  bool show_page(Page page) {
    launcher_->set_page(page);
    return settle();
  }

  // The first item named `name`, searched from `root` (default: the whole window) down.
  QQuickItem* item(const QString& name, QQuickItem* root = nullptr) {
    return find(root ? root : window_->contentItem(), name);
  }
  QList<QQuickItem*> items(const QString& name, QQuickItem* root = nullptr) {
    QList<QQuickItem*> found;
    collect(root ? root : window_->contentItem(), name, found);
    return found;
  }
  // The item a conditional child's loader holds; nullptr while its condition is false.
  QQuickItem* loaded(const QString& loader_name) {
    QQuickItem* loader = item(loader_name);
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
  }

  static QRectF scene_rect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  QPoint centre_of(const QString& name) { return scene_rect(item(name)).center().toPoint(); }
  void click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window_, button, {}, centre_of(name));
  }

 private:
  static QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
      if (QQuickItem* found = find(child, name)) return found;
    }
    return nullptr;
  }
  static void collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    if (root->objectName() == name) found.append(root);
    for (QQuickItem* child : root->childItems()) collect(child, name, found);
  }

  std::unique_ptr<LauncherWindow> launcher_;
  QQuickWindow* window_ = nullptr;
};

}  // namespace launcher
