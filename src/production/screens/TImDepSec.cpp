/*
 * Lets the clerk take product pieces from depot stock for one group and date, and hands them back
 * as slip lines. `choose` stores the request and opens the dialog modally. `FormShow` then reads
 * the group's depot pieces into `choice_`, which `PiecesModel` shows and edits through a
 * reference. "Hesapla" recomputes the quantities and the chosen total. "Aktar" checks the choice,
 * turns its rows into lines and accepts, so `choose` returns them; "Vazgeç" rejects and `choose`
 * returns nothing.
 */
#include "production/screens/TImDepSec.h"

#include <QAbstractTableModel>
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
// `kPieces` formats piece counts (stock and chosen); `kQuantity` formats unit, stock and chosen
// quantities and both totals.
const QString kPieces = QStringLiteral("###,###,###,###");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
}  // namespace

// The products with pieces in stock; only the pieces to give are typed.
class PiecesModel : public QAbstractTableModel {
 public:
  // Keeps a reference to the dialog's choice, so the choice must outlive the model; `refuse`
  // receives the text of a count that could not be parsed.
  PiecesModel(production::PieceChoice& c, std::function<void(const QString&)> refuse,
              QObject* parent)
      : QAbstractTableModel(parent), c_(c), refuse_(std::move(refuse)) {}

  // Nothing changes inside the reset itself; it makes the grid read every row again after
  // `choice_` is replaced or recomputed, including when the number of rows changes.
  void reload() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(c_.rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 7;
  }
  // Only the chosen-count column takes edits; every other column is read-only stock data.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == TImDepSec::kCikAdColumn) f |= Qt::ItemIsEditable;
    return f;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Product code and length read left-aligned; all the number columns are right-aligned.
    if (role == Qt::TextAlignmentRole) {
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (index.column() <= 1 ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const production::DepotPiece& p = c_.rows[index.row()];
    switch (index.column()) {
      case 0:
        return p.DepKodu;
      case 1:
        return p.Boy;
      case 2:
        return fmt::pattern(p.BirimMik, kQuantity);
      case 3:
        return fmt::pattern(p.MevAd, kPieces);
      case 4:
        return fmt::pattern(p.MevMik(), kQuantity);
      case 5:
        // The editor gets the count in general form, so it opens on a plain number rather than the
        // grouped display text.
        return role == Qt::EditRole ? fmt::general(p.CikAd) : fmt::pattern(p.CikAd, kPieces);
      case 6:
        // The chosen quantity comes from `CikMik`, indexed by the same row as `rows`.
        return fmt::pattern(c_.CikMik[index.row()], kQuantity);
    }
    return {};
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole || index.column() != TImDepSec::kCikAdColumn) {
      return false;
    }
    // A cleared cell means zero pieces; text that does not parse is shown through `refuse_`, the
    // edit is rejected and the old count stays.
    const QString text = value.toString().trimmed();
    try {
      c_.rows[index.row()].CikAd = text.isEmpty() ? 0 : fmt::parseNumber(text);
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
    static const char* titles[] = {"Ürün Kodu",     "Boy",  "Miktar/Ad", "Mevcut Adet",
                                   "Mevcut Miktar", "Adet", "Miktar"};
    return section >= 0 && section < 7 ? QString::fromUtf8(titles[section]) : QVariant();
  }

 private:
  production::PieceChoice& c_;
  std::function<void(const QString&)> refuse_;
};

namespace {
// A read-only, right-aligned field whose width is held to the sample text.
QLineEdit* box(QWidget* parent, const char* name, const QString& sample) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  holdText(e, sample);
  return e;
}
}  // namespace

