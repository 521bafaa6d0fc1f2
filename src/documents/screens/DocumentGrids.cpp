/*
 * Two Qt table models edit, in place, the Document that the screen holds by reference: one for its
 * goods lines and one for its depot rows. Each model picks its column layout in the constructor
 * from the document's side. Typed text is parsed before anything changes; a parse failure goes to
 * the `refuse` callback and the value stays as it was. A goods edit posts the line and the totals,
 * then calls `posted` with the row. The depot model shows depot rows through an index list and may
 * add one empty row at the end. Whenever rows are added to or removed from the document, the owner
 * must call reload(), because both models read the document's vectors directly.
 */
#include "documents/screens/DocumentGrids.h"

#include <algorithm>

#include "data/Errors.h"
#include "data/Format.h"
#include "documents/DocumentEditing.h"

namespace tolvek {

namespace {

// Display patterns: kWhole for percentages and dispatch numbers, kTwo for prices and amounts,
// kThree for quantities, kFour for the unit quantity.
const QString kWhole = QStringLiteral("###,###,###,###,##0");
const QString kTwo = QStringLiteral("###,###,###,###,##0.00");
const QString kThree = QStringLiteral("###,###,###,###,##0.000");
const QString kFour = QStringLiteral("###,###,###,###,##0.0000");

// Returned as an int inside the QVariant so that the text-alignment role gets plain flags; every
// cell is also centred vertically.
QVariant alignment(bool right) {
  return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

}  // namespace

DocumentLinesModel::DocumentLinesModel(Document& d, Refuse refuse, std::function<void(int)> posted,
                                       QObject* parent)
    : QAbstractTableModel(parent), d_(d), refuse_(std::move(refuse)), posted_(std::move(posted)) {
  // For a sale, Tarih goes in at position 1, so Fiyat is section 2 there and section 1 otherwise;
  // callers should use section() and column() rather than fixed numbers.
  columns_ = {Column::GrupKodu, Column::Fiyat,  Column::Indirim,
              Column::Kalitein, Column::Miktar, Column::Tutar};
  // A sale's line carries its own delivery date.
  if (d.side == DocumentSide::Sale) columns_.insert(columns_.begin() + 1, Column::Tarih);
}

// The model keeps no copy of the lines, so a reset is all it needs: views then read rowCount()
// again from d_.lines.
void DocumentLinesModel::reload() {
  beginResetModel();
  endResetModel();
}

// Returns -1 for a column that this side's layout does not have, such as Tarih on a purchase.
int DocumentLinesModel::section(Column c) const {
  const auto it = std::find(columns_.begin(), columns_.end(), c);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

int DocumentLinesModel::rowCount(const QModelIndex& parent) const {
  // A valid parent gets no rows, which keeps the model a flat table.
  return parent.isValid() ? 0 : static_cast<int>(d_.lines.size());
}

int DocumentLinesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Qt::ItemFlags DocumentLinesModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only the four value columns are editable; GrupKodu, Tarih and the computed Tutar never are,
  // and read-only mode turns editing off for every cell.
  if (!index.isValid() || readOnly_) return f;
  switch (column(index.column())) {
    case Column::Fiyat:
    case Column::Indirim:
    case Column::Kalitein:
    case Column::Miktar:
      return f | Qt::ItemIsEditable;
    default:
      return f;
  }
}

QVariant DocumentLinesModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the current vector because the lines can shrink before reload() is
  // called.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Column c = column(index.column());
  if (role == Qt::TextAlignmentRole) {
    return alignment(c != Column::GrupKodu && c != Column::Tarih);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const DocumentLine& l = d_.lines[index.row()];
  const bool edit = role == Qt::EditRole;
  // The edit role gives plain general text that parseNumber can read back; the display role adds
  // the grouped pattern.
  auto number = [&](double v, const QString& shown) {
    return edit ? fmt::general(v) : fmt::pattern(v, shown);
  };
  switch (c) {
    case Column::GrupKodu:
      return l.GrupKodu;
    case Column::Tarih:
      return fmt::shortDate(l.Tarih);
    case Column::Fiyat:
      return number(l.Fiyat, kTwo);
    case Column::Indirim:
      return number(l.Indirim, kWhole);
    case Column::Kalitein:
      return number(l.Kalitein, kWhole);
    case Column::Miktar:
      return number(l.Miktar, kThree);
    case Column::Tutar:
      // Tutar is not stored: it is computed from the line each time the cell is drawn.
      return fmt::pattern(documents::lineAmount(l), kTwo);
  }
  return {};
}

bool DocumentLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Flags are checked again so that a view cannot write to a read-only model or to a computed
  // column.
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  double v = 0;
  try {
    v = fmt::parseNumber(value.toString());
  } catch (const ConversionError& e) {
    // The typed text is refused as a whole; the line keeps its value.
    refuse_(index, e.text());
    return false;
  }
  DocumentLine& l = d_.lines[index.row()];
  switch (column(index.column())) {
    case Column::Fiyat:
      l.Fiyat = v;
      break;
    case Column::Indirim:
      l.Indirim = v;
      break;
    case Column::Kalitein:
      l.Kalitein = v;
      break;
    case Column::Miktar:
      l.Miktar = v;
      break;
    default:
      return false;
  }
  // The line is posted before the totals so that the totals see the new value. The whole row is
  // then reported as changed, because Tutar depends on every edited field.
  documents::postLine(d_, l);
  documents::applyTotals(d_);
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  // The callback runs after the signal, with the row of the line that changed.
  posted_(index.row());
  return true;
}

QVariant DocumentLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= columnCount()) {
    return {};
  }
  switch (column(section)) {
    case Column::GrupKodu:
      return QStringLiteral("Grup Kodu");
    case Column::Tarih:
      return QStringLiteral("Tarih");
    case Column::Fiyat:
      return QStringLiteral("Fiyat");
    case Column::Indirim:
      return QStringLiteral("In%");
    case Column::Kalitein:
      return QStringLiteral("Ki%");
    case Column::Miktar:
      return QStringLiteral("Miktar");
    case Column::Tutar:
      return QStringLiteral("Tutar");
  }
  return {};
}

