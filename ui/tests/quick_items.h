#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>

// Helpers of the window tests: items by object name, their places in the window, colours.
namespace launcher::testing {

inline QQuickItem* find_item(QQuickItem* root, const QString& name) {
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

inline QRectF scene_rect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

inline QColor with_alpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

// Colours compared after the 8-bit rounding a QColor goes through.
inline bool same_color(const QColor& a, const QColor& b) {
  return a.rgba() == b.rgba();
}

}  // namespace launcher::testing
