/*
 * Edits one sale or purchase document in a dialog that keeps the whole document in doc_. It shows
 * that document through typed header boxes, picker boxes, a lines grid over DocumentLinesModel and
 * a depot grid over DocumentDepotModel. The typed boxes write back into doc_.header as they
 * change, and the two models post their cell edits through callbacks that mark the screen changed
 * and redraw totals. Gates, loading, totals, saving and deleting are done by documents::
 * functions. locked_ comes from updateLock, makes the boxes and models read-only, and is passed to
 * every gate. loaded_ holds the fingerprint of what was read or last saved and goes with each save
 * and delete.
 */
#include "documents/screens/DocumentScreen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Rights.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "documents/DocumentMessages.h"
#include "documents/DocumentPrint.h"
#include "documents/screens/DocumentGrids.h"
#include "stock/Stock.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {

// Patterns for fmt::pattern: whole numbers for the document number, two decimals for Toplam and
// KdvTut, kAmountShown only for the grand total, and three decimals for the depot total.
const QString kWholeShown = QStringLiteral("###,###,###,###,##0");
const QString kTwoShown = QStringLiteral("###,###,###,###,##0.00");
const QString kAmountShown = QStringLiteral("###,###,###,###,###.00");
const QString kThreeShown = QStringLiteral("###,###,###,###,##0.000");

// Builds a named read-only line edit; the right-aligned ones (Evrak, DepoTop and the three totals)
// hold numbers.
QLineEdit* readOnlyEdit(QWidget* parent, const char* name, bool right = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  if (right) e->setAlignment(Qt::AlignRight);
  return e;
}

// The returned box cannot be typed into; its clicked and doubleClicked signals open the pickers
// connected in the constructor.
ClickEdit* clickEdit(QWidget* parent, const char* name) {
  auto* e = new ClickEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  return e;
}

// Makes an editable box for one table column, passes that table and column to limitToColumn, and
// sizes it with holdChars.
QLineEdit* textEdit(QWidget* parent, const char* name, const QString& table,
                    const QString& column) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  limitToColumn(e, table, column);
  holdChars(e);
  return e;
}

}  // namespace

// Builds six tool buttons from the table below and connects each button's clicked straight to the
// Navigator signal in its fourth field. Navigator moves nothing itself: DocumentScreen connects
// those signals to the grids. Each button's object name is the navigator's name plus its suffix,
// for example "DBN1First".
Navigator::Navigator(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(QLatin1String(name));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  const std::tuple<const char*, const char*, QString, void (Navigator::*)()> buttons[] = {
      {"First", "|◀", QStringLiteral("İlk kayıt"), &Navigator::first},
      {"Prior", "◀", QStringLiteral("Önceki kayıt"), &Navigator::prior},
      {"Next", "▶", QStringLiteral("Sonraki kayıt"), &Navigator::next},
      {"Last", "▶|", QStringLiteral("Son kayıt"), &Navigator::last},
      {"Insert", "+", QStringLiteral("Yeni kayıt"), &Navigator::insert},
      {"Delete", "−", QStringLiteral("Kaydı sil"), &Navigator::remove}};
  for (const auto& [suffix, text, hint, signal] : buttons) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name), QLatin1String(suffix)));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(hint);
    connect(b, &QToolButton::clicked, this, signal);
    layout->addWidget(b);
  }
  layout->addStretch(1);
}

