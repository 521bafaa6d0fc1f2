/*
 * A modal dialog that spreads a sales line's requested quantity over stock rows held in one
 * DepotSelection. choose() records the request through setRequest and clears the previous result.
 * FormShow builds selection_ from that request with depot::startSelection, and SelectionModel
 * shows its rows in the grid, where only the pieces column can be edited. "Hesapla" recomputes the
 * totals. "Aktar" validates through depot::checkTransfer and, when nothing is refused, stores the
 * chosen rows and accepts, so choose() returns them; "Vazgeç" rejects, so choose() returns
 * nothing.
 */
#include "stock/screens/TSecme.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "app/TDM.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
const QString kPieces = QStringLiteral("###,###,###,###");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kBox = QStringLiteral("###,###,###,##0.000");
const QString kWhole = QStringLiteral("###,###,###,##0");
}  // namespace

// The stock rows of the selection; only the pieces to take are typed.
class SelectionModel : public QAbstractTableModel {
 public:
  // Works on a reference to the screen's selection_, so it keeps no copy of the rows. Conversion
  // errors go to `refuse`, which shows them to the clerk.
  SelectionModel(DepotSelection& s, std::function<void(const QString&)> refuse, QObject* parent)
      : QAbstractTableModel(parent), s_(s), refuse_(std::move(refuse)) {}

  // A full reset with no model state of its own. The view asks again for the row count and every
  // cell. It is needed whenever selection_ is replaced or its rows are cleared; without it the
  // view would keep the old row count.
  void reload() {
    beginResetModel();
    endResetModel();
  }
  // A flat table: an index with a parent has no rows and no columns.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(s_.rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 7;
  }
  // Only the pieces column becomes editable; the edit triggers set in the constructor decide when
  // an editor opens.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == TSecme::kCikAdColumn) f |= Qt::ItemIsEditable;
    return f;
  }
  // Every value is read from s_ on each call, so a change shows only after dataChanged or
  // reload(). The product code in column 0 is aligned left and all numbers right.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const DepotStockRow& r = s_.rows[index.row()];
    switch (index.column()) {
      case 0:
        return r.DepKodu;
      case 1:
        return fmt::pattern(r.Boy, kPieces);
      case 2:
        return fmt::pattern(r.BirimMik, kQuantity);
      case 3:
        return fmt::pattern(r.MevAd, kPieces);
      case 4:
        return fmt::pattern(r.MevMik, kQuantity);
      case 5:
        // The editor starts from the general (ungrouped) form so that it parses back through
        // fmt::parseNumber; the display uses the grouped pattern.
        return role == Qt::EditRole ? fmt::general(r.CikAd) : fmt::pattern(r.CikAd, kPieces);
      case 6:
        return fmt::pattern(r.CikMik, kQuantity);
    }
    return {};
  }
  // Accepts only edit-role writes to the pieces column. Blank or whitespace-only text stores 0.
  // Text that does not parse is reported through refuse_ and leaves CikAd unchanged.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole || index.column() != TSecme::kCikAdColumn) {
      return false;
    }
    const QString text = value.toString().trimmed();
    try {
      s_.rows[index.row()].CikAd = text.isEmpty() ? 0 : fmt::parseNumber(text);
    } catch (const ConversionError& e) {
      refuse_(e.text());
      return false;
    }
    // The quantity and the total follow at the next recomputation.
    emit dataChanged(index, index);
    return true;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // Seven titles, matching columnCount() and the cases of data().
    static const char* titles[] = {"Ürün Kodu",     "Boy",  "Miktar/Ad", "Mevcut Adet",
                                   "Mevcut Miktar", "Adet", "Miktar"};
    return section >= 0 && section < 7 ? QString::fromUtf8(titles[section]) : QVariant();
  }

 private:
  DepotSelection& s_;
  std::function<void(const QString&)> refuse_;
};

namespace {
// A read-only, right-aligned display field whose minimum width is held to the width of `sample`.
QLineEdit* box(QWidget* parent, const char* name, const QString& sample) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  holdText(e, sample);
  return e;
}
}  // namespace

