/*
 * The production slip window. It holds one slip in `slip_`, which the grid models and the text
 * boxes edit in place; buttons hand it to the production functions to load, save, delete, print or
 * export. `loaded_`, the fingerprint from the last load or save, goes with every save and delete
 * so that changes made elsewhere are refused. `locked_`, from isLocked, makes the notes and pieces
 * read-only. While `busy_` is set during a load or save, the line grids show every line and group
 * changes and posted lines are ignored. Each edit recomputes the groups, refreshes its half and
 * marks the window changed.
 */
#include "production/screens/TFabImGiris.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "documents/Document.h"
#include "documents/screens/DocumentScreen.h"
#include "production/SlipPrint.h"
#include "production/screens/TImDepSec.h"
#include "production/screens/TMakGir.h"
#include "reports/Report.h"
#include "reports/screens/PrintListing.h"
#include "reports/screens/SaveReportFile.h"
#include "stock/Stock.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

using production::SlipAction;
namespace slipmsg = production::slipmsg;

namespace {

// A consumed group with no more than this has no lines yet.
constexpr double kNoQuantity = 0.0009;

// The sample text sizes the box; the box itself is not typed in.
ClickEdit* clickEdit(QWidget* parent, const char* name, const QString& sample) {
  auto* e = new ClickEdit(parent);
  e->setObjectName(QLatin1String(name));
  holdText(e, sample);
  return e;
}

// The box holds no more characters than its database column, so checkComplete's length checks
// rarely trip.
QLineEdit* textEdit(QWidget* parent, const char* name, const QString& table,
                    const QString& column) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  limitToColumn(e, table, column);
  holdChars(e);
  return e;
}

}  // namespace

