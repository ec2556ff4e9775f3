/*
 * Serves a flat list of heading and paragraph rows to a QML view. set_rows swaps the whole list
 * inside a model reset, after which the view reads it again through rowCount and data.
 */
#include "ui/license_row_model.h"

namespace launcher {

void LicenseRowModel::set_rows(std::vector<LicenseRow> rows) {
  if (rows == rows_) return;
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int LicenseRowModel::rowCount(const QModelIndex& parent) const {
  // Only the invalid root index has children; a row of a flat list has none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LicenseRowModel::data(const QModelIndex& index, int role) const {
  // An index without a row shows as an empty paragraph.
  const bool known = index.isValid() && std::size_t(index.row()) < rows_.size();
  switch (role) {
    case TextRole:
      return known ? QString::fromStdString(rows_[std::size_t(index.row())].text) : QString();
    case HeadingRole:
      return known && rows_[std::size_t(index.row())].heading;
    default:
      return {};
  }
}

QHash<int, QByteArray> LicenseRowModel::roleNames() const {
  return {{TextRole, "text"}, {HeadingRole, "heading"}};
}

}  // namespace launcher
