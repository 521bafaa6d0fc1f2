/*
 * Edits the machine list in a grid where each typed cell is written straight to the database.
 * MachinesModel keeps each row with a stored flag and the fingerprint of its card. It sends every
 * change through a post callback, which TMakGir supplies: the callback checks the machine, saves
 * it over the fingerprint and turns a failure into a refusal shown to the clerk. A row added by
 * the navigator stays only in the model until its code is typed; hasChanges and saveChanges deal
 * with those rows. OK keeps the code and the price of the current stored row.
 */
#include "production/screens/TMakGir.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/TDM.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "data/TurkishText.h"
#include "documents/screens/DocumentScreen.h"
#include "production/Slip.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
const QString kPriceShown = QStringLiteral("###,###,###,##0.00");
const QString kConfirmRemove = QStringLiteral("Makine kaydı silinsin mi ?");
// Column order of the grid; kColumns is the count.
enum Column { kKodu, kAdi, kFiyat, kColumns };
}  // namespace

// The machines as the grid shows them. A row the navigator added lives here until its code is
// typed; from then on every change is stored at once, and a change that is refused leaves the row
// as it was.
class MachinesModel : public QAbstractTableModel {
 public:
  // stored is false only for a row the navigator added that has not yet been written.
  struct Row {
    Machine machine;
    bool stored = false;
    // The stored card as it was read or last written.
    Fingerprint seen = {};
  };
  // `post` stores a changed machine over the card `seen` (updated when stored) and returns why
  // not; `refuse` shows that.
  MachinesModel(std::function<MaybeRefusal(const Machine&, Fingerprint& seen, bool isNew)> post,
                std::function<void(const Refusal&)> refuse, QObject* parent)
      : QAbstractTableModel(parent), post_(std::move(post)), refuse_(std::move(refuse)) {}

  std::vector<Row>& rows() { return rows_; }
  void setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // An added row with a name or a price typed, not stored yet.
  static bool pending(const Row& r) {
    // An added row with an empty name and a zero price counts as nothing to save, and is lost on
    // close.
    return !r.stored && (!r.machine.MakAdi.isEmpty() || r.machine.MakFiyat != 0);
  }
  // Stores the pending rows as typing their codes would, up to the first one refused, which says
  // why and stays pending.
  void storePending() {
    // Each pending row is posted as new; a row written here emits dataChanged so its code cell
    // becomes read-only, since flags reads stored.
    for (int i = 0; i < rowCount(); ++i) {
      Row& r = rows_[i];
      if (!pending(r)) continue;
      if (const MaybeRefusal refused = post_(r.machine, r.seen, true)) {
        refuse_(*refused);
        return;
      }
      r.stored = true;
      emit dataChanged(index(i, 0), index(i, kColumns - 1));
    }
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // An invalid index, or a model made read-only for a user without the right, keeps the base
    // flags and allows no edit.
    if (!index.isValid() || readOnly_) return f;
    // A stored machine keeps its code: the slips that name it stay right.
    if (index.column() == kKodu && rows_[index.row()].stored) return f;
    return f | Qt::ItemIsEditable;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (index.column() == kFiyat ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const Machine& m = rows_[index.row()].machine;
    switch (index.column()) {
      case kKodu:
        return m.MakKodu;
      case kAdi:
        return m.MakAdi;
      case kFiyat:
        // Editing shows the plain number so it parses back; display uses the grouped two-decimal
        // pattern.
        return role == Qt::EditRole ? fmt::general(m.MakFiyat)
                                    : fmt::pattern(m.MakFiyat, kPriceShown);
    }
    return {};
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    // Checking flags here also refuses a stored code or a read-only model when the value arrives
    // by paste rather than through an editor.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
      return false;
    }
    Row& r = rows_[index.row()];
    // The change is made on a copy, so a refused post leaves r.machine as it was.
    Machine m = r.machine;
    // Keys are capitals already; a pasted text is made so too.
    const QString text = turkishCodeUpper(value.toString());
    switch (index.column()) {
      case kKodu:
        m.MakKodu = text;
        break;
      case kAdi:
        m.MakAdi = text;
        break;
      case kFiyat:
        try {
          // An empty price cell becomes 0. Text that does not parse is refused and keeps the old
          // price.
          m.MakFiyat = text.trimmed().isEmpty() ? 0 : fmt::parseNumber(text);
        } catch (const ConversionError& e) {
          refuse_(Refusal::error(e.text()));
          return false;
        }
        break;
    }
    // A new row without its code waits for it.
    if (r.stored || !m.MakKodu.isEmpty()) {
      // post_ changes r.seen only when the save succeeds.
      if (const MaybeRefusal refused = post_(m, r.seen, !r.stored)) {
        refuse_(*refused);
        return false;
      }
      r.stored = true;
    }
    r.machine = m;
    // The whole row is signalled, because storing can change the flags of the code cell as well as
    // the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumns - 1));
    return true;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    static const char* titles[] = {"Kodu", "Adi", "Fiyat/dk"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(titles[section]) : QVariant();
  }

 private:
  std::function<MaybeRefusal(const Machine&, Fingerprint&, bool)> post_;
  std::function<void(const Refusal&)> refuse_;
  std::vector<Row> rows_;
  bool readOnly_ = false;
};

namespace {
// Every key typed into a text cell becomes its Turkish capital; the cell holds what its column
// holds.
class MachineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The price gets a right-aligned plain editor, and the code and the name get a capitals editor
  // tied by limitToColumn to their tlvkb column.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    if (index.column() == kFiyat) {
      auto* e = new QLineEdit(parent);
      e->setAlignment(Qt::AlignRight);
      return e;
    }
    auto* e = new CodeEdit(CodeEdit::Rule::Capitals, parent);
    limitToColumn(e, QStringLiteral("tlvkb"),
                  index.column() == kKodu ? QStringLiteral("MakKodu") : QStringLiteral("MakAdi"));
    return e;
  }
};
}  // namespace