TFabImGiris::TFabImGiris(Program& program)
    : Screen(program, QStringLiteral("TFabImGiris"), QStringLiteral("Fabrika Ürün İmalat")) {
  // Built from an empty slip, so the only carried value is today's date.
  slip_ = production::newSlip(Slip{}, QDate::currentDate());

  ENo = new QLineEdit(this);
  ENo->setObjectName(QStringLiteral("ENo"));
  ENo->setReadOnly(true);
  ENo->setAlignment(Qt::AlignRight);
  // The nine-digit sample sets the number box's width.
  holdText(ENo, QStringLiteral("999999999"));
  ETarih = clickEdit(this, "ETarih", dateSample());
  CTarih = clickEdit(this, "CTarih", dateSample());
  GTarih = clickEdit(this, "GTarih", dateSample());
  Makine = clickEdit(this, "Makine",
                     nameSample(schema::width(QStringLiteral("tlvkb"), QStringLiteral("MakKodu"))));
  EdOnay = clickEdit(this, "EdOnay", QStringLiteral("WW"));
  EditIz1 = textEdit(this, "EditIz1", QStringLiteral("tlvkx"), QStringLiteral("Izahat3"));
  EditIz2 = textEdit(this, "EditIz2", QStringLiteral("tlvkx"), QStringLiteral("Izahat4"));
  Edit1 = textEdit(this, "Edit1", QStringLiteral("tlvkg"), QStringLiteral("Adres1"));
  Edit2 = textEdit(this, "Edit2", QStringLiteral("tlvkg"), QStringLiteral("Adres2"));
  Edit3 = textEdit(this, "Edit3", QStringLiteral("tlvkg"), QStringLiteral("Adres3"));
  Edit4 = textEdit(this, "Edit4", QStringLiteral("tlvkg"), QStringLiteral("Ek1"));

  const QString group =
      nameSample(schema::width(QStringLiteral("tlvks"), QStringLiteral("GrupKodu")));
  const QString product =
      nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("UrunKodu")));
  auto refuse = [this](const QString& text) { ui_.message(caption::error, text); };
  auto makeHalf = [&](SlipSide side, const char* groupName, const char* lineName) {
    HalfView v;
    v.groups = new SlipGroupsModel(slip_, side, this);
    // Posting a line's pieces runs linePosted for this half.
    v.lines = new SlipLinesModel(
        slip_, side, refuse, [this, side] { linePosted(side); }, this);
    v.groupGrid = readOnlyGrid(this, groupName, v.groups);
    v.lineGrid = readOnlyGrid(this, lineName, v.lines);
    // The line grids accept typing or a click on a selected cell; the model lets only the pieces
    // column be edited.
    v.lineGrid->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::SelectedClicked);
    v.lineGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (QTableView* g : {v.groupGrid, v.lineGrid}) {
      g->verticalHeader()->hide();
      // A grid without rows has no cell to double-click: its first row is chosen by a
      // double-click anywhere in it.
      g->viewport()->installEventFilter(this);
    }
    fitColumns(v.groupGrid, -1, {group, amountSample(3)}, 5);
    fitColumns(v.lineGrid, -1, {group, product, amountSample(0, 9), amountSample(3)}, 8);
    // Moving in a group grid refilters that half's lines to the new group.
    connect(v.groupGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, side] { groupChanged(side); });
    return v;
  };
  consumed_ = makeHalf(SlipSide::Consumed, "DBGrid1", "DBGrid2");
  produced_ = makeHalf(SlipSide::Produced, "DBGrid3", "DBGrid4");
  DBGrid1 = consumed_.groupGrid;
  DBGrid2 = consumed_.lineGrid;
  DBGrid3 = produced_.groupGrid;
  DBGrid4 = produced_.lineGrid;
  connect(DBGrid1, &QTableView::doubleClicked, this, &TFabImGiris::DBGrid1DblClick);
  connect(DBGrid2, &QTableView::doubleClicked, this, &TFabImGiris::DBGrid2DblClick);
  connect(DBGrid3, &QTableView::doubleClicked, this, &TFabImGiris::DBGrid3DblClick);
  connect(DBGrid4, &QTableView::doubleClicked, this, &TFabImGiris::DBGrid4DblClick);

  DBNavigator1 = new Navigator(this, "DBNavigator1");
  DBNavigator2 = new Navigator(this, "DBNavigator2");
  DBNavigator3 = new Navigator(this, "DBNavigator3");
  DBNavigator4 = new Navigator(this, "DBNavigator4");
  // Navigator moves clamp to the grid's rows and keep the current column. Prior on row 0 stays on
  // row 0; an empty grid ignores the move.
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
  for (const auto& [n, grid, side, groups] :
       {std::tuple{DBNavigator1, DBGrid1, SlipSide::Consumed, true},
        std::tuple{DBNavigator2, DBGrid2, SlipSide::Consumed, false},
        std::tuple{DBNavigator3, DBGrid3, SlipSide::Produced, true},
        std::tuple{DBNavigator4, DBGrid4, SlipSide::Produced, false}}) {
    moves(n, grid);
    const SlipSide s = side;
    // The group navigators add and remove groups; the line navigators add and remove lines of the
    // current group.
    if (groups) {
      connect(n, &Navigator::insert, this, [this, s] { insertGroup(s); });
      connect(n, &Navigator::remove, this, [this, s] { deleteGroup(s); });
    } else {
      connect(n, &Navigator::insert, this, [this, s] { insertLine(s); });
      connect(n, &Navigator::remove, this, [this, s] { deleteLine(s); });
    }
  }

  YeniBut = namedButton(this, "YeniBut", QStringLiteral("&Yeni"), QStringLiteral(" Yeni Evrak "));
  ButOku = namedButton(this, "ButOku", QStringLiteral("&Aç"), QStringLiteral(" Fiş Oku "));
  ButKaydet = namedButton(this, "ButKaydet", QStringLiteral("&Kayıt"), QStringLiteral(" Kaydet "));
  But_Sil = namedButton(this, "But_Sil", QStringLiteral("&Sil"), QStringLiteral(" Kayıt Sil "));
  But_DepoMevcut = namedButton(this, "But_DepoMevcut", QStringLiteral("&Depo"),
                               QStringLiteral(" Depo mevcudu gör "));
  ButYaz =
      namedButton(this, "ButYaz", QStringLiteral("Ya&z"), QStringLiteral(" İmalat fişini yaz "));
  But_Excel = namedButton(this, "But_Excel", QStringLiteral("&Excel"),
                          QStringLiteral(" İmalat fişini Excel dosyasına yaz "));
  QPushButton* close = namedButton(this, "ButSon", QStringLiteral("Kapat"));
  connect(YeniBut, &QPushButton::clicked, this, &TFabImGiris::YeniButClick);
  connect(ButOku, &QPushButton::clicked, this, &TFabImGiris::ButOkuClick);
  connect(ButKaydet, &QPushButton::clicked, this, &TFabImGiris::ButKaydetClick);
  connect(But_Sil, &QPushButton::clicked, this, &TFabImGiris::But_SilClick);
  connect(But_DepoMevcut, &QPushButton::clicked, this, &TFabImGiris::But_DepoMevcutClick);
  connect(ButYaz, &QPushButton::clicked, this, &TFabImGiris::ButYazClick);
  connect(But_Excel, &QPushButton::clicked, this, &TFabImGiris::But_ExcelClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(ETarih, &ClickEdit::clicked, this, &TFabImGiris::ETarihClick);
  connect(CTarih, &ClickEdit::clicked, this, &TFabImGiris::CTarihClick);
  connect(GTarih, &ClickEdit::clicked, this, &TFabImGiris::GTarihClick);
  connect(EdOnay, &ClickEdit::doubleClicked, this, &TFabImGiris::EdOnayDblClick);
  connect(Makine, &ClickEdit::doubleClicked, this, &TFabImGiris::MakineDblClick);
  // The typed texts write through to the slip.
  for (const auto& [edit, field] : {std::pair{EditIz1, &Slip::EditIz1},
                                    {EditIz2, &Slip::EditIz2},
                                    {Edit1, &Slip::Edit1},
                                    {Edit2, &Slip::Edit2},
                                    {Edit3, &Slip::Edit3},
                                    {Edit4, &Slip::Edit4}}) {
    // A pointer to the slip member this box writes, captured by the lambda.
    QString Slip::*member = field;
    connect(edit, &QLineEdit::textChanged, this,
            [this, member](const QString& t) { slip_.*member = t; });
  }

  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* tools = new QHBoxLayout;
  for (QPushButton* b : {YeniBut, ButOku, ButKaydet, But_Sil, But_DepoMevcut, ButYaz, But_Excel}) {
    tools->addWidget(b);
  }
  tools->addStretch(1);
  tools->addWidget(close);

  auto* head = new QGridLayout;
  head->addWidget(label(QStringLiteral("Evrak No")), 0, 0);
  head->addWidget(ENo, 0, 1);
  head->addWidget(label(QStringLiteral("Tarih")), 0, 2);
  head->addWidget(ETarih, 0, 3);
  head->addWidget(label(QStringLiteral("Makine")), 0, 4);
  head->addWidget(Makine, 0, 5);
  head->addWidget(label(QStringLiteral("İşlem Tamam Onayı")), 0, 6);
  head->addWidget(EdOnay, 0, 7);
  head->setColumnStretch(8, 1);
  auto* notes = new QGridLayout;
  notes->addWidget(label(QStringLiteral("Açıklama")), 0, 0);
  notes->addWidget(EditIz1, 0, 1);
  notes->addWidget(EditIz2, 1, 1);
  notes->addWidget(label(QStringLiteral("Not")), 0, 2);
  notes->addWidget(Edit1, 0, 3);
  notes->addWidget(Edit2, 1, 3);
  notes->addWidget(Edit3, 2, 3);
  notes->addWidget(label(QStringLiteral("Ek")), 2, 0);
  notes->addWidget(Edit4, 2, 1, Qt::AlignLeft);
  notes->setColumnStretch(4, 1);

  auto halfBox = [&](const QString& title, const QString& dateLabel, ClickEdit* date,
                     const HalfView& v, Navigator* groupNav, Navigator* lineNav) {
    auto* box = new QGroupBox(title, this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(dateLabel, box));
    top->addWidget(date);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(top);
    layout->addWidget(v.groupGrid, 1);
    layout->addWidget(groupNav);
    layout->addWidget(v.lineGrid, 2);
    layout->addWidget(lineNav);
    return box;
  };
  auto* halves = new QHBoxLayout;
  halves->addWidget(halfBox(QStringLiteral(" İmalata Verilenler"), QStringLiteral("Çıkış Tarihi"),
                            CTarih, consumed_, DBNavigator1, DBNavigator2));
  halves->addWidget(halfBox(QStringLiteral(" İmal Edilenler"), QStringLiteral("Giriş Tarihi"),
                            GTarih, produced_, DBNavigator3, DBNavigator4));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(head);
  layout->addLayout(notes);
  layout->addLayout(halves, 1);
  fitWindow(this);
  showSlip();
  // Typing in the notes or the line grids marks the window changed.
  watchChanges({EditIz1, EditIz2, Edit1, Edit2, Edit3, Edit4, DBGrid2, DBGrid4});
}