// Builds every widget, model and connection but places nothing; layOut arranges them later. Until
// FormShow runs, doc_ is an empty document of the given side dated today.
DocumentScreen::DocumentScreen(Program& program, DocumentSide side, const QString& systemName,
                               const QString& caption)
    : Screen(program, systemName, caption), side_(side) {
  // doc_ must exist before the two models below, which are built over it.
  doc_ = documents::emptyDocument(side, QDate::currentDate());
  const bool sale = side == DocumentSide::Sale;

  Evrak = readOnlyEdit(this, "Evrak", true);
  holdText(Evrak, QStringLiteral("999.999.999"));
  Tarih = clickEdit(this, "Tarih");
  ValorEdit = clickEdit(this, "ValorEdit");
  for (ClickEdit* e : {Tarih, ValorEdit}) holdText(e, dateSample());
  DBEdit1 = clickEdit(this, "DBEdit1");
  holdChars(DBEdit1, schema::width(QStringLiteral("tlvkh"), QStringLiteral("HESAPKOD")));
  DBEdit20 = readOnlyEdit(this, "DBEdit20");
  holdChars(DBEdit20, schema::width(QStringLiteral("tlvkh"), QStringLiteral("TANIM")));
  DBEdit4 = readOnlyEdit(this, "DBEdit4");
  holdChars(DBEdit4, 4);
  DBEdit5 = new NumberEdit(4, false, this);
  DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
  DBEdit6 = new NumberEdit(4, false, this);
  DBEdit6->setObjectName(QStringLiteral("DBEdit6"));
  for (NumberEdit* e : {DBEdit5, DBEdit6}) holdText(e, amountSample(4, 6));
  LbStDvz = new QLabel(QStringLiteral("EUR"), this);
  LbStDvz->setObjectName(QStringLiteral("LbStDvz"));
  holdText(LbStDvz, QStringLiteral("WWWW"));
  BurKur = namedButton(this, "BurKur", QStringLiteral("Kur"), QStringLiteral(" Günün Kurları "));
  EvTip = clickEdit(this, "EvTip");
  holdChars(EvTip, 2);
  DBEdit16 = textEdit(this, "DBEdit16", QStringLiteral("tlvkc"), QStringLiteral("USER_ID"));
  DBEdit22 = textEdit(this, "DBEdit22", QStringLiteral("tlvkc"), QStringLiteral("BELGE"));
  DBEdit23 = clickEdit(this, "DBEdit23");
  holdChars(DBEdit23, 2);
  DBEdit24 = new WholeEdit(9, this);
  DBEdit24->setObjectName(QStringLiteral("DBEdit24"));
  holdText(DBEdit24, QStringLiteral("999.999.999"));
  // The five note boxes map by index to columns Izahat to Izahat5 of tlvkx; Izahat[i] later writes
  // header.IZAHAT[i].
  const char* notes[] = {"DBEdit3", "DBEdit7", "DBEdit25", "DBEdit26", "DBEdit27"};
  const char* noteColumns[] = {"Izahat", "Izahat2", "Izahat3", "Izahat4", "Izahat5"};
  for (int i = 0; i < 5; ++i) {
    Izahat[i] = textEdit(this, notes[i], QStringLiteral("tlvkx"), QLatin1String(noteColumns[i]));
  }

  // The first callback handles a refused cell: it shows the reason and reopens that cell. The
  // second handles a posted line, and linePosted marks the screen changed and redraws the totals.
  lines_ = new DocumentLinesModel(
      doc_,
      [this](const QModelIndex& cell, const QString& why) {
        ui_.message(caption::error, why);
        backToCell(SatGrid, cell);
      },
      [this](int) { linePosted(); }, this);
  // Same pattern for the depot rows, except that a posted row goes to depotPosted, which also
  // re-sorts the rows.
  depot_ = new DocumentDepotModel(
      doc_,
      [this](const QModelIndex& cell, const QString& why) {
        ui_.message(caption::error, why);
        backToCell(DepoGrid, cell);
      },
      [this] { depotPosted(); }, this);
  // The event filter on each grid catches focus-in for SatGridEnter and DepoGridEnter (see
  // eventFilter).
  SatGrid = readOnlyGrid(this, "SatGrid", lines_);
  DepoGrid = readOnlyGrid(this, "DepoGrid", depot_);
  for (QTableView* g : {SatGrid, DepoGrid}) {
    g->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                       QAbstractItemView::SelectedClicked);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->verticalHeader()->hide();
    g->installEventFilter(this);
  }
  // Column width samples. A sale has one more column in each grid: a delivery date at lines
  // position 1 and a "Sevk" column at depot position 3. That is why each list gets one extra
  // sample in the matching place.
  const QString group =
      nameSample(schema::width(QStringLiteral("tlvks"), QStringLiteral("GrupKodu")));
  const QString product =
      nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("UrunKodu")));
  QStringList lineSamples = {
      group,           amountSample(2), QStringLiteral("999"), QStringLiteral("999"),
      amountSample(3), amountSample(2)};
  if (sale) lineSamples.insert(1, dateSample());
  fitColumns(SatGrid, 0, lineSamples, 5);
  QStringList depotSamples = {
      QStringLiteral("999.999"), group, product, amountSample(3, 9), amountSample(4, 6),
      amountSample(3, 9)};
  if (sale) depotSamples.insert(3, QStringLiteral("Sevk"));
  fitColumns(DepoGrid, 2, depotSamples, 5);
  DBN1 = new Navigator(this, "DBN1");
  DBN2 = new Navigator(this, "DBN2");
  DBEdit2 = readOnlyEdit(this, "DBEdit2");
  holdChars(DBEdit2, schema::width(QStringLiteral("tlvku"), QStringLiteral("Tanim")));
  DBEdit12 = readOnlyEdit(this, "DBEdit12");
  holdChars(DBEdit12, schema::width(QStringLiteral("tlvkp"), QStringLiteral("Tanim")));
  DepoTop = readOnlyEdit(this, "DepoTop", true);
  holdText(DepoTop, amountSample(3));
  ButAktar = namedButton(this, "ButAktar", QStringLiteral("Aktar"),
                         QStringLiteral(" Depo toplamını miktara aktar "));
  Toplam = readOnlyEdit(this, "Toplam", true);
  KdvTut = readOnlyEdit(this, "KdvTut", true);
  GTutar = readOnlyEdit(this, "GTutar", true);
  for (QLineEdit* e : {Toplam, KdvTut, GTutar}) holdText(e, amountSample(2, 15));

  ButKay = namedButton(this, "ButKay", QStringLiteral("&Kayıt"));
  ButYeni = namedButton(this, "ButYeni", QStringLiteral("&Yeni"));
  ButKaySil = namedButton(this, "ButKaySil", QStringLiteral("&Sil"));
  ButOku = namedButton(this, "ButOku", QStringLiteral("&Aç"));

  connect(ButKay, &QPushButton::clicked, this, &DocumentScreen::ButKayClick);
  connect(ButYeni, &QPushButton::clicked, this, &DocumentScreen::ButYeniClick);
  connect(ButKaySil, &QPushButton::clicked, this, &DocumentScreen::ButKaySilClick);
  connect(ButOku, &QPushButton::clicked, this, &DocumentScreen::ButOkuClick);
  connect(BurKur, &QPushButton::clicked, this, &DocumentScreen::BurKurClick);
  connect(ButAktar, &QPushButton::clicked, this, &DocumentScreen::ButAktarClick);
  connect(Tarih, &ClickEdit::clicked, this, &DocumentScreen::TarihClick);
  connect(ValorEdit, &ClickEdit::doubleClicked, this, &DocumentScreen::ValorEditDblClick);
  connect(DBEdit1, &ClickEdit::clicked, this, &DocumentScreen::DBEdit1Click);
  connect(EvTip, &ClickEdit::clicked, this, &DocumentScreen::EvTipClick);
  connect(DBEdit23, &ClickEdit::doubleClicked, this, &DocumentScreen::DBEdit23DblClick);
  for (NumberEdit* e : {DBEdit5, DBEdit6}) e->installEventFilter(this);
  connect(SatGrid, &QTableView::doubleClicked, this, &DocumentScreen::SatGridDblClick);
  connect(DepoGrid, &QTableView::doubleClicked, this, &DocumentScreen::DepoGridDblClick);
  // A grid without rows has no cell to double-click: the first line and the first depot row are
  // chosen by a double-click anywhere in the empty grid.
  SatGrid->viewport()->installEventFilter(this);
  // Both viewports are filtered, so double-clicks on empty grid space reach eventFilter.
  DepoGrid->viewport()->installEventFilter(this);
  // Moving to another line refilters the depot grid to that line's group through lineChanged.
  connect(SatGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { lineChanged(); });
  // currentDepotRow maps the view row to a doc_.depot index, or -1 for none, so the product name
  // box is cleared when no real row is current.
  connect(DepoGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    const int row = currentDepotRow();
    DBEdit12->setText(row >= 0 ? doc_.depot[row].Tanim : QString());
  });
  connect(DBN1, &Navigator::insert, this, &DocumentScreen::insertLine);
  connect(DBN1, &Navigator::remove, this, &DocumentScreen::deleteLine);
  connect(DBN2, &Navigator::insert, this, &DocumentScreen::insertDepotRow);
  connect(DBN2, &Navigator::remove, this, &DocumentScreen::deleteDepotRow);
  // Wires a navigator to a grid. go clamps the target row into range and keeps the current column,
  // or column 0 if nothing is current. Example with 3 rows: Prior on row 0 asks for -1, which
  // clamps to 0. With no current cell, Next asks for -1+1 = 0 and so goes to the first row. On an
  // empty grid no move is made.
  auto moves = [](Navigator* n, QTableView* grid) {
    auto go = [grid](int to) {
      const int rows = grid->model()->rowCount();
      if (rows == 0) return;
      const int column = std::max(grid->currentIndex().column(), 0);
      grid->setCurrentIndex(grid->model()->index(std::clamp(to, 0, rows - 1), column));
    };
    connect(n, &Navigator::first, grid, [go] { go(0); });
    connect(n, &Navigator::prior, grid, [go, grid] { go(grid->currentIndex().row() - 1); });
    connect(n, &Navigator::next, grid, [go, grid] { go(grid->currentIndex().row() + 1); });
    connect(n, &Navigator::last, grid, [go, grid] { go(grid->model()->rowCount() - 1); });
  };
  moves(DBN1, SatGrid);
  moves(DBN2, DepoGrid);

  // The typed header boxes write through to the document.
  connect(DBEdit22, &QLineEdit::textChanged, this,
          [this](const QString& t) { doc_.header.BELGE = t; });
  connect(DBEdit16, &QLineEdit::textChanged, this,
          [this](const QString& t) { doc_.header.USER_ID = t; });
  connect(DBEdit24, &QLineEdit::textChanged, this,
          [this] { doc_.header.ILGI = DBEdit24->value(); });
  for (int i = 0; i < 5; ++i) {
    connect(Izahat[i], &QLineEdit::textChanged, this,
            [this, i](const QString& t) { doc_.header.IZAHAT[i] = t; });
  }
}