TMakGir::TMakGir(Program& program)
    : Screen(program, QStringLiteral("TMakGir"), QStringLiteral("Makine Bilgileri")) {
  // A new machine is checked against the connection, a stored one by its fields alone. A save
  // moved on elsewhere comes back as a warning, and any other failure as an error; a refusal keeps
  // seen unchanged.
  model_ = new MachinesModel(
      [this](const Machine& m, Fingerprint& seen, bool isNew) -> MaybeRefusal {
        Connection& c = dm_.connection();
        if (auto refused =
                isNew ? production::checkNewMachine(c, m) : production::checkMachine(m)) {
          return refused;
        }
        try {
          seen = production::saveMachine(c, m, seen);
        } catch (const ChangedElsewhere& e) {
          return Refusal::warning(e.text());
        } catch (const Failure& e) {
          return Refusal::error(e.text());
        }
        return std::nullopt;
      },
      [this](const Refusal& r) { ui_.message(r.caption, r.text); }, this);
  // Edit triggers are set after readOnlyGrid so cells open on typing; the model's flags still hold
  // stored codes and a read-only list closed.
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  DBGrid1->setItemDelegate(new MachineDelegate(DBGrid1));
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::DoubleClicked);
  // Single cells are selected so selectRow can keep the current column while moving between rows.
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid1->verticalHeader()->hide();
  fitColumns(
      DBGrid1, 1,
      {nameSample(3), nameSample(schema::width(QStringLiteral("tlvkb"), QStringLiteral("MakAdi"))),
       amountSample(2)});
  DBNavigator1 = new Navigator(this, "DBNavigator1");
  ButOk = namedButton(this, "ButOk", QStringLiteral("Tamam"));
  ButIptal = namedButton(this, "ButIptal", QStringLiteral("Vazgeç"));
  connect(ButOk, &QPushButton::clicked, this, &TMakGir::ButOkClick);
  connect(ButIptal, &QPushButton::clicked, this, &QDialog::reject);
  connect(DBNavigator1, &Navigator::insert, this, &TMakGir::insertRow);
  connect(DBNavigator1, &Navigator::remove, this, &TMakGir::deleteRow);
  connect(DBNavigator1, &Navigator::first, this, [this] { selectRow(0); });
  // selectRow clamps, so prior on the first row, where currentRow may be 0 or -1, stays on row 0.
  connect(DBNavigator1, &Navigator::prior, this, [this] { selectRow(currentRow() - 1); });
  connect(DBNavigator1, &Navigator::next, this, [this] { selectRow(currentRow() + 1); });
  connect(DBNavigator1, &Navigator::last, this, [this] { selectRow(model_->rowCount() - 1); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DBNavigator1);
  buttons->addStretch(1);
  buttons->addWidget(ButOk);
  buttons->addWidget(ButIptal);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  fitWindow(this);
  watchChanges({DBGrid1});
}