const TFabImGiris::HalfView& TFabImGiris::view(SlipSide side) const {
  return side == SlipSide::Consumed ? consumed_ : produced_;
}

SlipHalf& TFabImGiris::half(SlipSide side) {
  return side == SlipSide::Consumed ? slip_.consumed : slip_.produced;
}

SlipLinesModel* TFabImGiris::linesModel(SlipSide side) const { return view(side).lines; }

bool TFabImGiris::FormShow() {
  // Without production right '1' the window is not shown.
  if (!dm_.right(area::production, '1')) return false;
  // A reopened window starts a fresh slip that keeps the last dates, machine and state.
  slip_ = production::newSlip(slip_, QDate::currentDate());
  loaded_ = Fingerprint();
  locked_ = false;
  showSlip();
  // A slip chosen from a list is read whatever the counter says.
  if (dm_.requestedSlip >= 1) load(dm_.requestedSlip, false);
  return true;
}

void TFabImGiris::FormClose() {
  // Only the halves are cleared; header values stay for the next newSlip to carry.
  slip_.consumed = {};
  slip_.produced = {};
  showSlip();
}

bool TFabImGiris::maySaveChanges() const {
  // Changes may be saved only when an Edit would pass checkAccess.
  return !production::checkAccess(SlipAction::Edit, dm_, locked_);
}

