/*
 * Serves a vector of movements and a parallel vector of shown prices to a Qt view. setRows
 * replaces both vectors under a model reset. setShown swaps only the prices and signals the price
 * column. data formats each column by the Column enum, whose order headerData's captions follow.
 */
#include "stock/MovementModel.h"

#include "data/Format.h"

namespace tolvek {

namespace {
enum Column { Tarih, EvrakNo, EvrakTip, GFiyat, Giris, Cikis, Count };
}

MovementModel::MovementModel(QObject* parent) : QAbstractTableModel(parent) {}

void MovementModel::setRows(std::vector<Movement> rows, std::vector<double> shown) {
  beginResetModel();
  rows_ = std::move(rows);
  shown_ = std::move(shown);
  // Pads missing prices with 1.0 or drops extra ones, so shown_ always holds one entry per row and
  // data can index it by row.
  shown_.resize(rows_.size(), 1.0);
  endResetModel();
}

void MovementModel::setShown(std::vector<double> shown) {
  shown_ = std::move(shown);
  shown_.resize(rows_.size(), 1.0);
  // Only the price column changes, so only it is signalled; nothing is emitted for an empty grid.
  if (!rows_.empty()) emit dataChanged(index(0, GFiyat), index(rowCount() - 1, GFiyat));
}

int MovementModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MovementModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Count;
}

QVariant MovementModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= Count) return {};
  if (role == Qt::TextAlignmentRole) {
    const int c = index.column();
    // The type is centred, the date aligned left and every number aligned right.
    const Qt::Alignment a = c == EvrakTip ? Qt::AlignHCenter
                            : c == Tarih  ? Qt::AlignLeft
                                          : Qt::AlignRight;
    return int(a | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const Movement& m = rows_[index.row()];
  switch (index.column()) {
    case Tarih:
      return fmt::shortDate(m.Tarih);
    case EvrakNo:
      return fmt::pattern(static_cast<double>(m.EvrakNo), QStringLiteral("###,###,###,##0"));
    case EvrakTip:
      return m.EvrakTip;
    case GFiyat:
      return fmt::pattern(shown_[index.row()], QStringLiteral("###,###,###,##0.00"));
    case Giris:
      return fmt::pattern(m.Giris, QStringLiteral("###,###,###,##0.000"));
    case Cikis:
      return fmt::pattern(m.Cikis, QStringLiteral("###,###,###,##0.000"));
    default:
      return {};
  }
}

QVariant MovementModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  // Indexed by the Column enum, so the order here must stay in step with it.
  static const char* captions[] = {"Tarih", "Evrak No", "Tip", "Fiyat", "Giriş", "Çıkış"};
  return section >= 0 && section < Count ? QString::fromUtf8(captions[section]) : QVariant();
}

}  // namespace tolvek