// Places the widgets built in the constructor and adds a close button. accountExtra, addressExtra
// and depotButtons may be null and are then skipped; print is always added to the toolbar. The
// close button connects to QDialog::close, so the screen must be a QDialog. watchChanges is given
// the typed boxes and both grids at the end, once everything is placed.
void DocumentScreen::layOut(QWidget* accountExtra, QLayout* addressExtra, QHBoxLayout* depotButtons,
                            QPushButton* print) {
  const bool sale = side_ == DocumentSide::Sale;
  auto* tools = new QHBoxLayout;
  for (QPushButton* b : {ButYeni, ButOku, ButKay, ButKaySil, print}) tools->addWidget(b);
  tools->addStretch(1);
  QPushButton* close = namedButton(this, "ButSon", QStringLiteral("Kapat"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  tools->addWidget(close);

  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* head = new QGridLayout;
  head->addWidget(label(QStringLiteral("Evrak No")), 0, 0);
  head->addWidget(Evrak, 0, 1);
  head->addWidget(label(QStringLiteral("Tarih")), 0, 2);
  head->addWidget(Tarih, 0, 3);
  head->addWidget(label(QStringLiteral("Valör")), 0, 4);
  head->addWidget(ValorEdit, 0, 5);
  head->addWidget(label(QStringLiteral("Tip")), 0, 6);
  head->addWidget(EvTip, 0, 7);
  head->addWidget(label(QStringLiteral("İşlem Onayı")), 0, 8);
  head->addWidget(DBEdit23, 0, 9);

  auto* account = new QHBoxLayout;
  account->addWidget(label(QStringLiteral("Hesap")));
  account->addWidget(DBEdit1);
  account->addWidget(DBEdit20);
  if (accountExtra) account->addWidget(accountExtra);
  account->addWidget(DBEdit4);
  account->addStretch(1);

  auto* rates = new QHBoxLayout;
  rates->addWidget(label(QStringLiteral("Hesap Kuru")));
  rates->addWidget(DBEdit5);
  rates->addWidget(label(QStringLiteral("Fiyat Kuru")));
  rates->addWidget(LbStDvz);
  rates->addWidget(DBEdit6);
  rates->addWidget(BurKur);
  rates->addWidget(label(QStringLiteral("Belge")));
  rates->addWidget(DBEdit22);
  rates->addWidget(label(QStringLiteral("Sipariş")));
  rates->addWidget(DBEdit24);
  rates->addWidget(label(sale ? QStringLiteral("Satıcı") : QStringLiteral("Kaydeden")));
  rates->addWidget(DBEdit16);
  rates->addStretch(1);

  auto* notes = new QGridLayout;
  notes->addWidget(label(QStringLiteral("Açıklama")), 0, 0);
  // Five notes over two columns: i = 0..2 fill rows 0..2 of column 1, and i = 3 and 4 fill rows
  // 0..1 of column 2.
  for (int i = 0; i < 5; ++i) notes->addWidget(Izahat[i], i % 3, 1 + i / 3);

  auto* goods = new QHBoxLayout;
  goods->addWidget(DBN1);
  goods->addWidget(label(QStringLiteral("Grup")));
  goods->addWidget(DBEdit2);
  goods->addStretch(1);

  auto* depotBar = new QHBoxLayout;
  depotBar->addWidget(DBN2);
  depotBar->addWidget(label(QStringLiteral("Ürün")));
  depotBar->addWidget(DBEdit12);
  depotBar->addWidget(label(QStringLiteral("Depo Toplamı")));
  depotBar->addWidget(DepoTop);
  depotBar->addWidget(ButAktar);
  if (depotButtons) depotBar->addLayout(depotButtons);
  depotBar->addStretch(1);

  auto* totals = new QHBoxLayout;
  totals->addStretch(1);
  totals->addWidget(label(QStringLiteral("Toplam")));
  totals->addWidget(Toplam);
  totals->addWidget(label(QStringLiteral("KDV")));
  totals->addWidget(KdvTut);
  totals->addWidget(label(QStringLiteral("Genel Toplam")));
  totals->addWidget(GTutar);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(head);
  layout->addLayout(account);
  layout->addLayout(rates);
  if (addressExtra) layout->addLayout(addressExtra);
  layout->addLayout(notes);
  // Both grids get stretch 1, so they share any extra height equally.
  layout->addWidget(SatGrid, 1);
  layout->addLayout(goods);
  layout->addWidget(DepoGrid, 1);
  layout->addLayout(depotBar);
  layout->addLayout(totals);
  fitWindow(this);
  watchChanges({DBEdit5, DBEdit6, DBEdit16, DBEdit22, DBEdit24, Izahat[0], Izahat[1], Izahat[2],
                Izahat[3], Izahat[4], SatGrid, DepoGrid});
}

// The number is stored before the dialog opens; FormShow loads requested_ when it is positive.
void DocumentScreen::open(qint64 number) {
  requested_ = number;
  openModal();
}

// Returns false when the Show gate refuses. The screen is emptied before any load, so a number
// that is not issued yet leaves an empty document rather than the previous one. The lock is worked
// out from whatever ended up shown.
bool DocumentScreen::FormShow() {
  if (!allowed(documents::Operation::Show)) return false;
  // The prices are in the firm's stock currency on both sides.
  LbStDvz->setText(dm_.stockCurrency);
  emptyDocument();
  if (requested_ > 0) loadNumber(requested_);
  updateLock();
  return true;
}

// Resets doc_, the lines grid, the depot filter and two totals, so a later show starts from an
// empty document.
void DocumentScreen::FormClose() {
  doc_ = documents::emptyDocument(side_, QDate::currentDate());
  lines_->reload();
  depot_->showLine(QString());
  Toplam->setText(fmt::pattern(0, kTwoShown));
  KdvTut->setText(fmt::pattern(0, kTwoShown));
}

// The save's own gates: past them only the document's contents can be refused.
bool DocumentScreen::maySaveChanges() const {
  // Saving needs three things. The period must be open. A locked document also needs right '3' of
  // area::userType. Right '2' of the sales or purchases area is needed as well.
  const int position = side_ == DocumentSide::Sale ? area::sales : area::purchases;
  return !dm_.periodIsClosed() && (!locked_ || dm_.right(area::userType, '3')) &&
         dm_.right(position, '2');
}

// gate returns an empty optional when the operation may go ahead. Otherwise the refusal is shown,
// or kept quiet when it is marked silent, and false is returned.
bool DocumentScreen::allowed(documents::Operation op) {
  const MaybeRefusal r = documents::gate(side_, op, dm_, locked_);
  if (!r) return true;
  say(*r);
  return false;
}

// A persistent index follows the cell through model resets. If its row is gone by the time the
// timer fires, the index is invalid and nothing happens.
void DocumentScreen::backToCell(QTableView* grid, const QModelIndex& cell) {
  // The view moves on (a Tab, an Enter) after the refusal, when it closes the editor: the way back
  // waits for that.
  const QPersistentModelIndex at(cell);
  // A zero timeout runs the lambda from the event loop, after the view has finished its own move.
  QTimer::singleShot(0, grid, [grid, at] {
    if (!at.isValid()) return;
    grid->setCurrentIndex(at);
    grid->setFocus(Qt::OtherFocusReason);
    grid->edit(at);
  });
}

void DocumentScreen::say(const Refusal& r) {
  if (!r.silent) ui_.message(r.caption, r.text);
}

// Clearing loaded_ means the next save or delete gets an empty fingerprint rather than one from a
// read document.
void DocumentScreen::emptyDocument() {
  doc_ = documents::emptyDocument(side_, QDate::currentDate());
  loaded_ = Fingerprint();
  showDocument();
  markUnchanged();
}

// Handles three outcomes. NotIssued leaves the screen untouched. OtherKind shows an empty document
// with no fingerprint. Anything else takes the read document and its fingerprint. A refusal
// carried with a successful load is shown after the document is on screen.
void DocumentScreen::loadNumber(qint64 number) {
  BusyCursor busy(ui_);
  documents::Loaded loaded = documents::load(dm_.connection(), side_, number, QDate::currentDate());
  using Failure = documents::Loaded::Failure;
  if (loaded.failure == Failure::NotIssued) {
    // Not issued yet: the screen keeps what it showed.
    say(*loaded.refusal);
    return;
  }
  if (loaded.failure == Failure::OtherKind) {
    // Another kind's number: an empty document without it, so that a save cannot overwrite the
    // other document.
    doc_ = documents::emptyDocument(side_, QDate::currentDate());
    loaded_ = Fingerprint();
  } else {
    doc_ = std::move(loaded.document);
    loaded_ = loaded.fingerprint;
  }
  showDocument();
  markUnchanged();
  if (loaded.refusal) say(*loaded.refusal);
}

// Fills every box, the grids and the totals from doc_. Setting the typed boxes fires their
// textChanged write-through. The header copied into kept is restored after the boxes and again
// after showExtra, so none of those side effects change the document. The lines grid then selects
// its first line, or nothing when empty. The depot grid selects the doc_.depot row shown in view
// row 0.
void DocumentScreen::showDocument() {
  const DocumentHeader& h = doc_.header;
  // The write-through of the boxes sees the same values.
  const DocumentHeader kept = h;
  Evrak->setText(fmt::pattern(kept.EVRAK, kWholeShown));
  Tarih->setText(fmt::shortDate(kept.TARIH));
  ValorEdit->setText(fmt::shortDate(kept.VALOR));
  DBEdit1->setText(kept.FIRMAKOD);
  DBEdit20->setText(kept.TANIM);
  DBEdit4->setText(kept.TIP);
  DBEdit5->setValue(kept.HESKUR);
  DBEdit6->setValue(kept.KUR);
  EvTip->setText(kept.T);
  DBEdit16->setText(kept.USER_ID);
  DBEdit22->setText(kept.BELGE);
  DBEdit23->setText(kept.OK);
  DBEdit24->setValue(static_cast<int>(kept.ILGI));
  for (int i = 0; i < 5; ++i) Izahat[i]->setText(kept.IZAHAT[i]);
  doc_.header = kept;
  showExtra();
  doc_.header = kept;
  lines_->reload();
  selectLine(doc_.lines.empty() ? -1 : 0);
  lineChanged();
  selectDepotRow(depot_->depotIndex(0));
  showTotals();
}

// The rate boxes can throw ConversionError on unreadable text. The caller is then told to stop
// with false, and doc_ keeps its old rates. On success the extra fields are taken and the totals
// recomputed, so saving and printing use the header's current values.
bool DocumentScreen::takeHeader() {
  try {
    doc_.header.HESKUR = DBEdit5->value();
    doc_.header.KUR = DBEdit6->value();
  } catch (const ConversionError& e) {
    ui_.message(caption::error, e.text());
    return false;
  }
  takeExtra();
  documents::applyTotals(doc_);
  return true;
}

// applyTotals both returns Toplam and KdvTut and updates doc_, whose header.amount is shown as the
// grand total.
void DocumentScreen::showTotals() {
  const DocumentTotals t = documents::applyTotals(doc_);
  Toplam->setText(fmt::pattern(t.Toplam, kTwoShown));
  KdvTut->setText(fmt::pattern(t.KdvTut, kTwoShown));
  GTutar->setText(fmt::pattern(doc_.header.amount, kAmountShown));
}

// Sums the depot rows of the current line's group; with no current line the box shows 0.
void DocumentScreen::showDepotTotal() {
  const int line = currentLine();
  const double total = line >= 0 ? documents::depotTotal(doc_, doc_.lines[line].GrupKodu) : 0;
  DepoTop->setText(fmt::pattern(total, kThreeShown));
}

// The click boxes are not made read-only here; their handlers go through allowed, which receives
// locked_.
void DocumentScreen::updateLock() {
  locked_ = documents::isLocked(doc_, dm_.periodIsClosed());
  DBN1->setEnabled(!locked_);
  DBN2->setEnabled(!locked_);
  // The casts give the initializer list a single element type.
  for (QLineEdit* e : {static_cast<QLineEdit*>(DBEdit5), static_cast<QLineEdit*>(DBEdit6), DBEdit22,
                       static_cast<QLineEdit*>(DBEdit24), DBEdit16}) {
    e->setReadOnly(locked_);
  }
  for (QLineEdit* e : Izahat) e->setReadOnly(locked_);
  lines_->setReadOnly(locked_);
  depot_->setReadOnly(locked_);
  lockExtra(locked_);
}

// Grid rows match doc_.lines indexes one to one. An invalid index has row -1, and a row past the
// lines returns -1 as well.
int DocumentScreen::currentLine() const {
  const int row = SatGrid->currentIndex().row();
  return row >= 0 && row < static_cast<int>(doc_.lines.size()) ? row : -1;
}

// The depot view may be filtered to one group, so view rows are mapped to doc_.depot indexes by
// the model.
int DocumentScreen::currentDepotRow() const {
  return depot_->depotIndex(DepoGrid->currentIndex().row());
}

// An out-of-range line, -1 included, clears the current cell. Otherwise the current column is
// kept, or column 0 when there is none. Either way the depot grid follows through lineChanged.
void DocumentScreen::selectLine(int line) {
  if (line < 0 || line >= static_cast<int>(doc_.lines.size())) {
    SatGrid->setCurrentIndex({});
    lineChanged();
    return;
  }
  const int column = std::max(SatGrid->currentIndex().column(), 0);
  SatGrid->setCurrentIndex(lines_->index(line, column));
  lineChanged();
}

// row is a doc_.depot index. viewRow gives -1 when that row is not in the current filter, and then
// the selection and the product name are cleared.
void DocumentScreen::selectDepotRow(int row) {
  const int view = row < 0 ? -1 : depot_->viewRow(row);
  if (view < 0) {
    DepoGrid->setCurrentIndex({});
  } else {
    const int column = std::max(DepoGrid->currentIndex().column(), 0);
    DepoGrid->setCurrentIndex(depot_->index(view, column));
  }
  DBEdit12->setText(row >= 0 && view >= 0 ? doc_.depot[row].Tanim : QString());
}

void DocumentScreen::lineChanged() {
  // With the All filter the depot grid is not refiltered, and the group name and depot total are
  // left as they are.
  if (depot_->filter() == DocumentDepotModel::Filter::All) return;  // the whole document shows
  const int line = currentLine();
  const QString group = line >= 0 ? doc_.lines[line].GrupKodu : QString();
  depot_->showLine(group);
  DBEdit2->setText(line >= 0 ? doc_.lines[line].Tanim : QString());
  showDepotTotal();
}

// The current line and depot index are read before the reload and reselected by index afterwards.
// The depot grid is refiltered through selectLine and lineChanged.
void DocumentScreen::refreshGrids() {
  const int line = currentLine();
  const int row = currentDepotRow();
  lines_->reload();
  selectLine(line);
  selectDepotRow(row);
  showTotals();
}

void DocumentScreen::linePosted() {
  markChanged();
  showTotals();
}

// The depot index is read before sortRows, and that same index is reselected after the reload.
void DocumentScreen::depotPosted() {
  markChanged();
  const int row = currentDepotRow();
  documents::sortRows(doc_);
  depot_->reload();
  selectDepotRow(row);
  showDepotTotal();
}

// The steps run in a fixed order: take the header (which fails on unreadable rates), then
// checkSave, then save with the old fingerprint. A successful save returns the fingerprint for the
// next save or delete. On either failure the typed document stays in doc_, and only Evrak is
// redrawn, from the header's number as it stands after the attempt.
void DocumentScreen::ButKayClick() {
  if (!takeHeader()) return;
  if (auto refused = documents::checkSave(doc_, dm_, locked_)) {
    say(*refused);
    return;
  }
  try {
    loaded_ = documents::save(dm_.connection(), doc_, dm_.userId, loaded_);
  } catch (const ChangedElsewhere& e) {
    // The clerk's typing stays on screen to be looked at; the message says to open it again.
    Evrak->setText(fmt::pattern(doc_.header.EVRAK, kWholeShown));
    ui_.message(caption::warning, e.text());
    return;
  } catch (const Failure& e) {
    // The document stays on the screen as it was typed and can be saved again.
    Evrak->setText(fmt::pattern(doc_.header.EVRAK, kWholeShown));
    ui_.message(caption::error, e.text());
    return;
  }
  // Redraws from doc_ after the save; documentsChanged is emitted on program_ for anything
  // connected to it.
  showDocument();
  markUnchanged();
  emit program_.documentsChanged();
  ui_.message(docmsg::savedCaption, docmsg::saved);
}

// Both the gate and mayReplaceShown must pass before the shown document is replaced.
void DocumentScreen::ButYeniClick() {
  if (!allowed(documents::Operation::New) || !mayReplaceShown()) return;
  emptyDocument();
  // A closed document's lock goes with it.
  updateLock();
}

// Asks for a Yes before removing the document with the current fingerprint. On a sale, a document
// without a number returns silently before the Delete gate; on a purchase the gate is asked first.
// After a successful delete, doc_ stays on screen unchanged.
void DocumentScreen::ButKaySilClick() {
  const qint64 number = doc_.header.EVRAK;
  // The sales screen asks for the number before the rights.
  if (side_ == DocumentSide::Sale && number < 1) return;
  if (!allowed(documents::Operation::Delete)) return;
  if (number < 1) return;
  if (ui_.message(caption::confirm, docmsg::confirmDelete, Buttons::YesNo) != Answer::Yes) return;
  try {
    documents::remove(dm_.connection(), number, loaded_);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text());
    return;
  } catch (const Failure& e) {
    ui_.message(caption::error, docmsg::deleteFailed, Buttons::Ok, e.text());
    return;
  }
  // The number holds no rows now: a save of what is still on screen writes it anew.
  loaded_ = Fingerprint();
  emit program_.documentsChanged();
  ui_.message(caption::done, msg::deleted);
}

// A cancelled number prompt leaves everything as it was. The lock is worked out again because the
// loaded document may be closed.
void DocumentScreen::ButOkuClick() {
  if (!allowed(documents::Operation::Open) || !mayReplaceShown()) return;
  const auto number = program_.askDocumentNumber();
  if (!number) return;
  requested_ = *number;
  loadNumber(*number);
  updateLock();
}

// takeHeader runs first so the typed rates and totals are in doc_ before fetchRates. The price
// currency passed is the one shown in LbStDvz.
void DocumentScreen::BurKurClick() {
  if (!allowed(documents::Operation::Rates)) return;
  if (!takeHeader()) return;
  BusyCursor busy(ui_);
  documents::fetchRates(dm_.connection(), doc_, LbStDvz->text());
  DBEdit5->setValue(doc_.header.HESKUR);
  DBEdit6->setValue(doc_.header.KUR);
  showTotals();
  markChanged();
}

// After redate both date boxes are redrawn from the header, and the grids and totals are
// refreshed.
void DocumentScreen::TarihClick() {
  if (!allowed(documents::Operation::Date)) return;
  const auto chosen = program_.pickDate(doc_.header.TARIH);
  if (!chosen) return;
  documents::redate(doc_, *chosen);
  Tarih->setText(fmt::shortDate(doc_.header.TARIH));
  ValorEdit->setText(fmt::shortDate(doc_.header.VALOR));
  refreshGrids();
  markChanged();
}

// A value date earlier than the document date is raised before the picker opens. Example: TARIH is
// the 10th and VALOR the 5th, so the box shows the 10th and the picker starts there.
void DocumentScreen::ValorEditDblClick() {
  if (!allowed(documents::Operation::ValueDate)) return;
  DocumentHeader& h = doc_.header;
  if (h.VALOR < h.TARIH) h.VALOR = h.TARIH;
  ValorEdit->setText(fmt::shortDate(h.VALOR));
  if (const auto chosen = program_.pickDate(h.VALOR)) {
    // Earlier than the document date until the save raises it.
    h.VALOR = *chosen;
    ValorEdit->setText(fmt::shortDate(h.VALOR));
    markChanged();
  }
}

// afterAccountSearch runs whether an account was chosen or the search was cancelled.
void DocumentScreen::DBEdit1Click() {
  if (!allowed(documents::Operation::Account)) return;
  if (const auto chosen = program_.searchAccount()) {
    doc_.header.FIRMAKOD = chosen->code;
    doc_.header.TANIM = chosen->name;
    doc_.header.TIP = chosen->currency;
    DBEdit1->setText(chosen->code);
    DBEdit20->setText(chosen->name);
    DBEdit4->setText(chosen->currency);
    markChanged();
  }
  afterAccountSearch();
}

// The picker returns a position in the texts list, which is checked against kinds before that
// kind's code is used.
void DocumentScreen::EvTipClick() {
  if (!allowed(documents::Operation::Kind)) return;
  const auto& kinds = documents::kinds(side_);
  QStringList texts;
  for (const documents::Kind& k : kinds) texts << k.text;
  const auto chosen = program_.chooseKind(texts);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(kinds.size())) return;
  doc_.header.T = kinds[*chosen].code;
  EvTip->setText(doc_.header.T);
  markChanged();
}

