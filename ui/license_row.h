#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace launcher {

// One row of the licences page: a heading or a paragraph.
struct LicenseRow {
  Q_GADGET
  QML_VALUE_TYPE(licenseRow)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool heading MEMBER heading)

 public:
  QString text;
  bool heading = false;

  friend bool operator==(const LicenseRow&, const LicenseRow&) = default;
};

}  // namespace launcher
