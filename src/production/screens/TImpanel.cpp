/*
 * Shows three chained grids: the slips that match the state, date choice and dates, the group rows
 * of the current slip, and the product lines of the current group row. readSlips fills the slips
 * and calls readGroups, which fills the groups and calls readLines. While a model is reset or a
 * row is selected in code, building_ is set, so the selection and combo handlers do not read
 * again; each level then calls the next once itself. Opening a slip runs the slip window and reads
 * everything again on the same slip. The report runs only after the stock filter window is
 * accepted.
 */
#include "production/screens/TImpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/Rights.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/CodeValues.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "production/ProductionReport.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/screens/TDepoGor.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Three decimals for the group quantities; the product lines use fmt::general instead.
const QString kQuantity = QStringLiteral("###,###,###,##0.000");

// Width of a schema column, used to size the sample text of the grid column showing that field.
int columnWidth(const char* table, const char* column) {
  return schema::width(QLatin1String(table), QLatin1String(column));
}

// The panel's grids are read-only and show no row numbers.
QTableView* grid(QWidget* parent, const char* name, TextTableModel* model) {
  QTableView* g = readOnlyGrid(parent, name, model);
  g->verticalHeader()->hide();
  return g;
}
}  // namespace

TImpanel::TImpanel(Program& program)
    : Screen(program, QStringLiteral("TImpanel"), QStringLiteral("İmalat Paneli"), Kind::Hub) {
  ComBox = new QComboBox(this);
  ComBox->setObjectName(QStringLiteral("ComBox"));
  ComBox->addItems(stateFilterItems());
  TarFil = new QCheckBox(QStringLiteral("Tarihler"), this);
  TarFil->setObjectName(QStringLiteral("TarFil"));
  Tarih1 = new ClickEdit(this);
  Tarih1->setObjectName(QStringLiteral("Tarih1"));
  Tarih2 = new ClickEdit(this);
  Tarih2->setObjectName(QStringLiteral("Tarih2"));
  for (ClickEdit* e : {Tarih1, Tarih2}) {
    holdText(e, dateSample());
    e->setToolTip(QStringLiteral("Tarih seçmek için çift tıklayın"));
  }
  // A change made while building_ is set comes from the panel's own resets, which already read
  // what follows; only the clerk's changes read the slips again.
  connect(ComBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!building_) ComBoxChange();
  });
  connect(TarFil, &QCheckBox::clicked, this, &TImpanel::TarFilClick);
  connect(Tarih1, &ClickEdit::doubleClicked, this, &TImpanel::Tarih1DblClick);
  connect(Tarih2, &ClickEdit::doubleClicked, this, &TImpanel::Tarih2DblClick);

  slipModel_ =
      new TextTableModel({QStringLiteral("EVRAK"), QStringLiteral("TARIH"),
                          QStringLiteral("IZAHAT"), QStringLiteral("MAK"), QStringLiteral("ONAY")},
                         this);
  // The slip number and the ONAY mark are centred.
  slipModel_->setCentred({0, 4});
  DBGrid3 = grid(this, "DBGrid3", slipModel_);
  // The samples for the third and fourth columns come from the Adres1 and DVZ fields, which
  // readSlips puts in IZAHAT and MAK.
  fitColumns(DBGrid3, 2,
             {amountSample(0, 9), dateSample(), nameSample(columnWidth("tlvkg", "Adres1")),
              nameSample(columnWidth("tlvkc", "DVZ")), QStringLiteral("X")},
             10);
  // A new current slip reads its group rows, and through them the lines.
  connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!building_) readGroups();
  });
  connect(DBGrid3, &QTableView::doubleClicked, this, &TImpanel::DBGrid3DblClick);

  groupModel_ = new TextTableModel({QStringLiteral("Grup Kodu"), QStringLiteral("Tarih"),
                                    QStringLiteral("Giriş"), QStringLiteral("Çıkış")},
                                   this);
  groupModel_->setCentred({1});
  groupModel_->setRightAligned({2, 3});
  DBGrid1 = grid(this, "DBGrid1", groupModel_);
  fitColumns(DBGrid1, 0,
             {nameSample(columnWidth("tlvks", "GrupKodu")), dateSample(), amountSample(3, 9),
              amountSample(3, 9)},
             6);
  // A new current group row reads only its product lines, since the slip is unchanged.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!building_) readLines();
  });

  lineModel_ = new TextTableModel({QStringLiteral("Grup Kodu"), QStringLiteral("DepoKod"),
                                   QStringLiteral("Giriş"), QStringLiteral("Çıkış")},
                                  this);
  lineModel_->setRightAligned({2, 3});
  DBGrid2 = grid(this, "DBGrid2", lineModel_);
  fitColumns(DBGrid2, 1,
             {nameSample(columnWidth("tlvkd", "GrupKodu")),
              nameSample(columnWidth("tlvkd", "UrunKodu")), amountSample(0, 9), amountSample(0, 9)},
             6);

  SpeedButton2 = namedButton(this, "SpeedButton2", QStringLiteral(" İmalat Fişi "),
                             QStringLiteral("Yeni imalat fişi"));
  ButRapor = namedButton(this, "ButRapor", QStringLiteral(" İmalat Envanteri  "),
                         QStringLiteral("İmalat envanter raporu"));
  // Without auto-default, Enter in a grid or a date field does not press these buttons.
  for (QPushButton* b : {SpeedButton2, ButRapor}) b->setAutoDefault(false);
  connect(SpeedButton2, &QPushButton::clicked, this, &TImpanel::SpeedButton2Click);
  connect(ButRapor, &QPushButton::clicked, this, &TImpanel::ButRaporClick);

  auto* choices = new QHBoxLayout;
  auto* state = new QLabel(QStringLiteral("İşlem Durumu"), this);
  state->setBuddy(ComBox);
  choices->addWidget(state);
  choices->addWidget(ComBox);
  choices->addSpacing(12);
  choices->addWidget(TarFil);
  choices->addWidget(Tarih1);
  choices->addWidget(Tarih2);
  choices->addStretch(1);
  choices->addWidget(SpeedButton2);
  choices->addWidget(ButRapor);

  auto* below = new QHBoxLayout;
  below->addWidget(DBGrid1, 1);
  below->addWidget(DBGrid2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(DBGrid3, 2);
  layout->addLayout(below, 1);
  fitWindow(this);
}