// An index outside documents::states() is ignored like a cancel.
void DocumentScreen::DBEdit23DblClick() {
  if (!allowed(documents::Operation::State)) return;
  const auto chosen = program_.chooseState();
  const auto& states = documents::states();
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(states.size())) return;
  // Stored by the next save; the lock follows at once.
  doc_.header.OK = states[*chosen].code;
  DBEdit23->setText(doc_.header.OK);
  updateLock();
  markChanged();
}

// Runs when either rate box gets focus and records the rates at that moment, so DBEdit5Exit can
// tell whether they changed.
void DocumentScreen::DBEdit5Enter() {
  if (!allowed(documents::Operation::RateEdit)) return;
  enteredHesKur_ = doc_.header.HESKUR;
  enteredKur_ = doc_.header.KUR;
  enteredKind_ = doc_.header.T;
}

// Runs when either rate box loses focus. Totals are recomputed only when a rate actually differs
// from the recorded one.
void DocumentScreen::DBEdit5Exit() {
  if (!allowed(documents::Operation::RateEdit)) return;
  double hesKur = 0;
  double kur = 0;
  try {
    hesKur = DBEdit5->value();
    kur = DBEdit6->value();
  } catch (const ConversionError&) {
    return;  // the box itself says why and keeps the focus
  }
  if (hesKur == enteredHesKur_ && kur == enteredKur_) return;
  doc_.header.HESKUR = hesKur;
  doc_.header.KUR = kur;
  showTotals();
}