TImDepSec::TImDepSec(Program& program)
    : Screen(program, QStringLiteral("TImDepSec"), QStringLiteral("Ürün Secme")) {
  GrKodu = box(this, "GrKodu",
               nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("GrupKodu"))));
  // The group code is text, so it is left-aligned unlike the total boxes.
  GrKodu->setAlignment(Qt::AlignLeft);
  MAToplam = box(this, "MAToplam", amountSample(3));
  CToplam = box(this, "CToplam", amountSample(3));
  model_ = new PiecesModel(
      choice_, [this](const QString& text) { ui_.message(caption::error, text); }, this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  // Typing on a cell starts editing, so the clerk can type counts straight into the grid;
  // single-cell selection keeps the current cell on the count column.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::DoubleClicked);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid1->verticalHeader()->hide();
  // One width sample per column, in the same order as the model's seven columns.
  fitColumns(DBGrid1, -1,
             {nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("UrunKodu"))),
              amountSample(0, 9), amountSample(3, 9), amountSample(0, 9), amountSample(3),
              amountSample(0, 9), amountSample(3)});
  ButYenile = namedButton(this, "ButYenile", QStringLiteral("Hesapla"),
                          QStringLiteral(" Yeniden Hesapla "));
  ButAktar = namedButton(this, "ButAktar", QStringLiteral("Aktar"),
                         QStringLiteral(" Mevcut Bilgileri Kaydet "));
  ButIptal = namedButton(this, "ButIptal", QStringLiteral("Vazgeç"), QStringLiteral(" Vazgeç "));
  connect(ButYenile, &QPushButton::clicked, this, &TImDepSec::ButYenileClick);
  connect(ButAktar, &QPushButton::clicked, this, &TImDepSec::ButAktarClick);
  // Rejecting makes `openModal` return something other than `Accepted`, so `choose` yields
  // `nullopt`.
  connect(ButIptal, &QPushButton::clicked, this, &QDialog::reject);

  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* head = new QHBoxLayout;
  head->addWidget(label(QStringLiteral("Grup Kodu")));
  head->addWidget(GrKodu);
  head->addStretch(1);
  auto* totals = new QHBoxLayout;
  totals->addWidget(label(QStringLiteral("Mevcut")));
  totals->addWidget(MAToplam);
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

// `chosen_` is cleared first so a result from an earlier call is never returned; on acceptance the
// lines built by `ButAktarClick` are moved out.
std::optional<std::vector<SlipLine>> TImDepSec::choose(const QString& group, const QDate& date) {
  setRequest(group, date);
  chosen_.clear();
  if (openModal() != QDialog::Accepted) return std::nullopt;
  return std::move(chosen_);
}

void TImDepSec::setRequest(const QString& group, const QDate& date) {
  requestedGroup_ = group;
  requestedDate_ = date;
}

bool TImDepSec::FormShow() {
  {
    // The busy cursor covers only the stock read; it ends before the fields and the grid are
    // filled.
    BusyCursor busy(ui_);
    choice_ =
        production::startPieceChoice(production::depotPieces(dm_.connection(), requestedGroup_),
                                     requestedGroup_, requestedDate_);
  }
  GrKodu->setText(choice_.GrKodu);
  MAToplam->setText(fmt::pattern(choice_.MAToplam, kQuantity));
  showTotals();
  // The clerk starts at the first count, not on the button last pressed.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, kCikAdColumn));
  DBGrid1->setFocus();
  return true;
}

void TImDepSec::FormClose() {
  // Dropping the choice and resetting the model keeps the grid from holding the previous request's
  // rows while the dialog is closed.
  choice_ = {};
  model_->reload();
}

// The grid is reset as well, because a recomputation can change every quantity cell, not just the
// total.
void TImDepSec::showTotals() {
  model_->reload();
  CToplam->setText(fmt::pattern(choice_.CToplam, kQuantity));
}

void TImDepSec::ButYenileClick() {
  // Typed counts only reach the quantity column and the chosen total here; editing a cell alone
  // leaves them as they were.
  production::recomputePieces(choice_);
  showTotals();
}

void TImDepSec::ButAktarClick() {
  // A refusal keeps the dialog open so the counts can be corrected.
  if (const MaybeRefusal refused = production::checkPieceTransfer(choice_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  // The lines carry the choice's own group and date, not the values given in the request.
  chosen_ = production::linesFromPieces(choice_.GrKodu, choice_.date, choice_.rows);
  accept();
}

}  // namespace tolvek
