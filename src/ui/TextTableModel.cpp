/*
 * Serves rows of plain texts to a read-only grid. The headers are fixed at construction and set
 * the column count; setRows() replaces every row at once under a model reset. Alignment comes from
 * two column lists set by the screen.
 */
#include "ui/TextTableModel.h"

namespace tolvek {

TextTableModel::TextTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {}

void TextTableModel::setRows(std::vector<QStringList> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no index has children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // QStringList::value gives an empty string past the row's end, so a row shorter than the headers
  // shows empty cells.
  if (role == Qt::DisplayRole) return rows_[index.row()].value(index.column());
  // A column in both lists is right-aligned, since this test comes first.
  if (role == Qt::TextAlignmentRole && right_.contains(index.column())) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role == Qt::TextAlignmentRole && centred_.contains(index.column())) {
    return int(Qt::AlignCenter);
  }
  return {};
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return headers_.value(section);
  // Rows are numbered from 1 in the vertical header.
  return section + 1;
}

}  // namespace tolvek