// Focus goes to the account box while FIRMAKOD is empty.
void DocumentScreen::SatGridEnter() {
  if (!allowed(documents::Operation::GridEnter)) return;
  // Goods wait for the account; any account code will do, whatever its letters.
  if (doc_.header.FIRMAKOD.isEmpty()) DBEdit1->setFocus();
}

// Sends the focus back to the lines grid when there is no current line, or when the current line
// has no group yet.
void DocumentScreen::DepoGridEnter() {
  if (!allowed(documents::Operation::GridEnter)) return;
  const int line = currentLine();
  if (line < 0 || doc_.lines[line].GrupKodu.isEmpty()) SatGrid->setFocus();
}

// Reached from a cell's doubleClicked, or from eventFilter for a click on empty grid space. A
// purchase always chooses a group. On a sale, an invalid current index counts as the group column.
// The date column needs a current line that already has a group.
void DocumentScreen::SatGridDblClick() {
  if (!allowed(documents::Operation::GroupChoice)) return;
  if (side_ == DocumentSide::Purchase) {
    chooseGroup();
    return;
  }
  // A sale's grid chooses the group in its group column and the delivery date in its date column.
  const QModelIndex at = SatGrid->currentIndex();
  const auto column =
      at.isValid() ? lines_->column(at.column()) : DocumentLinesModel::Column::GrupKodu;
  if (column == DocumentLinesModel::Column::GrupKodu) {
    chooseGroup();
    return;
  }
  const int line = currentLine();
  if (column != DocumentLinesModel::Column::Tarih || line < 0 ||
      doc_.lines[line].GrupKodu.isEmpty()) {
    return;
  }
  const auto chosen = program_.pickDate(doc_.lines[line].Tarih);
  if (chosen && documents::setLineDate(doc_, line, *chosen)) {
    refreshGrids();
    markChanged();
  }
}