bool TImpanel::FormShow() {
  // Without the production right, the panel does not open.
  if (!dm_.right(area::production, '1')) return false;
  building_ = true;
  // Each showing starts from today for both dates, with the date choice off.
  filter_.from = filter_.to = QDate::currentDate();
  TarFil->setChecked(false);
  // The combo index is set while building_ holds, so its change signal does not read the slips
  // before the dates are shown; they are read once, below.
  if (ComBox->currentIndex() < 0) ComBox->setCurrentIndex(0);
  building_ = false;
  showDates();
  readSlips();
  DBGrid3->setFocus();
  return true;
}

void TImpanel::FormClose() {
  // The resets of the emptied models would move the current rows; building_ keeps those moves from
  // starting reads on a closing window.
  building_ = true;
  slips_.clear();
  groups_.clear();
  lines_.clear();
  slipModel_->setRows({});
  groupModel_->setRows({});
  lineModel_->setRows({});
  building_ = false;
}

void TImpanel::ComBoxChange() { readSlips(); }

void TImpanel::TarFilClick() { readSlips(); }

void TImpanel::Tarih1DblClick() {
  // The slips are read again even when no date is picked, as with every other filter change.
  if (const auto chosen = program_.pickDate(filter_.from)) {
    filter_.setFrom(*chosen);
    showDates();
  }
  readSlips();
}

void TImpanel::Tarih2DblClick() {
  if (const auto chosen = program_.pickDate(filter_.to)) {
    filter_.setTo(*chosen);
    showDates();
  }
  readSlips();
}

void TImpanel::showDates() {
  Tarih1->setText(fmt::shortDate(filter_.from));
  Tarih2->setText(fmt::shortDate(filter_.to));
}

// A grid with no current row gives row -1, which falls outside the list and yields -1; so does an
// empty list.
int TImpanel::currentSlip() const {
  const int row = DBGrid3->currentIndex().row();
  return row >= 0 && row < static_cast<int>(slips_.size()) ? row : -1;
}

int TImpanel::currentGroup() const {
  const int row = DBGrid1->currentIndex().row();
  return row >= 0 && row < static_cast<int>(groups_.size()) ? row : -1;
}

void TImpanel::selectSlip(int row) {
  if (row < 0 || row >= static_cast<int>(slips_.size())) return;
  DBGrid3->setCurrentIndex(slipModel_->index(row, 0));
}

void TImpanel::selectGroup(int row) {
  if (row < 0 || row >= static_cast<int>(groups_.size())) return;
  DBGrid1->setCurrentIndex(groupModel_->index(row, 0));
}