DocumentDepotModel::DocumentDepotModel(Document& d, Refuse refuse, std::function<void()> posted,
                                       QObject* parent)
    : QAbstractTableModel(parent), d_(d), refuse_(std::move(refuse)), posted_(std::move(posted)) {
  // For a sale, Onay goes in at position 3, which moves Miktar, BirimMik and Toplam one section to
  // the right.
  columns_ = {Column::Sira,   Column::GrupKodu, Column::UrunKodu,
              Column::Miktar, Column::BirimMik, Column::Toplam};
  // A sale's rows show whether their instruction went out.
  if (d.side == DocumentSide::Sale) columns_.insert(columns_.begin() + 3, Column::Onay);
}

// Rebuilds visible_ as indices into d_.depot, in the document's order. Example: groups A, B, A
// under Filter::Line with group "A" give visible_ {0, 2}; Instruction compares Sira with sira_.
void DocumentDepotModel::select() {
  visible_.clear();
  for (int i = 0; i < static_cast<int>(d_.depot.size()); ++i) {
    const DocumentDepotRow& r = d_.depot[i];
    const bool shown = filter_ == Filter::All ||
                       (filter_ == Filter::Line && r.GrupKodu == group_) ||
                       (filter_ == Filter::Instruction && r.Sira == sira_);
    if (shown) visible_.push_back(i);
  }
}

void DocumentDepotModel::reload() {
  beginResetModel();
  // Filtering happens inside the reset, so views never see visible_ out of step with rowCount().
  select();
  endResetModel();
}

void DocumentDepotModel::showLine(const QString& group) {
  filter_ = Filter::Line;
  group_ = group;
  // Choosing a line drops the empty row. showAll and showInstruction leave blank_ as it is.
  blank_ = false;
  reload();
}

void DocumentDepotModel::showAll() {
  filter_ = Filter::All;
  reload();
}

void DocumentDepotModel::showInstruction(qint64 sira) {
  filter_ = Filter::Instruction;
  sira_ = sira;
  reload();
}

