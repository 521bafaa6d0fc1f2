/*
 * Builds the document tracking hub: three choice boxes and an account filter decide which
 * documents are listed, and the selected document's goods lines and depot rows show in the two
 * grids below. The list is read into documents_ and the detail into detail_, and the grids show
 * only formatted text of them, so a row of DBGrid1 indexes documents_. The building_ flag mutes
 * the combo box and selection signals while the code itself changes them, so each change reads the
 * list once rather than once per signal. Double-clicking opens the document on the sales or the
 * purchase screen, as the document type and the rights allow.
 */
#include "documents/screens/TTakip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/Rights.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "documents/DocumentMessages.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Display patterns: two decimals for amounts, three for quantities, with thousands grouping.
const QString kAmount = QStringLiteral("###,###,###,##0.00");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");

QComboBox* choiceBox(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->addItems(items);
  return box;
}

// Width of a stored column, used to size the boxes and grid columns to fit their longest value.
int columnWidth(const char* table, const char* column) {
  return schema::width(QLatin1String(table), QLatin1String(column));
}
}  // namespace

TTakip::TTakip(Program& program)
    : Screen(program, QStringLiteral("TTakip"), QStringLiteral("Evrak Takip"), Kind::Hub) {
  ComBox = choiceBox(this, "ComBox", tracking::kindItems());
  ComBoxD = choiceBox(this, "ComBoxD", tracking::stateItems());
  ComBoxS = choiceBox(this, "ComBoxS", tracking::orderItems());
  FrCheck = new QCheckBox(QStringLiteral("Firma Filitre"), this);
  FrCheck->setObjectName(QStringLiteral("FrCheck"));
  FilFirma = new QLineEdit(this);
  FilFirma->setObjectName(QStringLiteral("FilFirma"));
  FilFirma->setReadOnly(true);
  holdChars(FilFirma, columnWidth("tlvkc", "FIRMAKOD"));
  Ed_Evrak = new NumberEdit(0, false, this);
  Ed_Evrak->setObjectName(QStringLiteral("Ed_Evrak"));
  holdText(Ed_Evrak, amountSample(0, 12));
  LabAdet = new QLabel(this);
  LabAdet->setObjectName(QStringLiteral("LabAdet"));
  LabAdet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  holdText(LabAdet, amountSample(0, 9));
  for (QComboBox* box : {ComBox, ComBoxD, ComBoxS}) {
    // Index changes made by FormShow and FormClose set building_, so only a clerk's choice reads
    // the list again.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      if (!building_) ComBoxChange();
    });
  }
  // Reads the list again only on a click; setChecked called from code does not emit clicked.
  connect(FrCheck, &QCheckBox::clicked, this, &TTakip::ComBoxChange);

  documentModel_ = new TextTableModel(
      {QStringLiteral("Evrak No"), QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"),
       QStringLiteral("Sevk Yeri"), QStringLiteral("Tarih"), QStringLiteral("Tutar")},
      this);
  // The number and amount columns, 0 and 5, are right-aligned.
  documentModel_->setRightAligned({0, 5});
  DBGrid1 = readOnlyGrid(this, "DBGrid1", documentModel_);
  DBGrid1->verticalHeader()->hide();
  fitColumns(DBGrid1, 2,
             {amountSample(0, 9), nameSample(columnWidth("tlvkc", "FIRMAKOD")),
              nameSample(columnWidth("tlvkf", "ADI")), nameSample(columnWidth("tlvkg", "Adres1")),
              dateSample(), amountSample(2)},
             10);
  // Moving to another document row shows its lines and depot rows, unless the list itself is being
  // rebuilt.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!building_) documentChanged();
  });
  connect(DBGrid1, &QTableView::doubleClicked, this, &TTakip::DBGrid1DblClick);

  // The stored line is read whole; the grid shows what the warehouse reads of it.
  lineModel_ = new TextTableModel(
      {QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"),
       QStringLiteral("Talimat Top"), QStringLiteral("Sevk Top"), QStringLiteral("Sevk Bakiye")},
      this);
  lineModel_->setRightAligned({2, 3, 4, 5});
  DBGrid2 = readOnlyGrid(this, "DBGrid2", lineModel_);
  DBGrid2->verticalHeader()->hide();
  fitColumns(
      DBGrid2, 1,
      {nameSample(columnWidth("tlvks", "GrupKodu")), nameSample(columnWidth("tlvku", "Tanim")),
       amountSample(3), amountSample(3), amountSample(3), amountSample(3)},
      6);

  depotModel_ = new TextTableModel(
      {QStringLiteral("Grup Kodu"), QStringLiteral("Depo Kodu"), QStringLiteral("Sr"),
       QStringLiteral("Miktar"), QStringLiteral("Sevk Tarih"), QStringLiteral("Ok")},
      this);
  depotModel_->setRightAligned({2, 3});
  DBGrid3 = readOnlyGrid(this, "DBGrid3", depotModel_);
  DBGrid3->verticalHeader()->hide();
  fitColumns(
      DBGrid3, -1,
      {nameSample(columnWidth("tlvkd", "GrupKodu")), nameSample(columnWidth("tlvkd", "UrunKodu")),
       amountSample(0, 4), amountSample(3), dateSample(), QStringLiteral("E")},
      6);

  But_Ara = namedButton(this, "But_Ara", QStringLiteral("Evrak Ara"));
  ButRapor = namedButton(this, "ButRapor", QStringLiteral("Sevk Kontrol"),
                         QStringLiteral(" Sevk Kontrol Raporu "));
  But_DepoSevk = namedButton(this, "But_DepoSevk", QStringLiteral("Depo Sevk Bekleyen Ürünler"));
  ButSon = namedButton(this, "ButSon", QStringLiteral("Kapat"));
  // No button becomes the default when it has focus, so Enter does not press one.
  for (QPushButton* b : {But_Ara, ButRapor, But_DepoSevk, ButSon}) b->setAutoDefault(false);
  connect(But_Ara, &QPushButton::clicked, this, &TTakip::But_AraClick);
  connect(ButRapor, &QPushButton::clicked, this, &TTakip::ButRaporClick);
  connect(But_DepoSevk, &QPushButton::clicked, this, &TTakip::But_DepoSevkClick);
  connect(ButSon, &QPushButton::clicked, this, &TTakip::ButSonClick);

  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("Evrak Tipi"), this));
  choices->addWidget(ComBox);
  choices->addWidget(new QLabel(QStringLiteral("Durumu "), this));
  choices->addWidget(ComBoxD);
  choices->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
  choices->addWidget(ComBoxS);
  choices->addWidget(FrCheck);
  choices->addWidget(FilFirma);
  choices->addStretch(1);
  choices->addWidget(new QLabel(QStringLiteral("Evrak Adet"), this));
  choices->addWidget(LabAdet);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Ed_Evrak);
  buttons->addWidget(But_Ara);
  buttons->addStretch(1);
  buttons->addWidget(ButRapor);
  buttons->addWidget(But_DepoSevk);
  buttons->addWidget(ButSon);

  // One above the other: side by side the three grids would not fit a clerk's screen.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(DBGrid1, 2);
  layout->addWidget(DBGrid2, 1);
  layout->addWidget(DBGrid3, 1);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TTakip::FormShow() {
  // A rights string without its first position closes the panel as a '0' would.
  if (dm_.rights.isEmpty() || !dm_.right(area::userType, '1')) return false;
  // The boxes go back to their first items with their signals muted, and then the list is read
  // once.
  building_ = true;
  ComBox->setCurrentIndex(0);
  ComBoxD->setCurrentIndex(0);
  ComBoxS->setCurrentIndex(0);
  building_ = false;
  readList();
  DBGrid1->setFocus();
  return true;
}