void TImpanel::readSlips(qint64 keep) {
  // The filter is taken from the widgets on each read, so every handler only has to call
  // readSlips.
  filter_.state = ComBox->currentText();
  filter_.byDate = TarFil->isChecked();
  std::vector<ListedSlip> list;
  // A failed read leaves the list empty rather than showing the rows of another choice.
  if (!reportErrors(ui_, [&] {
        BusyCursor busy(ui_);
        list = production::slips(dm_.connection(), filter_);
      })) {
    list.clear();
  }
  std::vector<QStringList> cells;
  cells.reserve(list.size());
  // Starting at 0, the first slip is current unless `keep` is found. Example: keep 1205 listed
  // fourth gives current 3; keep 1205 unlisted gives 0.
  int current = 0;
  for (const ListedSlip& s : list) {
    // If a number appears twice, the later row becomes current.
    if (keep > 0 && s.EVRAK == keep) current = static_cast<int>(cells.size());
    cells.push_back({fmt::general(static_cast<double>(s.EVRAK)), fmt::shortDate(s.TARIH), s.Adres1,
                     s.DVZ, s.OK});
  }
  // The rows and the selection change under building_, so currentRowChanged does not call
  // readGroups; it is called once, after.
  building_ = true;
  slips_ = std::move(list);
  slipModel_->setRows(std::move(cells));
  selectSlip(current);
  building_ = false;
  readGroups();
}

void TImpanel::readGroups() {
  const int row = currentSlip();
  // With no current slip, the groups are read for number 0.
  const qint64 number = row >= 0 ? slips_[row].EVRAK : 0;
  std::vector<SlipGroupRow> read;
  if (!reportErrors(ui_, [&] { read = production::slipGroups(dm_.connection(), number); })) {
    read.clear();
  }
  std::vector<QStringList> cells;
  cells.reserve(read.size());
  for (const SlipGroupRow& g : read) {
    cells.push_back({g.GrupKodu, fmt::shortDate(g.Tarih), fmt::pattern(g.Giris, kQuantity),
                     fmt::pattern(g.Cikis, kQuantity)});
  }
  building_ = true;
  groups_ = std::move(read);
  groupModel_->setRows(std::move(cells));
  // On an empty group list selectGroup does nothing; readLines then finds no current group and
  // empties the lines.
  selectGroup(0);
  building_ = false;
  readLines();
}

void TImpanel::readLines() {
  const int slip = currentSlip();
  const int group = currentGroup();
  std::vector<SlipLineRow> read;
  // Lines are read only when both a slip and a group row are current; otherwise the grid is
  // emptied.
  if (slip >= 0 && group >= 0) {
    const qint64 number = slips_[slip].EVRAK;
    const QString code = groups_[group].GrupKodu;
    if (!reportErrors(ui_, [&] { read = production::slipLines(dm_.connection(), number, code); })) {
      read.clear();
    }
  }
  std::vector<QStringList> cells;
  cells.reserve(read.size());
  for (const SlipLineRow& l : read) {
    cells.push_back({l.GrupKodu, l.UrunKodu, fmt::general(l.Giris), fmt::general(l.Cikis)});
  }
  // No building_ here: no handler is connected to the line grid's selection.
  lines_ = std::move(read);
  lineModel_->setRows(std::move(cells));
}

bool TImpanel::mayOpen() {
  if (dm_.right(area::production, '1')) return true;
  ui_.message(caption::warning, msg::notPermitted);
  return false;
}

void TImpanel::openSlip(qint64 number) {
  const int row = currentSlip();
  // The current number is taken before the slip window opens, because the list it came from is
  // replaced afterward.
  const qint64 keep = row >= 0 ? slips_[row].EVRAK : 0;
  program_.showSlip(number);
  // The slip may have been saved, changed or deleted there: the list and its rows are read
  // again, on the same slip while it is still listed.
  readSlips(keep);
}

void TImpanel::SpeedButton2Click() {
  // Number 0 opens the slip window on a new slip.
  if (mayOpen()) openSlip(0);
}

void TImpanel::DBGrid3DblClick() {
  const int row = currentSlip();
  // A row with no slip number does not open.
  if (row < 0 || slips_[row].EVRAK <= 0) return;
  if (mayOpen()) openSlip(slips_[row].EVRAK);
}

TReportForm* TImpanel::reportScreen() {
  TReportForm* screen = program_.reportScreen(productionReport());
  // Each report row opens the depot stock of the group that production::reportGroup finds in the
  // output at that row; a row with no group does nothing.
  screen->setRowAction([this, screen](int row) {
    const QString group = production::reportGroup(screen->output(), row);
    if (!group.isEmpty()) program_.depoGor->open(group);
  });
  return screen;
}

void TImpanel::ButRaporClick() {
  if (!mayOpen()) return;
  // The report opens only if the stock filter window closes accepted.
  if (program_.stokFlt->openModal() != QDialog::Accepted) return;
  reportScreen()->openModal();
}

}  // namespace tolvek