// Runs checkGroupChoice, then the product picker, then applyGroup, and any refusal stops it. The
// lines grid is reloaded and the same line reselected.
void DocumentScreen::chooseGroup() {
  int line = currentLine();
  if (auto refused = documents::checkGroupChoice(doc_, line)) {
    say(*refused);
    return;
  }
  const auto chosen = program_.chooseProduct();
  if (!chosen) return;
  if (auto refused = documents::applyGroup(doc_, line, *chosen)) {
    say(*refused);
    return;
  }
  lines_->reload();
  selectLine(line);
  showTotals();
  markChanged();
}

// With a valid current cell only the product and group columns react; an empty grid passes
// straight on. The current line must have a group, and the chosen product must belong to that
// group and have a code. row starts at -1, and selectDepotRow clears the selection if addDepotRow
// leaves it that way.
void DocumentScreen::DepoGridDblClick() {
  if (!allowed(documents::Operation::ProductChoice)) return;
  const QModelIndex at = DepoGrid->currentIndex();
  if (at.isValid()) {
    const auto c = depot_->column(at.column());
    if (c != DocumentDepotModel::Column::UrunKodu && c != DocumentDepotModel::Column::GrupKodu) {
      return;
    }
  }
  const int line = currentLine();
  if (line < 0 || doc_.lines[line].GrupKodu.isEmpty()) return;
  if (auto refused = documents::checkProductChoice(doc_, currentDepotRow())) {
    say(*refused);
    return;
  }
  const QString group = doc_.lines[line].GrupKodu;
  const auto chosen = program_.chooseProduct(group);
  if (!chosen || chosen->group != group || chosen->product.isEmpty()) return;
  int row = -1;
  if (auto refused = documents::addDepotRow(doc_, line, *chosen, row)) {
    say(*refused);
    return;
  }
  depot_->showLine(group);
  selectDepotRow(row);
  showDepotTotal();
  markChanged();
}

