#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace launcher {

// The version of the Qt libraries the window runs on, for the About overlay's badge.
class ToolkitVersion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString text READ text CONSTANT)

 public:
  using QObject::QObject;
  static QString text() { return QString::fromLatin1(qVersion()); }
};

}  // namespace launcher