bool TFabImGiris::allowed(SlipAction action) {
  const MaybeRefusal r = production::checkAccess(action, dm_, locked_);
  if (!r) return true;
  say(*r);
  return false;
}

void TFabImGiris::say(const Refusal& r) {
  // A silent refusal shows nothing.
  if (!r.silent) ui_.message(r.caption, r.text);
}

void TFabImGiris::setBusy(bool busy) {
  // Set before a load or save replaces lines, so the filters do not act on a half-built slip.
  busy_ = busy;
  consumed_.lines->showAll(busy);
  produced_.lines->showAll(busy);
}

void TFabImGiris::load(qint64 number, bool checkCounter) {
  production::SlipLoaded loaded;
  {
    // The busy state is cleared on an exception too, before the exception is rethrown.
    BusyCursor cursor(ui_);
    setBusy(true);
    try {
      loaded =
          production::loadSlip(dm_.connection(), number, slip_, QDate::currentDate(), checkCounter);
    } catch (...) {
      setBusy(false);
      throw;
    }
    setBusy(false);
  }
  // A number not taken yet leaves the screen as it was.
  if (loaded.failure != production::SlipLoaded::Failure::NumberTooLarge) {
    slip_ = std::move(loaded.slip);
    // Another kind's number gives an empty slip without it.
    loaded_ = slip_.ENo == number ? loaded.fingerprint : Fingerprint();
    // A closed period or state "X" locks the slip for this window.
    locked_ = production::isLocked(slip_, dm_.periodIsClosed());
    showSlip();
    markUnchanged();
  }
  // The refusal is shown after the slip, so a rejected number already shows its empty slip.
  if (loaded.refusal) say(*loaded.refusal);
}