// The totals are redrawn even when copyDepotTotal declines.
void DocumentScreen::ButAktarClick() {
  if (!allowed(documents::Operation::CopyTotal)) return;
  if (documents::copyDepotTotal(doc_, currentLine())) {
    refreshGrids();
    markChanged();
  }
  showTotals();
}

// The new line takes the header's date, goes at the end and becomes current.
void DocumentScreen::insertLine() {
  if (locked_) return;
  DocumentLine l;
  l.Tarih = doc_.header.TARIH;
  doc_.lines.push_back(l);
  lines_->reload();
  selectLine(static_cast<int>(doc_.lines.size()) - 1);
  markChanged();
}

// The next line takes the deleted one's place. Example: with 3 lines, deleting index 2 selects
// min(2, 1) = 1. Deleting the only line selects min(0, -1) = -1, which clears the selection.
void DocumentScreen::deleteLine() {
  if (locked_) return;
  const int line = currentLine();
  if (line < 0) return;
  if (auto refused = documents::checkLineRemoval(doc_, line)) {
    say(*refused);
    return;
  }
  doc_.lines.erase(doc_.lines.begin() + line);
  lines_->reload();
  selectLine(std::min(line, static_cast<int>(doc_.lines.size()) - 1));
  showTotals();
  markChanged();
}

