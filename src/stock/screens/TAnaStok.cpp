/*
 * Builds and drives the stock panel. FormShow checks the right, empties the search and runs
 * ButAraClick, which reads the groups and then loads the current group. That load puts its
 * movements and shown prices into the MovementModel, keeps its depot sums in depot_, and writes
 * the totals into eight labels. building_ stops the group grid's row-change handler while the list
 * itself is rebuilt; any other move in the group list reloads the movements. Buttons and
 * double-clicks check rights through dm_.right before opening other windows of program_, and some
 * of them read the group again afterwards.
 */
#include "stock/screens/TAnaStok.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/AccountingInventory.h"
#include "stock/DepotReports.h"
#include "stock/MovementModel.h"
#include "stock/screens/TDepoGor.h"
#include "stock/screens/TGrpEnv.h"
#include "stock/screens/TGrupDevir.h"
#include "stock/screens/TKopukGrup.h"
#include "stock/screens/TKopukStok.h"
#include "stock/screens/TSatRapor.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Quantities are shown with three decimals and the cost with two.
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kCost = QStringLiteral("###,###,###,##0.00");

void totalLabel(QLabel* l, const char* name) {
  l->setObjectName(QLatin1String(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  // Each total keeps room for a negative amount with three decimals.
  holdText(l, QLatin1Char('-') + amountSample(3));
}

bool isType(const QString& type, const char* any) {
  // True only for a one-character type found in `any`: "5" against "56Z" is true, "56" and "" are
  // false.
  return type.size() == 1 && QByteArray(any).contains(type.at(0).toLatin1());
}
}  // namespace

TAnaStok::TAnaStok(Program& program)
    : Screen(program, QStringLiteral("TAnaStok"), QStringLiteral("Stok Panel"), Kind::Hub) {
  Edit1 = new CodeEdit(CodeEdit::Rule::Capitals, this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  limitToColumn(Edit1, QStringLiteral("tlvku"), QStringLiteral("GrupKodu"));
  holdChars(Edit1);
  EdTanim = new CodeEdit(CodeEdit::Rule::Capitals, this);
  EdTanim->setObjectName(QStringLiteral("EdTanim"));
  limitToColumn(EdTanim, QStringLiteral("tlvku"), QStringLiteral("HesTip"));
  holdChars(EdTanim);
  // The filter moves focus off the accounting field while its tick is on.
  EdTanim->installEventFilter(this);
  CheckTanim = new QCheckBox(QStringLiteral("Tanım Filitre"), this);
  CheckTanim->setObjectName(QStringLiteral("CheckTanim"));

  groupModel_ = new TextTableModel(
      {QStringLiteral("Grup Kodu"), QStringLiteral("Grup Adı"), QStringLiteral("Muhasebe Kodu")},
      this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", groupModel_);
  DBGrid1->verticalHeader()->hide();
  fitColumns(DBGrid1, 1,
             {nameSample(schema::width(QStringLiteral("tlvku"), QStringLiteral("GrupKodu"))),
              nameSample(schema::width(QStringLiteral("tlvku"), QStringLiteral("Tanim"))),
              nameSample(schema::width(QStringLiteral("tlvku"), QStringLiteral("HesTip")))},
             20);
  movementModel_ = new MovementModel(this);
  DBGrid2 = readOnlyGrid(this, "DBGrid2", movementModel_);
  DBGrid2->verticalHeader()->hide();
  // Column widths come from sample values: a date, a 12-digit whole number, the type heading, one
  // amount with two decimals and two with three.
  fitColumns(DBGrid2, -1,
             {dateSample(), amountSample(0, 12), QStringLiteral("Tip"), amountSample(2, 12),
              amountSample(3, 12), amountSample(3, 12)},
             20);
  // Each change of the current group reloads the panel, unless building_ is set.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TAnaStok::TableUAfterScroll);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TAnaStok::DBGrid1DblClick);
  connect(DBGrid2, &QTableView::doubleClicked, this, &TAnaStok::DBGrid2DblClick);

  LabelBorc = new QLabel(this);
  LabelAlacak = new QLabel(this);
  LabelBakiye = new QLabel(this);
  LabelMaliyet = new ClickLabel(QString(), this);
  LabelGiris = new QLabel(this);
  LabelCikis = new QLabel(this);
  LabelDepo = new QLabel(this);
  LabelSevk = new QLabel(this);
  totalLabel(LabelBorc, "LabelBorc");
  totalLabel(LabelAlacak, "LabelAlacak");
  totalLabel(LabelBakiye, "LabelBakiye");
  totalLabel(LabelMaliyet, "LabelMaliyet");
  totalLabel(LabelGiris, "LabelGiris");
  totalLabel(LabelCikis, "LabelCikis");
  totalLabel(LabelDepo, "LabelDepo");
  totalLabel(LabelSevk, "LabelSevk");
  connect(LabelMaliyet, &ClickLabel::doubleClicked, this, &TAnaStok::LabelMaliyetDblClick);

  auto* filters = new QHBoxLayout;
  auto* ara = namedButton(this, "ButAra", QStringLiteral("&Ara"));
  connect(ara, &QPushButton::clicked, this, &TAnaStok::ButAraClick);
  filters->addWidget(Edit1);
  filters->addWidget(ara);
  filters->addWidget(new QLabel(QStringLiteral("Muhasebe"), this));
  filters->addWidget(EdTanim);
  filters->addWidget(CheckTanim);
  filters->addStretch(1);

  auto* buttons = new QHBoxLayout;
  // Each entry gives a button's object name, caption, hint and slot. The loop turns autoDefault
  // off, so no button becomes the default one when it takes focus.
  const std::tuple<const char*, QString, QString, void (TAnaStok::*)()> list[] = {
      {"ButDevir", QStringLiteral("&Devir"), QStringLiteral(" Stok Devirleri Giriş "),
       &TAnaStok::ButDevirClick},
      {"ButStokPlan", QStringLiteral("HP"), QStringLiteral(" Stok Hesap Planı Giriş "),
       &TAnaStok::ButStokPlanClick},
      {"SpeedButton1", QStringLiteral("Depo Mizan"), QStringLiteral(" Stok Depo Mizanı "),
       &TAnaStok::SpeedButton1Click},
      {"SpeedButton2", QStringLiteral("Envanter"), QStringLiteral(" Stok Envanter "),
       &TAnaStok::SpeedButton2Click},
      {"SpeedButton3", QStringLiteral("Satış"), QStringLiteral(" Satış Raporu "),
       &TAnaStok::SpeedButton3Click},
      {"SpeedHareket", QStringLiteral("Depo Hareket"), QStringLiteral(" Depo Hareketleri Dökümü "),
       &TAnaStok::SpeedHareketClick},
      {"SpeedButton6", QStringLiteral("Grup Hareket"), QStringLiteral(" Grup Hareketleri "),
       &TAnaStok::SpeedButton6Click},
      {"ButMuhasebe", QStringLiteral("Muhasebe Env."), QString(), &TAnaStok::ButMuhasebeClick},
      {"SpeedButton4", QStringLiteral("Kopuk Depo"), QStringLiteral(" Kopuk Depo Kalemleri"),
       &TAnaStok::SpeedButton4Click},
      {"SpeedButton5", QStringLiteral("Kopuk Stok"), QStringLiteral(" Koput Ana Stok Kalemleri "),
       &TAnaStok::SpeedButton5Click}};
  for (const auto& [name, text, hint, slot] : list) {
    auto* b = namedButton(this, name, text, hint);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* totals = new QGridLayout;
  const std::pair<const char*, QLabel*> cells[] = {
      {"Grup Giriş Toplamı", LabelBorc},  {"Grup Çıkış Toplamı", LabelAlacak},
      {"Grup Bakiye", LabelBakiye},       {"Maliyet", LabelMaliyet},
      {"Depo Giriş Toplamı", LabelGiris}, {"Depo Çıkış Toplamı", LabelCikis},
      {"Depo Bakiye", LabelDepo},         {"Sevk Bekleyen", LabelSevk}};
  // Captions go on even rows and their values on the row below, four to a row. Example: i = 5
  // (Depo Çıkış) puts its caption at row 2, column 1 and its value at row 3, column 1.
  for (int i = 0; i < 8; ++i) {
    totals->addWidget(new QLabel(QString::fromUtf8(cells[i].first), this), i / 4 * 2, i % 4);
    totals->addWidget(cells[i].second, i / 4 * 2 + 1, i % 4);
  }

  auto* right = new QVBoxLayout;
  right->addWidget(DBGrid2, 1);
  right->addLayout(totals);
  auto* middle = new QHBoxLayout;
  // The group list keeps the width its codes and names need; the movements take the rest.
  middle->addWidget(DBGrid1);
  middle->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addLayout(buttons);
  layout->addLayout(middle, 1);
  fitWindow(this);
}

bool TAnaStok::allowed(int position, char above) {
  // Asks dm_.right for one character above `above`, so allowed(6, '0') asks right(6, '1'). A
  // refusal shows the no-right message and gives false.
  if (dm_.right(position, static_cast<char>(above + 1))) return true;
  ui_.message(caption::error, msg::noRight);
  return false;
}

bool TAnaStok::FormShow() {
  if (!allowed(6, '0')) return false;
  // Each showing starts with prices hidden, whatever the last one left.
  reveal_ = false;
  Edit1->clear();
  ButAraClick();
  DBGrid1->setFocus();
  return true;
}

void TAnaStok::FormClose() {
  // The group grid is emptied under building_, so the row-change handler loads nothing while the
  // panel is torn down.
  building_ = true;
  groups_.clear();
  groupModel_->setRows({});
  building_ = false;
  movementModel_->setRows({}, {});
  depot_ = {};
}

bool TAnaStok::eventFilter(QObject* watched, QEvent* event) {
  // With its filter on, the accounting prefix is fixed: the clerk takes the tick off to edit it.
  if (watched == EdTanim && event->type() == QEvent::FocusIn && CheckTanim->isChecked()) {
    // Returning true swallows the focus event, so the field never takes focus while the tick is
    // on.
    CheckTanim->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return Screen::eventFilter(watched, event);
}

void TAnaStok::loadGroups() {
  std::optional<QString> accounting;
  // The accounting prefix is passed only while the tick is on; an empty text there matches every
  // group.
  if (CheckTanim->isChecked()) accounting = EdTanim->text();
  groups_ = stock::panelGroups(dm_.connection(), Edit1->text(), accounting);
  std::vector<QStringList> cells;
  cells.reserve(groups_.size());
  for (const PanelGroup& g : groups_) cells.push_back({g.GrupKodu, g.Tanim, g.HesTip});
  // building_ covers both the reset and the move to row 0, so the loadGroup that ButAraClick runs
  // afterwards is the only read.
  building_ = true;
  groupModel_->setRows(std::move(cells));
  selectGroup(0);
  building_ = false;
}

void TAnaStok::ButAraClick() {
  // When the group read fails, the totals are left blank and no movements are read.
  if (!reportErrors(ui_, [this] { loadGroups(); })) {
    clearTotals();
    return;
  }
  loadGroup();
}

void TAnaStok::showGroup(const QString& code) {
  Edit1->setText(code);
  ButAraClick();
}

// -1 when the grid has no current row.
int TAnaStok::currentGroup() const { return DBGrid1->currentIndex().row(); }

void TAnaStok::selectGroup(int row) {
  if (row < 0 || row >= static_cast<int>(groups_.size())) return;
  DBGrid1->setCurrentIndex(groupModel_->index(row, 0));
}

const std::vector<Movement>& TAnaStok::movements() const { return movementModel_->rows(); }
const std::vector<double>& TAnaStok::shownPrices() const { return movementModel_->shown(); }

int TAnaStok::currentRow() const { return DBGrid2->currentIndex().row(); }

void TAnaStok::selectRow(int row) {
  if (row < 0 || row >= movementModel_->rowCount()) return;
  DBGrid2->setCurrentIndex(movementModel_->index(row, 0));
}

void TAnaStok::TableUAfterScroll() {
  if (!building_) loadGroup();
}

void TAnaStok::loadGroup() {
  const int row = currentGroup();
  if (row < 0 || row >= static_cast<int>(groups_.size())) {
    // With no current group the panel shows an empty list and zero totals, not blanks.
    movementModel_->setRows({}, {});
    depot_ = {};
    showTotals({});
    return;
  }
  const QString code = groups_[row].GrupKodu;
  PanelData data;
  const bool read = reportErrors(ui_, [&] {
    BusyCursor busy(ui_);
    // Whether the clerk may see prices at all comes from right(1, '2'); reveal_ is the panel's own
    // toggle.
    data = stock::loadPanel(dm_.connection(), code, reveal_, dm_.right(1, '2'));
  });
  if (!read) {
    // Half-read figures would pass for the group's: the list and the totals show nothing.
    movementModel_->setRows({}, {});
    depot_ = {};
    clearTotals();
    return;
  }
  // The depot sums are kept so that LabelMaliyetDblClick can recompute the totals without reading
  // again.
  depot_ = data.depot;
  movementModel_->setRows(std::move(data.movements), std::move(data.shown));
  // The first movement becomes current to match data.totals, which loadPanel computes for the
  // first row.
  selectRow(0);
  showTotals(data.totals);
}

void TAnaStok::showTotals(const PanelTotals& t) {
  LabelBorc->setText(fmt::pattern(t.groupIn, kQuantity));
  LabelAlacak->setText(fmt::pattern(t.groupOut, kQuantity));
  LabelBakiye->setText(fmt::pattern(t.groupBalance, kQuantity));
  LabelMaliyet->setText(fmt::pattern(t.cost, kCost));
  LabelGiris->setText(fmt::pattern(t.depotIn, kQuantity));
  LabelCikis->setText(fmt::pattern(t.depotOut, kQuantity));
  LabelDepo->setText(fmt::pattern(t.depotBalance, kQuantity));
  LabelSevk->setText(fmt::pattern(t.waiting, kQuantity));
}

void TAnaStok::clearTotals() {
  // The cast lets the ClickLabel share one initializer list with the plain labels. Blanks here
  // mark a failed read, unlike the zeros of an empty group.
  for (QLabel* l : {LabelBorc, LabelAlacak, LabelBakiye, static_cast<QLabel*>(LabelMaliyet),
                    LabelGiris, LabelCikis, LabelDepo, LabelSevk}) {
    l->clear();
  }
}

void TAnaStok::reloadAndFind(qint64 number) {
  BusyCursor busy(ui_);
  loadGroup();
  const std::vector<Movement>& rows = movements();
  // The document is searched for only with at least two rows and a number of 1 or more. The first
  // row carrying the number wins; otherwise the first row is current.
  if (rows.size() >= 2 && number >= 1) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      if (rows[i].EvrakNo == number) {
        selectRow(i);
        return;
      }
    }
  }
  selectRow(0);
}

void TAnaStok::LabelMaliyetDblClick() {
  // Needs right(1, '3'). The toggle recomputes the shown prices and the totals for the current row
  // from the rows and depot sums already held, with no database read.
  if (!dm_.right(1, '3')) return;
  reveal_ = !reveal_;
  movementModel_->setShown(stock::shownPrices(movements(), reveal_, dm_.right(1, '2')));
  const int row = currentRow();
  const Movement* current =
      row >= 0 && row < static_cast<int>(movements().size()) ? &movements()[row] : nullptr;
  showTotals(stock::panelTotals(movements(), shownPrices(), depot_, current));
}

void TAnaStok::DBGrid1DblClick() {
  if (!allowed(6, '0')) return;
  const int row = currentGroup();
  if (row < 0 || row >= static_cast<int>(groups_.size())) return;
  // The depot window opens on the current group's code.
  program_.depoGor->open(groups_[row].GrupKodu);
}

void TAnaStok::DBGrid2DblClick() {
  const int row = currentRow();
  if (row < 0 || row >= static_cast<int>(movements().size())) return;
  const Movement& m = movements()[row];
  // Rows without a document number (zero or below) open nothing.
  if (m.EvrakNo <= 0) return;
  const qint64 number = m.EvrakNo;
  // Types "1" and "2" open purchases, "5", "6" and "Z" open sales, and "8" opens the production
  // slip, each only with that area's right. Any other case returns without a reload.
  if (isType(m.EvrakTip, "12") && dm_.right(area::purchases, '1')) {
    program_.malAlis->open(number);
  } else if (isType(m.EvrakTip, "56Z") && dm_.right(area::sales, '1')) {
    program_.malSatis->open(number);
  } else if (isType(m.EvrakTip, "8") && dm_.right(area::production, '1')) {
    program_.showSlip(number);
  } else {
    return;
  }
  // The panel then shows what the document saved.
  reloadAndFind(number);
}

void TAnaStok::ButDevirClick() {
  if (!allowed(1, '2')) return;
  const int g = currentGroup();
  if (g < 0 || g >= static_cast<int>(groups_.size())) return;
  const int row = currentRow();
  // The proposed price is the current movement's Fiyat, or 0 with no current row. The quantity
  // comes from the group's opening row.
  const double price =
      row >= 0 && row < static_cast<int>(movements().size()) ? movements()[row].Fiyat : 0.0;
  program_.grupDevir->open(groups_[g].GrupKodu, groups_[g].Tanim, price,
                           stock::proposedOpeningQuantity(movements()));
  // The group is read again after the opening window, so a saved opening shows up in the list.
  loadGroup();
}

void TAnaStok::ButStokPlanClick() {
  if (!allowed(6, '0')) return;
  // The stock accounts window is the product chooser itself; what it answers is of no use here.
  program_.chooseProduct();
}

void TAnaStok::SpeedButton1Click() {
  if (!allowed(6, '0')) return;
  // The report is built only when the filter dialog is accepted.
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  program_.reportScreen(depotInventoryReport())->openModal();
}

void TAnaStok::SpeedHareketClick() {
  if (!allowed(6, '0')) return;
  if (program_.dpStokFlt->openModal() != QDialog::Accepted) return;
  program_.reportScreen(depotMovementsReport())->openModal();
}

// The reports and lists below open here once they are part of the program.
void TAnaStok::SpeedButton2Click() {
  if (!allowed(6, '0')) return;
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  program_.grpEnv->openModeless();
}
void TAnaStok::SpeedButton3Click() {
  // Like the opening window, the sales report asks right(1, '3').
  if (!allowed(1, '2')) return;
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  program_.satRapor->openModeless();
}
void TAnaStok::SpeedButton6Click() {
  if (!allowed(6, '0')) return;
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  program_.showGroupMovements();
}
void TAnaStok::ButMuhasebeClick() {
  // The accounting inventory needs the same right as the sales report and opens modeless through
  // the report screen.
  if (!allowed(1, '2')) return;
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  program_.reportScreen(accountingInventoryReport())->openModeless();
}

void TAnaStok::SpeedButton4Click() {
  // Both disconnected-item lists need right(1, '2').
  if (allowed(1, '1')) program_.kopukStok->openModal();
}

void TAnaStok::SpeedButton5Click() {
  if (allowed(1, '1')) program_.kopukGrup->openModal();
}

}  // namespace tolvek