void TFabImGiris::showSlip() {
  const Slip kept = slip_;  // the write-through of the boxes sees the same values
  ENo->setText(QString::number(kept.ENo));
  Makine->setText(kept.Makine);
  EdOnay->setText(kept.EdOnay);
  EditIz1->setText(kept.EditIz1);
  EditIz2->setText(kept.EditIz2);
  Edit1->setText(kept.Edit1);
  Edit2->setText(kept.Edit2);
  Edit3->setText(kept.Edit3);
  Edit4->setText(kept.Edit4);
  // Writes the kept copy back over anything the boxes wrote through while their text was set.
  slip_ = kept;
  showDates();
  applyLock();
  for (SlipSide side : {SlipSide::Consumed, SlipSide::Produced}) {
    view(side).groups->reload();
    // Each half opens on its first group, or on none when it has no groups.
    refreshHalf(side, half(side).groups.empty() ? -1 : 0, -1);
  }
}

void TFabImGiris::showDates() {
  ETarih->setText(fmt::shortDate(slip_.ETarih));
  CTarih->setText(fmt::shortDate(slip_.CTarih));
  GTarih->setText(fmt::shortDate(slip_.GTarih));
}

void TFabImGiris::applyLock() {
  for (QLineEdit* e : {EditIz1, EditIz2, Edit1, Edit2, Edit3, Edit4}) e->setReadOnly(locked_);
  consumed_.lines->setReadOnly(locked_);
  produced_.lines->setReadOnly(locked_);
}

int TFabImGiris::currentGroup(SlipSide side) const {
  const int row = view(side).groupGrid->currentIndex().row();
  // Returns -1 when no row is current or the row is past the end.
  return row >= 0 && row < view(side).groups->rowCount() ? row : -1;
}

int TFabImGiris::currentLine(SlipSide side) const {
  return view(side).lines->lineIndex(view(side).lineGrid->currentIndex().row());
}

void TFabImGiris::selectGroup(SlipSide side, int group) {
  const HalfView& v = view(side);
  if (group < 0 || group >= v.groups->rowCount()) {
    v.groupGrid->setCurrentIndex({});
  } else {
    v.groupGrid->setCurrentIndex(v.groups->index(group, 0));
  }
  // Called directly, because currentRowChanged does not fire when the row is already current; the
  // lines must still be refiltered.
  groupChanged(side);
}

void TFabImGiris::selectLine(SlipSide side, int line) {
  const HalfView& v = view(side);
  // A line filtered out of the grid clears the selection.
  const int row = line < 0 ? -1 : v.lines->viewRow(line);
  if (row < 0) {
    v.lineGrid->setCurrentIndex({});
    return;
  }
  const int column = std::max(v.lineGrid->currentIndex().column(), 0);
  v.lineGrid->setCurrentIndex(v.lines->index(row, column));
}

void TFabImGiris::groupChanged(SlipSide side) {
  // While busy, the filter stays on every line.
  if (busy_) return;  // every line shows
  const int g = currentGroup(side);
  view(side).lines->showGroup(g >= 0 ? half(side).groups[g].GrupKodu : QString());
  // The grid lands on the first visible line, or on none.
  selectLine(side, view(side).lines->lineIndex(0));
}

