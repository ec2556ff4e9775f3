#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace launcher {

// Qt's own enum values that the items of the first frame set. With this Qt, QML resolves
// `Qt.PointingHandCursor` and the like only by indexing every enum of Qt (some 2 ms at start);
// reading them from this object costs nothing of the kind.
class QtEnums : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(Qt::WindowFlags frameless_window READ frameless_window CONSTANT FINAL)
  Q_PROPERTY(Qt::MouseButtons left_button READ left_button CONSTANT FINAL)
  Q_PROPERTY(Qt::Alignment align_top READ align_top CONSTANT FINAL)
  Q_PROPERTY(Qt::CursorShape pointing_hand_cursor READ pointing_hand_cursor CONSTANT FINAL)

 public:
  using QObject::QObject;
  static Qt::WindowFlags frameless_window() { return Qt::Window | Qt::FramelessWindowHint; }
  static Qt::MouseButtons left_button() { return Qt::LeftButton; }
  static Qt::Alignment align_top() { return Qt::AlignTop; }
  static Qt::CursorShape pointing_hand_cursor() { return Qt::PointingHandCursor; }
};

}  // namespace launcher