// Needs a current line with a group. setBlank adds an empty row at the end of the depot view, and
// the current cell moves to its product column.
void DocumentScreen::insertDepotRow() {
  if (locked_) return;
  const int line = currentLine();
  if (line < 0 || doc_.lines[line].GrupKodu.isEmpty()) return;
  depot_->setBlank(true);
  // The product is what the clerk chooses into the new row.
  DepoGrid->setCurrentIndex(
      depot_->index(depot_->rowCount() - 1, depot_->section(DocumentDepotModel::Column::UrunKodu)));
}

// When the current view row maps to no depot row, such as the blank one, only the blank row is
// dropped. Otherwise the same view position is reselected, clamped. Example: with 4 view rows,
// deleting view row 3 leaves 3 rows, so view row 2 is selected.
void DocumentScreen::deleteDepotRow() {
  if (locked_) return;
  const int row = currentDepotRow();
  if (row < 0) {
    depot_->setBlank(false);
    return;
  }
  if (auto refused = documents::checkDepotRowRemoval(doc_, row)) {
    say(*refused);
    return;
  }
  const int view = depot_->viewRow(row);
  doc_.depot.erase(doc_.depot.begin() + row);
  depot_->reload();
  selectDepotRow(depot_->depotIndex(std::min(view, depot_->rowCount() - 1)));
  showDepotTotal();
  markChanged();
}

// The header and totals are taken first. The print lambda reads doc_ whenever the preview paints,
// so it prints the document as it stands at that moment.
void DocumentScreen::printForm() {
  if (!takeHeader()) return;
  const documents::PrintContext context{dm_.companyName};
  ui_.printPreview(this, documents::kFormJobTitle, [this, context](QPagedPaintDevice& device) {
    documents::printDocument(device, doc_, context);
  });
}

// Double-clicks on a cell break out of the loop and go on to Screen, leaving the grid's own
// doubleClicked signal to handle them. Double-clicks on empty viewport space call the grid's
// handler and are consumed. Focus events start and end the rate-box edit handling and the
// grid-enter checks, and they are always passed on to Screen.
bool DocumentScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (QTableView* grid : {SatGrid, DepoGrid}) {
      if (watched != grid->viewport()) continue;
      const auto* click = static_cast<QMouseEvent*>(event);
      if (grid->indexAt(click->position().toPoint()).isValid()) break;  // the cell's own signal
      grid == SatGrid ? SatGridDblClick() : DepoGridDblClick();
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn) {
    if (watched == SatGrid) SatGridEnter();
    if (watched == DepoGrid) DepoGridEnter();
    if (watched == DBEdit5 || watched == DBEdit6) DBEdit5Enter();
  } else if (event->type() == QEvent::FocusOut && (watched == DBEdit5 || watched == DBEdit6)) {
    DBEdit5Exit();
  }
  return Screen::eventFilter(watched, event);
}

}  // namespace tolvek
