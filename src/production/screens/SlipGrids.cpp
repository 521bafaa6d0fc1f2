/*
 * Table models over one half of the slip the window holds, kept by reference. They read the slip
 * on every call and copy nothing, so a caller that changes the slip must call reload. The group
 * model shows code and quantity. The line model keeps `visible_`, the indices of the lines shown
 * under the current filter, and maps grid rows to them. Only the pieces column is editable: a
 * typed value is parsed and written to the line, which is marked approved, then the row is
 * repainted and `posted` runs.
 */
#include "production/screens/SlipGrids.h"

#include <algorithm>

#include "data/Errors.h"
#include "data/Format.h"

namespace tolvek {

namespace {
// Three decimals with thousands grouping, used for the quantity columns of both grids.
const QString kQuantityShown = QStringLiteral("###,###,###,##0.000");

QVariant alignment(bool right) {
  return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
}

SlipHalf& halfOf(Slip& slip, SlipSide side) {
  return side == SlipSide::Consumed ? slip.consumed : slip.produced;
}
}  // namespace

SlipGroupsModel::SlipGroupsModel(Slip& slip, SlipSide side, QObject* parent)
    : QAbstractTableModel(parent), slip_(slip), side_(side) {}

SlipHalf& SlipGroupsModel::half() const { return halfOf(slip_, side_); }

// Only a reset is needed, since data() reads the slip directly.
void SlipGroupsModel::reload() {
  beginResetModel();
  endResetModel();
}

int SlipGroupsModel::rowCount(const QModelIndex& parent) const {
  // The groups are read live; a change in their count shows only after reload.
  return parent.isValid() ? 0 : static_cast<int>(half().groups.size());
}

int SlipGroupsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant SlipGroupsModel::data(const QModelIndex& index, int role) const {
  // Guards against an index outliving a change to the slip made without reload.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::TextAlignmentRole) return alignment(index.column() == 1);
  if (role != Qt::DisplayRole) return {};
  const SlipGroup& g = half().groups[index.row()];
  return index.column() == 0 ? QVariant(g.GrupKodu)
                             : QVariant(fmt::pattern(g.Miktar, kQuantityShown));
}

QVariant SlipGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section == 0) return QStringLiteral("Grup Kodu");
  if (section == 1) {
    return side_ == SlipSide::Consumed ? QStringLiteral("Çıkış Miktarı")
                                       : QStringLiteral("Giriş Miktarı");
  }
  return {};
}

SlipLinesModel::SlipLinesModel(Slip& slip, SlipSide side,
                               std::function<void(const QString&)> refuse,
                               std::function<void()> posted, QObject* parent)
    : QAbstractTableModel(parent),
      slip_(slip),
      side_(side),
      refuse_(std::move(refuse)),
      posted_(std::move(posted)) {}

SlipHalf& SlipLinesModel::half() const { return halfOf(slip_, side_); }

// Indices into half().lines, kept in list order. An empty `group_` shows the lines whose group
// code is empty.
void SlipLinesModel::select() {
  visible_.clear();
  const auto& lines = half().lines;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    // While `all_` is set (the busy window), every line shows whatever its group.
    if (all_ || lines[i].GrupKodu == group_) visible_.push_back(i);
  }
}

void SlipLinesModel::reload() {
  beginResetModel();
  select();
  endResetModel();
}

void SlipLinesModel::showGroup(const QString& group) {
  group_ = group;
  reload();
}

void SlipLinesModel::showAll(bool all) {
  all_ = all;
  reload();
}

int SlipLinesModel::lineIndex(int viewRow) const {
  if (viewRow < 0 || viewRow >= static_cast<int>(visible_.size())) return -1;
  return visible_[viewRow];
}

int SlipLinesModel::viewRow(int lineIndex) const {
  const auto it = std::find(visible_.begin(), visible_.end(), lineIndex);
  // A line hidden by the filter gives -1, as does an index past the list.
  return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

int SlipLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int SlipLinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Columns;
}

Qt::ItemFlags SlipLinesModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // The pieces column is the only editable one, and only while the slip is not locked.
  if (index.isValid() && index.column() == Adet && !readOnly_) f |= Qt::ItemIsEditable;
  return f;
}

QVariant SlipLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Pieces and quantity are right-aligned, codes left.
  if (role == Qt::TextAlignmentRole) return alignment(index.column() >= Adet);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const SlipLine& l = half().lines[visible_[index.row()]];
  switch (index.column()) {
    case GrupKodu:
      return l.GrupKodu;
    case UrunKodu:
      return l.UrunKodu;
    case Adet:
      // The edit role gets the general format, so the editor opens on plain digits without
      // grouping.
      return fmt::general(l.Adet);
    case Miktar:
      return fmt::pattern(l.Miktar(), kQuantityShown);
  }
  return {};
}

bool SlipLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  // An empty text sets the pieces to 0.
  const QString text = value.toString().trimmed();
  double pieces = 0;
  try {
    // A text that cannot be parsed leaves the line untouched, and the reason goes to `refuse_`.
    pieces = text.isEmpty() ? 0 : fmt::parseNumber(text);
  } catch (const ConversionError& e) {
    // The typed text is refused as a whole; the line keeps its pieces.
    refuse_(e.text());
    return false;
  }
  // The grid row is mapped through `visible_`, so a filtered grid edits the right line.
  SlipLine& l = half().lines[visible_[index.row()]];
  l.Adet = pieces;
  // A posted line counts as approved.
  l.Onay = QStringLiteral("E");
  // The whole row is repainted, because the quantity shown depends on the pieces.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Columns - 1));
  // Runs after the line is written, so the window recomputes group quantities from the new value.
  posted_();
  return true;
}

QVariant SlipLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  const bool consumed = side_ == SlipSide::Consumed;
  switch (section) {
    case GrupKodu:
      return QStringLiteral("Grup Kodu");
    case UrunKodu:
      return QStringLiteral("DepoKod");
    case Adet:
      return consumed ? QStringLiteral("Cikis Adet") : QStringLiteral("Giris Adet");
    case Miktar:
      return QStringLiteral("Miktar");
  }
  return {};
}

}  // namespace tolvek