// Nothing happens when the value does not change. The row list is not filtered again: the empty
// row is simply counted after the visible rows.
void DocumentDepotModel::setBlank(bool blank) {
  if (blank == blank_) return;
  beginResetModel();
  blank_ = blank;
  endResetModel();
}

int DocumentDepotModel::depotIndex(int viewRow) const {
  // The empty row sits at index visible_.size(), so it maps to -1, as does any other index out of
  // range.
  if (viewRow < 0 || viewRow >= static_cast<int>(visible_.size())) return -1;
  return visible_[viewRow];
}

int DocumentDepotModel::viewRow(int depotIndex) const {
  // A linear search; returns -1 for a row that the current filter hides.
  const auto it = std::find(visible_.begin(), visible_.end(), depotIndex);
  return it == visible_.end() ? -1 : static_cast<int>(it - visible_.begin());
}

int DocumentDepotModel::section(Column c) const {
  const auto it = std::find(columns_.begin(), columns_.end(), c);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

int DocumentDepotModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size()) + (blank_ ? 1 : 0);
}

int DocumentDepotModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

Qt::ItemFlags DocumentDepotModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // The empty row is never editable because it has no depot index; of the real rows, only the
  // dispatch number and the piece count are.
  if (!index.isValid() || readOnly_ || depotIndex(index.row()) < 0) return f;
  const Column c = column(index.column());
  if (c == Column::Sira || c == Column::Miktar) f |= Qt::ItemIsEditable;
  return f;
}

QVariant DocumentDepotModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Column c = column(index.column());
  if (role == Qt::TextAlignmentRole) {
    // The text columns (group, product, approval) are left-aligned; the numbers are right-aligned.
    return alignment(c != Column::GrupKodu && c != Column::UrunKodu && c != Column::Onay);
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int i = depotIndex(index.row());
  // The empty row shows an empty string in every column.
  if (i < 0) return QString();
  const DocumentDepotRow& r = d_.depot[i];
  const bool edit = role == Qt::EditRole;
  switch (c) {
    case Column::Sira:
      return edit ? fmt::general(r.Sira) : fmt::pattern(r.Sira, kWhole);
    case Column::GrupKodu:
      return r.GrupKodu;
    case Column::UrunKodu:
      return r.UrunKodu;
    case Column::Onay:
      return r.Onay;
    case Column::Miktar:
      return edit ? fmt::general(r.Miktar) : fmt::pattern(r.Miktar, kThree);
    case Column::BirimMik:
      // BirimMik and Toplam are display-only; Toplam is computed from the row each time.
      return fmt::pattern(r.BirimMik, kFour);
    case Column::Toplam:
      return fmt::pattern(documents::depotRowTotal(r), kThree);
  }
  return {};
}

bool DocumentDepotModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  // The flags check above guarantees a real row here, so depotIndex cannot be -1.
  DocumentDepotRow& r = d_.depot[depotIndex(index.row())];
  try {
    // An empty dispatch number is 0.
    const QString text = value.toString().trimmed();
    if (column(index.column()) == Column::Sira) {
      r.Sira = text.isEmpty() ? 0 : fmt::parseWhole(text);
    } else {
      r.Miktar = fmt::parseNumber(text);
    }
  } catch (const ConversionError& e) {
    refuse_(index, e.text());
    return false;
  }
  // Unlike a goods edit, nothing is posted here; the owner's callback decides what to recompute.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  posted_();
  return true;
}

QVariant DocumentDepotModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= columnCount()) {
    return {};
  }
  switch (column(section)) {
    // The dispatch number and the approval share the header "Sevk"; a given side shows one of them
    // or both.
    case Column::Sira:
    case Column::Onay:
      return QStringLiteral("Sevk");
    case Column::GrupKodu:
      return QStringLiteral("Grup Kodu");
    case Column::UrunKodu:
      return QStringLiteral("Ürün Kodu");
    case Column::Miktar:
      return QStringLiteral("Adet");
    case Column::BirimMik:
      return QStringLiteral("Birim Miktar");
    case Column::Toplam:
      return QStringLiteral("Toplam");
  }
  return {};
}

}  // namespace tolvek