TSecme::TSecme(Program& program)
    : Screen(program, QStringLiteral("TSecme"), QStringLiteral("Ürün Secme")) {
  EvNo = box(this, "EvNo", QStringLiteral("999.999.999"));
  TalNo = new WholeEdit(9, this);
  TalNo->setObjectName(QStringLiteral("TalNo"));
  holdText(TalNo, QStringLiteral("999.999.999"));
  // Sized from the schema width of GrupKodu in tlvkd, and aligned left because it shows a code
  // rather than an amount.
  GrKodu = box(this, "GrKodu",
               nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("GrupKodu"))));
  GrKodu->setAlignment(Qt::AlignLeft);
  MAToplam = box(this, "MAToplam", amountSample(3));
  IsMiktar = box(this, "IsMiktar", amountSample(3));
  CToplam = box(this, "CToplam", amountSample(3));
  model_ = new SelectionModel(
      selection_, [this](const QString& text) { ui_.message(caption::error, text); }, this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  // Typing, the edit key or a double click opens the editor. With SelectItems the current cell can
  // be the pieces column itself.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::DoubleClicked);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid1->verticalHeader()->hide();
  // A stretch of -1 names no stretch column, so spare width is shared among all columns. The seven
  // samples follow the model's column order.
  fitColumns(DBGrid1, -1,
             {nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("UrunKodu"))),
              amountSample(0, 9), amountSample(3, 9), amountSample(0, 9), amountSample(3),
              amountSample(0, 9), amountSample(3)});
  ButYenile = namedButton(this, "ButYenile", QStringLiteral("Hesapla"),
                          QStringLiteral(" Yeniden Hesapla "));
  ButAktar = namedButton(this, "ButAktar", QStringLiteral("Aktar"),
                         QStringLiteral(" Mevcut Bilgileri Kaydet "));
  ButIptal = namedButton(this, "ButIptal", QStringLiteral("Vazgeç"), QStringLiteral(" Vazgeç "));
  connect(ButYenile, &QPushButton::clicked, this, &TSecme::ButYenileClick);
  connect(ButAktar, &QPushButton::clicked, this, &TSecme::ButAktarClick);
  connect(ButIptal, &QPushButton::clicked, this, &QDialog::reject);

  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* head = new QGridLayout;
  head->addWidget(label(QStringLiteral("Evrak No")), 0, 0);
  head->addWidget(EvNo, 0, 1);
  head->addWidget(label(QStringLiteral("Talimat No")), 0, 2);
  head->addWidget(TalNo, 0, 3);
  head->addWidget(label(QStringLiteral("Grup Kodu")), 1, 0);
  head->addWidget(GrKodu, 1, 1, 1, 3);
  head->setColumnStretch(4, 1);
  auto* totals = new QHBoxLayout;
  totals->addWidget(label(QStringLiteral("Mevcut")));
  totals->addWidget(MAToplam);
  totals->addWidget(label(QStringLiteral("Satış")));
  totals->addWidget(IsMiktar);
  totals->addWidget(label(QStringLiteral("Seçilen")));
  totals->addWidget(CToplam);
  totals->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButYenile);
  buttons->addStretch(1);
  buttons->addWidget(ButAktar);
  buttons->addWidget(ButIptal);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(totals);
  layout->addLayout(buttons);
  fitWindow(this);
}

// chosen_ is cleared before the dialog opens so that an earlier showing's rows are never returned.
// Only ButAktarClick fills chosen_ and accepts, so an accepted dialog returns the rows it built,
// moved out.
std::optional<std::vector<DocumentDepotRow>> TSecme::choose(qint64 evNo, const QString& group,
                                                            double need, const QDate& date) {
  setRequest(evNo, group, need, date);
  chosen_.clear();
  if (openModal() != QDialog::Accepted) return std::nullopt;
  return std::move(chosen_);
}

void TSecme::setRequest(qint64 evNo, const QString& group, double need, const QDate& date) {
  requestedNumber_ = evNo;
  requestedGroup_ = group;
  requestedNeed_ = need;
  requestedDate_ = date;
}

// The busy cursor's scope ends once the load returns. selection_ is replaced as a whole, so the
// model is reset afterwards to pick up the new rows.
bool TSecme::FormShow() {
  {
    BusyCursor busy(ui_);
    selection_ = depot::startSelection(dm_.connection(), requestedNumber_, requestedGroup_,
                                       requestedNeed_, requestedDate_);
  }
  model_->reload();
  // EvNo is an integer; it is converted only to pass through the numeric pattern formatter.
  EvNo->setText(fmt::pattern(static_cast<double>(selection_.EvNo), kWhole));
  GrKodu->setText(selection_.GrKodu);
  MAToplam->setText(fmt::pattern(selection_.MAToplam, kBox));
  IsMiktar->setText(fmt::pattern(selection_.IsMiktar, kBox));
  showTotals();
  // The clerk starts at the first count, not on the button last pressed.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, kCikAdColumn));
  DBGrid1->setFocus();
  return true;
}

// Empties the rows and resets the grid. chosen_ is left alone because choose() still has to return
// it.
void TSecme::FormClose() {
  selection_.rows.clear();
  model_->reload();
}

// Resets the whole model so that recomputed quantities in column 6 show, then writes the selected
// total.
void TSecme::showTotals() {
  model_->reload();
  CToplam->setText(fmt::pattern(selection_.CToplam, kBox));
}

void TSecme::ButYenileClick() {
  depot::recomputeTotals(selection_);
  showTotals();
}

// showTotals runs before the refusal test, so the grid and total show whatever checkTransfer left
// in selection_ even when the transfer is refused. On success the rows are built with the same
// instruction number and the dialog is accepted.
void TSecme::ButAktarClick() {
  const qint64 talNo = TalNo->value();
  const MaybeRefusal refused = depot::checkTransfer(selection_, talNo);
  showTotals();
  if (refused) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  chosen_ = depot::chosenRows(selection_, talNo);
  accept();
}

}  // namespace tolvek