void TFabImGiris::refreshHalf(SlipSide side, int group, int line) {
  view(side).groups->reload();
  selectGroup(side, group);
  // A line is selected only after selectGroup has refiltered, so its grid row exists.
  if (line >= 0) selectLine(side, line);
}

void TFabImGiris::linePosted(SlipSide side) {
  if (busy_) return;
  markChanged();
  // Both halves are recomputed, though only one changed.
  production::recomputeGroups(slip_);
  refreshHalf(side, currentGroup(side), currentLine(side));
}

void TFabImGiris::YeniButClick() {
  // mayReplaceShown can stop the new slip, so unsaved changes are not dropped silently.
  if (!allowed(SlipAction::NewSlip) || !mayReplaceShown()) return;
  slip_ = production::newSlip(slip_, QDate::currentDate());
  loaded_ = Fingerprint();
  // A closed slip's lock goes with it.
  locked_ = false;
  showSlip();
  markUnchanged();
}

void TFabImGiris::ButOkuClick() {
  if (!allowed(SlipAction::Read) || !mayReplaceShown()) return;
  const auto number = program_.askDocumentNumber();
  if (!number) return;
  load(*number);
}

void TFabImGiris::ButKaydetClick() {
  if (!allowed(SlipAction::Edit)) return;
  if (const MaybeRefusal refused = production::checkComplete(slip_)) {
    say(*refused);
    return;
  }
  // The current group rows are remembered so that the same rows are selected after the save
  // reshows the slip.
  const int groups[] = {currentGroup(SlipSide::Consumed), currentGroup(SlipSide::Produced)};
  Slip saved = slip_;
  {
    BusyCursor cursor(ui_);
    setBusy(true);
    try {
      // The save works on a copy; `slip_` changes only once it succeeds.
      loaded_ =
          production::saveSlip(dm_.connection(), saved, dm_.userId, dm_.stockCurrency, loaded_);
    } catch (const Failure& e) {
      // The slip stays on the screen as it was typed and can be saved again (or, changed by
      // another workstation meanwhile, looked at before it is opened again).
      setBusy(false);
      // Turning off busy leaves every line shown until the group filters are applied again.
      groupChanged(SlipSide::Consumed);
      groupChanged(SlipSide::Produced);
      // A change made elsewhere is a warning; any other failure is an error.
      const bool elsewhere = dynamic_cast<const ChangedElsewhere*>(&e) != nullptr;
      ui_.message(elsewhere ? caption::warning : caption::error, e.text());
      return;
    }
    setBusy(false);
  }
  slip_ = std::move(saved);
  showSlip();
  markUnchanged();
  refreshHalf(SlipSide::Consumed, groups[0], -1);
  refreshHalf(SlipSide::Produced, groups[1], -1);
  // Other windows listing documents are told to refresh.
  emit program_.documentsChanged();
}

void TFabImGiris::But_SilClick() {
  const qint64 number = slip_.ENo;
  // An unnumbered slip has nothing stored to delete.
  if (number < 1) return;
  if (!allowed(SlipAction::Delete)) return;
  if (ui_.message(slipmsg::confirmDeleteCaption, slipmsg::confirmDelete, Buttons::YesNo) !=
      Answer::Yes) {
    return;
  }
  try {
    production::removeSlip(dm_.connection(), number, loaded_);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text());
    return;
  } catch (const Failure& e) {
    ui_.message(caption::error, slipmsg::deleteFailed, Buttons::Ok, e.text());
    return;
  }
  // The fingerprint is dropped because the rows it described are gone.
  loaded_ = Fingerprint();
  emit program_.documentsChanged();
  // The deleted slip stays on the screen: a save puts it back.
  ui_.message(caption::done, slipmsg::deleted);
}