void TTakip::FormClose() {
  // Empties the list with signals muted, then clears both detail grids, so the next opening starts
  // empty.
  building_ = true;
  documents_.clear();
  documentModel_->setRows({});
  building_ = false;
  detail_ = {};
  showDetail();
}

TrackingChoice TTakip::choice() const {
  TrackingChoice c;
  c.kind = ComBox->currentIndex();
  // A state box with no current item (-1) counts as the first state.
  c.state = std::max(0, ComBoxD->currentIndex());
  c.order = ComBoxS->currentIndex();
  c.accountFilter = FrCheck->isChecked();
  c.account = FilFirma->text();
  return c;
}

void TTakip::ComBoxChange() {
  BusyCursor busy(ui_);
  readList();
}

void TTakip::readList() {
  std::vector<TrackedDocument> list;
  // A failed read is reported and leaves an empty list, so the grid shows nothing rather than
  // stale rows.
  if (!reportErrors(ui_, [&] { list = tracking::documents(dm_.connection(), choice()); })) {
    list.clear();
  }
  std::vector<QStringList> cells;
  cells.reserve(list.size());
  for (const TrackedDocument& d : list) {
    cells.push_back({fmt::general(static_cast<double>(d.EVRAK)), d.FIRMAKOD, d.FirmaAdi, d.Adres1,
                     fmt::shortDate(d.TARIH), fmt::pattern(d.STut, kAmount)});
  }
  // The first row is selected with signals muted, and documentChanged then runs once itself, so
  // the detail is read even when the list is empty or the current row did not move.
  building_ = true;
  documents_ = std::move(list);
  documentModel_->setRows(std::move(cells));
  selectDocument(0);
  building_ = false;
  LabAdet->setText(QString::number(documents_.size()));
  documentChanged();
}