bool TMakGir::FormShow() {
  // Each showing starts with no machine chosen.
  chosenCode_.clear();
  chosenPrice_ = 0;
  allowed_ = dm_.right(area::userType, '1');
  std::vector<MachinesModel::Row> rows;
  if (allowed_) {
    BusyCursor busy(ui_);
    // Fingerprints are read separately and matched by code; a machine without one gets a default
    // Fingerprint.
    const auto seen = production::machineFingerprints(dm_.connection());
    for (Machine& m : production::machines(dm_.connection())) {
      const auto found = seen.find(m.MakKodu);
      rows.push_back({m, true, found == seen.end() ? Fingerprint() : found->second});
    }
  }
  model_->setReadOnly(!allowed_);
  DBNavigator1->setEnabled(allowed_);
  model_->setRows(std::move(rows));
  selectRow(0);
  // Without the right, the window still opens, with an empty list, the navigator off and this
  // warning.
  if (!allowed_) ui_.message(caption::warning, production::slipmsg::refused);
  return true;
}

void TMakGir::FormClose() { model_->setRows({}); }

bool TMakGir::hasChanges() const {
  // Only pending rows count as changes: every other edit has already been written.
  return std::any_of(model_->rows().begin(), model_->rows().end(), &MachinesModel::pending);
}

void TMakGir::saveChanges() { model_->storePending(); }

QAbstractItemModel* TMakGir::model() const { return model_; }

int TMakGir::currentRow() const {
  const int row = DBGrid1->currentIndex().row();
  return row >= 0 && row < model_->rowCount() ? row : -1;
}

void TMakGir::selectRow(int row) {
  const int rows = model_->rowCount();
  if (rows == 0) return;
  // The current column is kept, or column 0 when no cell is current.
  const int column = std::max(DBGrid1->currentIndex().column(), 0);
  // The row is clamped. Example: with 5 rows, 7 selects row 4 and -1 selects row 0. An empty list
  // selects nothing.
  DBGrid1->setCurrentIndex(model_->index(std::clamp(row, 0, rows - 1), column));
}

void TMakGir::ButOkClick() {
  const int row = currentRow();
  // A pending row or no current row leaves the empty code and price 0, but the window still closes
  // accepted.
  if (row >= 0 && model_->rows()[row].stored) {
    chosenCode_ = model_->rows()[row].machine.MakKodu;
    chosenPrice_ = model_->rows()[row].machine.MakFiyat;
  }
  accept();
}

void TMakGir::insertRow() {
  if (!allowed_) return;
  std::vector<MachinesModel::Row> rows = model_->rows();
  rows.push_back({});
  // setRows resets the model and the current index is lost, so the new row's code cell is made
  // current again and opened for typing.
  model_->setRows(std::move(rows));
  const QModelIndex code = model_->index(model_->rowCount() - 1, kKodu);
  DBGrid1->setCurrentIndex(code);
  DBGrid1->edit(code);
}

void TMakGir::deleteRow() {
  const int row = currentRow();
  if (!allowed_ || row < 0) return;
  std::vector<MachinesModel::Row> rows = model_->rows();
  // A row never written is dropped without asking. A stored one asks first, then is removed over
  // its fingerprint; if it changed elsewhere, the warning shows and the row stays.
  if (rows[row].stored) {
    if (ui_.message(caption::attention, kConfirmRemove, Buttons::YesNo) != Answer::Yes) return;
    try {
      production::removeMachine(dm_.connection(), rows[row].machine.MakKodu, rows[row].seen);
    } catch (const ChangedElsewhere& e) {
      ui_.message(caption::warning, e.text());
      return;
    }
  }
  rows.erase(rows.begin() + row);
  model_->setRows(std::move(rows));
  // The row now at the same position becomes current, or the last one when the removed row was
  // last.
  selectRow(row);
}

}  // namespace tolvek