void TFabImGiris::But_DepoMevcutClick() {
  if (!allowed(SlipAction::DepotStock)) return;
  const int g = currentGroup(SlipSide::Consumed);
  // Needs a current consumed group and a consumption date, since depot choices are made as of that
  // date.
  if (g < 0 || !slip_.CTarih.isValid()) return;
  const SlipGroup group = slip_.consumed.groups[g];
  // Only a group with no lines yet (quantity at most 0.0009) is filled from depot stock.
  if (group.GrupKodu.isEmpty() || group.Miktar > kNoQuantity) return;
  const auto chosen = program_.imDepSec->choose(group.GrupKodu, slip_.CTarih);
  if (!chosen) return;
  auto& lines = slip_.consumed.lines;
  // The chosen lines are appended; recomputeGroups gives the group its quantity.
  lines.insert(lines.end(), chosen->begin(), chosen->end());
  production::recomputeGroups(slip_);
  refreshHalf(SlipSide::Consumed, g, -1);
  markChanged();
}

void TFabImGiris::ButYazClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(production::kSlipJobTitle);
  if (!ui_.printDialog(&printer, this)) return;
  const int g = currentGroup(SlipSide::Consumed);
  // The header date is that of the current consumed group, invalid when none is current.
  const QDate groupDate = g >= 0 ? slip_.consumed.groups[g].Tarih : QDate();
  printListingOn(printer, [this, groupDate](ListingTarget target) {
    production::printSlip(target, slip_, groupDate);
  });
}

void TFabImGiris::But_ExcelClick() {
  ReportDefinition file;
  file.defaultFileName = production::slipFileName(slip_.ENo);
  // The report is built from a snapshot taken before the save dialog opens.
  const Slip shown = slip_;
  saveReportFile(ui_, dm_, this, windowTitle(), file,
                 [&shown] { return production::slipHtml(shown); });
}

void TFabImGiris::ETarihClick() {
  const auto chosen = program_.pickDate(slip_.ETarih);
  if (!chosen) return;
  slip_.ETarih = *chosen;
  showDates();
  markChanged();
}

void TFabImGiris::CTarihClick() {
  const auto chosen = program_.pickDate(slip_.CTarih);
  if (!chosen) return;
  slip_.CTarih = *chosen;
  // Setting the consumption date may pull the document date back with it.
  production::consumptionDateChanged(slip_);
  showDates();
  markChanged();
}

void TFabImGiris::GTarihClick() {
  const auto chosen = program_.pickDate(slip_.GTarih);
  if (!chosen) return;
  slip_.GTarih = *chosen;
  // Setting the production date may pull the consumption and document dates back with it.
  production::productionDateChanged(slip_);
  showDates();
  markChanged();
}

void TFabImGiris::EdOnayDblClick() {
  const auto chosen = program_.chooseState();
  const auto& states = documents::states();
  // A cancelled choice or an index outside the state list changes nothing.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(states.size())) return;
  // Stored by the next save.
  slip_.EdOnay = states[*chosen].code;
  EdOnay->setText(slip_.EdOnay);
  markChanged();
}

void TFabImGiris::MakineDblClick() {
  TMakGir* machines = program_.makGir;
  // A cancelled dialog or an empty code leaves the machine as it was.
  if (machines->openModal() != QDialog::Accepted || machines->chosenCode().isEmpty()) return;
  slip_.Makine = machines->chosenCode();
  Makine->setText(slip_.Makine);
  markChanged();
}