int TTakip::currentDocument() const {
  const int row = DBGrid1->currentIndex().row();
  // Gives -1 when no row is current or when the grid's row lies outside documents_.
  return row >= 0 && row < static_cast<int>(documents_.size()) ? row : -1;
}

void TTakip::selectDocument(int row) {
  // A row out of range, any negative one included, leaves the selection as it was.
  if (row < 0 || row >= static_cast<int>(documents_.size())) return;
  DBGrid1->setCurrentIndex(documentModel_->index(row, 0));
}

void TTakip::documentChanged() {
  const int row = currentDocument();
  // The filter box follows the account of the selected document, so checking FrCheck filters by
  // the account of the document last selected.
  if (row >= 0) FilFirma->setText(documents_[row].FIRMAKOD);
  readDetail();
}

void TTakip::readDetail() {
  const int row = currentDocument();
  // With no current document, the detail of number 0 is asked for.
  const qint64 number = row >= 0 ? documents_[row].EVRAK : 0;
  TrackedDetail read;
  // A failed read shows nothing rather than the previous document's rows under this one.
  if (!reportErrors(ui_, [&] { read = tracking::detail(dm_.connection(), number); })) read = {};
  detail_ = std::move(read);
  showDetail();
}

void TTakip::showDetail() {
  std::vector<QStringList> lines;
  lines.reserve(detail_.lines.size());
  for (const TrackedLine& l : detail_.lines) {
    lines.push_back({l.GrupKodu, l.UrunAdi, fmt::pattern(l.MTut, kQuantity),
                     fmt::pattern(l.TalTop, kQuantity), fmt::pattern(l.SevkTop, kQuantity),
                     fmt::pattern(l.SevkBak, kQuantity)});
  }
  lineModel_->setRows(std::move(lines));
  std::vector<QStringList> depot;
  depot.reserve(detail_.depot.size());
  for (const TrackedDepotRow& r : detail_.depot) {
    depot.push_back({r.GrupKodu, r.UrunKodu, fmt::general(static_cast<double>(r.Sira)),
                     fmt::pattern(r.Miktar, kQuantity), fmt::shortDate(r.Sevk), r.Onay});
  }
  depotModel_->setRows(std::move(depot));
}

void TTakip::DBGrid1DblClick() {
  const int row = currentDocument();
  if (row < 0) return;
  const TrackedDocument& d = documents_[row];
  const qint64 number = d.EVRAK;
  // The document type T and the rights pick the screen; None does nothing and skips reading the
  // detail again.
  switch (tracking::openingFor(d.T, dm_.rights)) {
    case tracking::Opening::Sales:
      program_.malSatis->open(number);
      break;
    case tracking::Opening::Purchase:
      program_.malAlis->open(number);
      break;
    case tracking::Opening::None:
      return;
  }
  // The document may have changed there: its rows are read again, the list is left as it is.
  readDetail();
}

void TTakip::But_AraClick() {
  const double typed = Ed_Evrak->value();
  // Numbers below 1 are ignored; others are rounded to the nearest whole number, so 12.6 looks for
  // document 13.
  if (typed < 1) return;
  // Not listed: the list stays where it was, without a word.
  selectDocument(tracking::find(documents_, static_cast<qint64>(std::llround(typed))));
}

bool TTakip::mayOpenWaitingLists() {
  // Rights are checked on each press; a user type other than '1' gets the refusal warning.
  if (dm_.right(area::userType, '1')) return true;
  ui_.message(caption::warning, docmsg::refused);
  return false;
}

void TTakip::ButRaporClick() {
  if (mayOpenWaitingLists()) program_.showAllocationWaiting();
}

void TTakip::But_DepoSevkClick() {
  if (mayOpenWaitingLists()) program_.showDispatchWaiting();
}

// Closes the hub; FormClose then empties its list and grids.
void TTakip::ButSonClick() { close(); }

}  // namespace tolvek
