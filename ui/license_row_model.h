#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <vector>

#include "core/licenses/license_rows.h"

namespace launcher {

// The rows of the licences page as a list model for the page's list view, with the roles `text`
// and `heading`. Filled once at start; the list asks only for the rows it shows.
class LicenseRowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the window owns its licence rows")

 public:
  enum Role { TextRole = Qt::UserRole + 1, HeadingRole };

  using QAbstractListModel::QAbstractListModel;

  void set_rows(std::vector<LicenseRow> rows);
  const std::vector<LicenseRow>& rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<LicenseRow> rows_;
};

}  // namespace launcher