void TFabImGiris::chooseGroup(SlipSide side, bool newRow) {
  if (!allowed(SlipAction::Edit)) return;
  SlipHalf& h = half(side);
  int g = newRow ? -1 : currentGroup(side);
  // A group that already has a code cannot be recoded while its current line has a product;
  // setGroup checks all its lines again.
  if (g >= 0 && !h.groups[g].GrupKodu.isEmpty()) {
    // Lines must go before their group is changed.
    const int l = currentLine(side);
    if (l >= 0 && !h.lines[l].UrunKodu.isEmpty()) {
      ui_.message(caption::error, slipmsg::linesFirst);
      return;
    }
  }
  const auto chosen = program_.chooseProduct();
  if (!chosen) return;
  const bool added = g < 0;
  // A new group is appended for setGroup to fill, then removed again if setGroup refuses.
  if (added) {
    SlipGroup fresh;
    fresh.Tarih = side == SlipSide::Consumed ? slip_.CTarih : slip_.GTarih;
    h.groups.push_back(fresh);
    g = static_cast<int>(h.groups.size()) - 1;
  }
  if (const MaybeRefusal refused = production::setGroup(h, g, chosen->group)) {
    if (added) h.groups.pop_back();
    say(*refused);
    return;
  }
  // Set after setGroup, which clears the name.
  h.groups[g].Tanim = chosen->groupName;
  refreshHalf(side, g, -1);
  markChanged();
}

void TFabImGiris::chooseProduct(SlipSide side, bool newRow) {
  if (!allowed(SlipAction::Edit)) return;
  SlipHalf& h = half(side);
  const int g = currentGroup(side);
  // Products are chosen only under a current group that has a code.
  if (g < 0 || h.groups[g].GrupKodu.isEmpty()) return;
  const QString group = h.groups[g].GrupKodu;
  const auto chosen = program_.chooseProduct(group);
  // A product from another group or without a code is ignored.
  if (!chosen || chosen->group != group || chosen->product.isEmpty()) return;
  int l = newRow ? -1 : currentLine(side);
  // With no current line, or when asked for a new row, the product goes into a new line dated by
  // the half's date.
  if (l < 0) {
    SlipLine fresh;
    fresh.Tarih = fresh.Sevk = side == SlipSide::Consumed ? slip_.CTarih : slip_.GTarih;
    h.lines.push_back(fresh);
    l = static_cast<int>(h.lines.size()) - 1;
  }
  SlipLine& line = h.lines[l];
  line.GrupKodu = chosen->group;
  line.UrunKodu = chosen->product;
  line.BirimMik = chosen->unitQuantity;
  line.Tanim = chosen->productName;
  line.Onay = QStringLiteral("E");
  production::recomputeGroups(slip_);
  refreshHalf(side, g, l);
  markChanged();
}

void TFabImGiris::deleteGroup(SlipSide side) {
  if (!allowed(SlipAction::Edit)) return;
  const int g = currentGroup(side);
  if (g < 0) return;
  production::removeGroup(half(side), static_cast<std::size_t>(g));
  production::recomputeGroups(slip_);
  // The row that takes the deleted one's place is selected, or the last row. Deleting row 2 of 3
  // selects row 1; deleting the only group selects none.
  refreshHalf(side, std::min(g, static_cast<int>(half(side).groups.size()) - 1), -1);
  markChanged();
}

void TFabImGiris::deleteLine(SlipSide side) {
  if (!allowed(SlipAction::Edit)) return;
  const int l = currentLine(side);
  if (l < 0) return;
  auto& lines = half(side).lines;
  // The grid row is mapped to the line's index before erasing, so a filtered grid erases the right
  // line.
  lines.erase(lines.begin() + l);
  production::recomputeGroups(slip_);
  refreshHalf(side, currentGroup(side), -1);
  markChanged();
}

bool TFabImGiris::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (SlipSide side : {SlipSide::Consumed, SlipSide::Produced}) {
      const HalfView& v = view(side);
      for (QTableView* grid : {v.groupGrid, v.lineGrid}) {
        if (watched != grid->viewport()) continue;
        const auto* click = static_cast<QMouseEvent*>(event);
        // A double-click on a cell is left to the grid's own signal.
        if (grid->indexAt(click->position().toPoint()).isValid()) break;  // the cell's own signal
        // A double-click on the empty area of a group grid adds a group; on a line grid it adds a
        // line.
        grid == v.groupGrid ? chooseGroup(side, true) : chooseProduct(side, true);
        return true;
      }
    }
  }
  return Screen::eventFilter(watched, event);
}

}  // namespace tolvek
