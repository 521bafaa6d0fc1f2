/*
 * Shows the account panel: a grid of accounts and, below it, the statement of the current account
 * for a date range, with totals and per-row details. Moving in the account grid updates the
 * contact labels and calls Refresh. Refresh reads the span totals and statement rows for a
 * StatementQuery (account code, start, end, value-date flag) and records that query in shown_.
 * busy_ is set around bulk reselection so that the selection signals do not trigger a statement
 * read each. The buttons check rights, open other screens held by program_, and refresh when those
 * return. accountsChanged and documentsChanged from program_ reload the lists and keep the clerk's
 * place.
 */
#include "accounts/screens/TFormMhr.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/AccountReports.h"
#include "accounts/StatementModel.h"
#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TCariPlanDok.h"
#include "accounts/screens/TDevir.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "rates/ExchangeReport.h"
#include "rates/screens/TKurFPrm.h"
#include "rates/screens/TVadePrm.h"
#include "reports/screens/PrintListing.h"
#include "reports/screens/SaveReportFile.h"
#include "reports/screens/TCarParam.h"
#include "stock/screens/TKopMakbuz.h"
#include "reports/screens/TReportForm.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "vouchers/Voucher.h"
#include "vouchers/screens/TDekont.h"

namespace tolvek {

namespace {
// Shown when the basic right in area 1 is missing.
const QString kNotFound = QStringLiteral("Bilgi Bulunamadı !");
const QString& kNoRight = msg::notPermitted;

// Each total label is a right-aligned panel, sized to hold a negative two-decimal amount.
QLabel* amountLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  holdText(l, QLatin1Char('-') + amountSample(2));
  return l;
}
}  // namespace

TFormMhr::TFormMhr(Program& program)
    : Screen(program, QStringLiteral("TFormMhr"), QStringLiteral("Cari Panel"), Kind::Hub) {
  accountModel_ = new TextTableModel({QStringLiteral("Hesap Kodu"), QStringLiteral("Hesap Adı"),
                                      QStringLiteral("Dvz"), QStringLiteral("Karton")},
                                     this);
  statementModel_ = new StatementModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", accountModel_);
  DBGrid1->verticalHeader()->hide();
  // The account's name and the row's explanation take the width the codes and amounts leave.
  const QStringList account = accountSamples();
  // The sample texts size the code, name, currency and karton columns.
  fitColumns(DBGrid1, 1, {account[0], account[1], account[2], account[3]}, 8);
  DBGrid2 = readOnlyGrid(this, "DBGrid2", statementModel_);
  DBGrid2->verticalHeader()->hide();
  fitColumns(DBGrid2, 4,
             {dateSample(), amountSample(0, 7), nameSample(1), account[2], nameSample(40),
              amountSample(2), amountSample(2)},
             12);
  // Any change of current account updates the contact labels and then refreshes the statement.
  // Refresh does nothing while busy_ is set.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    showAccountDetails();
    Refresh();
  });
  connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFormMhr::showRowDetails);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TFormMhr::DBGrid1DblClick);
  connect(DBGrid2, &QTableView::doubleClicked, this, &TFormMhr::DBGrid2DblClick);

  ITarih = new DateEdit(this);
  ITarih->setObjectName(QStringLiteral("ITarih"));
  Tarih = new DateEdit(this);
  Tarih->setObjectName(QStringLiteral("Tarih"));
  for (DateEdit* e : {ITarih, Tarih}) {
    holdText(e, dateSample());
    // Caps each date edit at its minimum width so it does not stretch with the row.
    e->setMaximumWidth(e->minimumWidth());
  }
  connect(ITarih, &DateEdit::doubleClicked, this, &TFormMhr::ITarihDblClick);
  connect(Tarih, &DateEdit::doubleClicked, this, &TFormMhr::TarihDblClick);
  // A typed start date keeps the end date, and setDates rewrites both texts in the short date
  // format before the statement is read again.
  connect(ITarih, &DateEdit::dateEntered, this, [this](const QDate& typed) {
    setDates(typed, end_);
    Refresh();
  });
  connect(Tarih, &DateEdit::dateEntered, this, [this](const QDate& typed) {
    setDates(start_, typed);
    Refresh();
  });
  ValFil = new QCheckBox(QStringLiteral("Valöre Göre"), this);
  ValFil->setObjectName(QStringLiteral("ValFil"));
  // The value-date flag is part of the query, so toggling it rereads the statement.
  connect(ValFil, &QCheckBox::clicked, this, &TFormMhr::Refresh);
  CStoklu = new QCheckBox(QStringLiteral("Stoklu Dökümler"), this);
  CStoklu->setObjectName(QStringLiteral("CStoklu"));
  // Only records goods_, which the Excel export passes on. Nothing is reread.
  connect(CStoklu, &QCheckBox::clicked, this, &TFormMhr::CStokluClick);

  LabelEBorc = amountLabel(this, "LabelEBorc");
  LabelEAlacak = amountLabel(this, "LabelEAlacak");
  LabelDonBor = amountLabel(this, "LabelDonBor");
  LabelDonAl = amountLabel(this, "LabelDonAl");
  LabelBorc = amountLabel(this, "LabelBorc");
  LabelAlacak = amountLabel(this, "LabelAlacak");
  LabelBakiye = amountLabel(this, "LabelBakiye");
  auto detail = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  LabelYetkili = detail("LabelYetkili");
  LabelTelefon = detail("LabelTelefon");
  LabelHesKur = detail("LabelHesKur");
  LabelKur = detail("LabelKur");
  LabelUser = detail("LabelUser");

  auto* buttons = new QHBoxLayout;
  // Each entry holds the object name, caption, tooltip and slot of one toolbar button.
  const std::tuple<const char*, QString, QString, void (TFormMhr::*)()> list[] = {
      {"ButMak", QStringLiteral("&Makbuz"), QString(), &TFormMhr::ButMakClick},
      {"ButGir", QStringLiteral("&Alış"), QString(), &TFormMhr::ButGirClick},
      {"ButSip", QStringLiteral("&Satış"), QString(), &TFormMhr::ButSipClick},
      {"ButDevir", QStringLiteral("&Devir"), QString(), &TFormMhr::ButDevirClick},
      {"ButHesDok", QStringLiteral("Döküm"), QStringLiteral(" Hesap Dökümü "),
       &TFormMhr::ButHesDokClick},
      {"But_Excel", QStringLiteral("Excel Döküm"), QString(), &TFormMhr::But_ExcelClick},
      {"ButMiz", QStringLiteral("Mizan"), QStringLiteral(" Cari Mizan Dökümü "),
       &TFormMhr::ButMizClick},
      {"HesPlanYaz", QStringLiteral("Plan"), QStringLiteral(" Hesap Planı Dökümü "),
       &TFormMhr::HesPlanYazClick},
      {"SpeedButton4", QStringLiteral("Kopuk"), QStringLiteral(" Kopuk Makbuzlar "),
       &TFormMhr::SpeedButton4Click},
      {"But_KurF", QStringLiteral("Kur Farkı Rapor"), QString(), &TFormMhr::But_KurFClick},
      {"But_Vade", QStringLiteral("Vade Farkı Rapor"), QString(), &TFormMhr::But_VadeClick}};
  for (const auto& [name, text, hint, slot] : list) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);

  auto* contact = new QHBoxLayout;
  contact->addWidget(new QLabel(QStringLiteral("Yetkili:"), this));
  contact->addWidget(LabelYetkili, 1);
  contact->addWidget(new QLabel(QStringLiteral("Telefon:"), this));
  contact->addWidget(LabelTelefon, 1);

  auto* dates = new QHBoxLayout;
  dates->addWidget(new QLabel(QStringLiteral("Tarih"), this));
  dates->addWidget(ITarih);
  dates->addWidget(new QLabel(QStringLiteral("-"), this));
  dates->addWidget(Tarih);
  dates->addWidget(ValFil);
  dates->addWidget(CStoklu);
  dates->addStretch(1);

  auto* rowDetails = new QHBoxLayout;
  rowDetails->addWidget(new QLabel(QStringLiteral("Hesap Kuru"), this));
  rowDetails->addWidget(LabelHesKur);
  rowDetails->addWidget(new QLabel(QStringLiteral("İşlem Kuru"), this));
  rowDetails->addWidget(LabelKur);
  rowDetails->addWidget(LabelUser);
  rowDetails->addStretch(1);

  auto* totals = new QGridLayout;
  totals->addWidget(new QLabel(QStringLiteral("Borç"), this), 0, 1, Qt::AlignRight);
  totals->addWidget(new QLabel(QStringLiteral("Alacak"), this), 0, 2, Qt::AlignRight);
  totals->addWidget(new QLabel(QStringLiteral(" Tarih öncesi "), this), 1, 0);
  totals->addWidget(LabelEBorc, 1, 1);
  totals->addWidget(LabelEAlacak, 1, 2);
  totals->addWidget(new QLabel(QStringLiteral(" Dönem Toplam"), this), 2, 0);
  totals->addWidget(LabelDonBor, 2, 1);
  totals->addWidget(LabelDonAl, 2, 2);
  totals->addWidget(new QLabel(QStringLiteral("Genel Toplam"), this), 3, 0);
  totals->addWidget(LabelBorc, 3, 1);
  totals->addWidget(LabelAlacak, 3, 2);
  totals->addWidget(new QLabel(QStringLiteral("Bakiye"), this), 4, 0);
  // The balance has a single label, placed in the Alacak column.
  totals->addWidget(LabelBakiye, 4, 2);

  auto* bottom = new QHBoxLayout;
  bottom->addLayout(rowDetails, 1);
  bottom->addLayout(totals);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(DBGrid1, 2);
  layout->addLayout(contact);
  layout->addLayout(dates);
  layout->addWidget(DBGrid2, 3);
  layout->addLayout(bottom);
  fitWindow(this);

  // Saves made in other screens arrive here. Both handlers return at once while the panel is
  // closed.
  connect(&program, &Program::accountsChanged, this, &TFormMhr::accountsSaved);
  connect(&program, &Program::documentsChanged, this, &TFormMhr::documentsSaved);
}

bool TFormMhr::FormShow() {
  CStoklu->setChecked(false);
  goods_ = false;
  ValFil->setChecked(false);
  // The period defaults to the 90 days before today, through today.
  setDates(QDate::currentDate().addDays(-90), QDate::currentDate());

  // Opening the list moves to its first account without reading a statement for it: the
  // statement area shows what it showed last until the clerk moves.
  busy_ = true;
  loadAccounts();
  selectAccount(0);
  busy_ = false;
  // The rows are read again for shown_, the query last displayed, so they reflect saves made
  // meanwhile. The total labels are left as they were.
  statementModel_->setRows(shown_ ? statement::rows(dm_.connection(), *shown_)
                                  : std::vector<StatementRow>{});
  if (statementModel_->rowCount() > 0) selectRow(0);
  DBGrid1->setFocus();
  return true;
}

void TFormMhr::loadAccounts() {
  // dm_.restriction limits which accounts the panel lists. The cells follow the grid's column
  // order.
  accounts_ = statement::panelAccounts(dm_.connection(), dm_.restriction);
  std::vector<QStringList> cells;
  cells.reserve(accounts_.size());
  for (const PanelAccount& p : accounts_) {
    cells.push_back({p.account.HESAPKOD, p.account.TANIM, p.account.TIP, p.account.KARTON});
  }
  accountModel_->setRows(std::move(cells));
}

// Reloads the account list and goes back to the same account code. If that code is gone, it stays
// on the same row index, clamped to the last row: row 7 with 5 accounts left becomes row 4. With
// no accounts left, selectAccount ignores -1.
void TFormMhr::accountsSaved() {
  if (!isOpen()) return;
  const int row = currentAccount();
  const QString code = row >= 0 && row < static_cast<int>(accounts_.size())
                           ? accounts_[row].account.HESAPKOD
                           : QString();
  // The statement on screen stays as it is when its account is still in the list.
  busy_ = true;
  loadAccounts();
  int again = -1;
  for (int i = 0; i < static_cast<int>(accounts_.size()) && again < 0; ++i) {
    if (accounts_[i].account.HESAPKOD == code) again = i;
  }
  selectAccount(again >= 0 ? again : std::min(row, static_cast<int>(accounts_.size()) - 1));
  showAccountDetails();
  busy_ = false;
  // The statement is reread only when the account shown was lost. A found account keeps its
  // statement even if its row index changed.
  if (again < 0) Refresh();
}

// Keeps the statement on the same document, found by its EVRAK number. With no row selected the
// number is 0 and the first row is chosen.
void TFormMhr::documentsSaved() {
  if (!isOpen() || !shown_) return;
  const int row = currentRow();
  refreshAndFind(row >= 0 && row < static_cast<int>(rows().size()) ? rows()[row].EVRAK : 0);
}

void TFormMhr::FormClose() {
  accounts_.clear();
  accountModel_->setRows({});
  // shown_ is kept, and FormShow rereads its rows on the next opening.
  statementModel_->setRows({});
}

// Stores the range and rewrites both date texts. It does not refresh, so callers call Refresh when
// they need a new read.
void TFormMhr::setDates(const QDate& start, const QDate& end) {
  start_ = start;
  end_ = end;
  ITarih->setText(fmt::shortDate(start));
  Tarih->setText(fmt::shortDate(end));
}

int TFormMhr::currentAccount() const { return DBGrid1->currentIndex().row(); }

// Out-of-range rows are ignored. A real move emits currentRowChanged, which runs the details and
// Refresh unless busy_ is set.
void TFormMhr::selectAccount(int row) {
  if (row < 0 || row >= static_cast<int>(accounts_.size())) return;
  DBGrid1->setCurrentIndex(accountModel_->index(row, 0));
}

const std::vector<StatementRow>& TFormMhr::rows() const { return statementModel_->rows(); }

int TFormMhr::currentRow() const { return DBGrid2->currentIndex().row(); }

// A move emits currentRowChanged, which updates the row detail labels.
void TFormMhr::selectRow(int row) {
  if (row < 0 || row >= statementModel_->rowCount()) return;
  DBGrid2->setCurrentIndex(statementModel_->index(row, 0));
}

void TFormMhr::showAccountDetails() {
  const int row = currentAccount();
  const bool ok = row >= 0 && row < static_cast<int>(accounts_.size());
  LabelYetkili->setText(ok ? accounts_[row].YETKILI : QString());
  LabelTelefon->setText(ok ? accounts_[row].TELEFON : QString());
}

// With no valid statement row the three detail labels are cleared. Otherwise the rates are shown
// with four decimals.
void TFormMhr::showRowDetails() {
  const int row = currentRow();
  if (row < 0 || row >= statementModel_->rowCount()) {
    for (QLabel* l : {LabelHesKur, LabelKur, LabelUser}) l->clear();
    return;
  }
  const StatementRow& r = rows()[row];
  const QString rate = QStringLiteral("###,###,###,###,###,###,##0.0000");
  LabelHesKur->setText(fmt::pattern(r.HESKUR, rate));
  LabelKur->setText(fmt::pattern(r.KUR, rate));
  LabelUser->setText(r.USER_ID);
}

// Empty when no account row is current, which makes Refresh a no-op.
std::optional<StatementQuery> TFormMhr::query() const {
  const int row = currentAccount();
  if (row < 0 || row >= static_cast<int>(accounts_.size())) return std::nullopt;
  return StatementQuery{accounts_[row].account.HESAPKOD, start_, end_, ValFil->isChecked()};
}

// Reads the totals first, then the rows. statementLabels formats the seven labels from the
// before-range and within-range sums.
void TFormMhr::Refresh() {
  if (busy_) return;
  const auto q = query();
  if (!q) return;
  BusyCursor busy(ui_);
  const statement::SpanTotals totals = statement::totals(dm_.connection(), *q);
  before_ = totals.before;
  within_ = totals.within;
  labels_ = statementLabels(before_, within_);
  LabelEBorc->setText(labels_.EBorc);
  LabelEAlacak->setText(labels_.EAlacak);
  LabelDonBor->setText(labels_.DonBor);
  LabelDonAl->setText(labels_.DonAl);
  LabelBorc->setText(labels_.Borc);
  LabelAlacak->setText(labels_.Alacak);
  LabelBakiye->setText(labels_.Bakiye);
  statementModel_->setRows(statement::rows(dm_.connection(), *q));
  shown_ = q;
  // showRowDetails is called directly because an empty statement makes selectRow return without a
  // selection signal, and the old details must still be cleared.
  selectRow(0);
  showRowDetails();
}

// Builds what print and export use. It takes the query actually shown (or one built from the
// current settings when nothing has been shown yet) and the label texts as they appear, then reads
// the goods lines for that query.
Statement TFormMhr::currentStatement() {
  Statement s;
  const int row = currentAccount();
  if (row >= 0 && row < static_cast<int>(accounts_.size())) s.account = accounts_[row].account;
  s.query = shown_.value_or(StatementQuery{s.account.HESAPKOD, start_, end_, ValFil->isChecked()});
  s.before = before_;
  s.within = within_;
  s.labels = labels_;
  s.labels.EBorc = LabelEBorc->text();
  s.labels.EAlacak = LabelEAlacak->text();
  s.labels.DonBor = LabelDonBor->text();
  s.labels.DonAl = LabelDonAl->text();
  s.labels.Borc = LabelBorc->text();
  s.labels.Alacak = LabelAlacak->text();
  s.labels.Bakiye = LabelBakiye->text();
  s.goods = statement::goods(dm_.connection(), s.query);
  return s;
}

// Checks run in this order: a closed period refuses any posting, a missing user type right in area
// 1 shows kNotFound, and a missing right '1' in area shows kNoRight. An area of 0 skips the last
// check.
bool TFormMhr::postingAllowed(char userType, int area) {
  if (dm_.periodIsClosed()) {
    ui_.message(caption::error, msg::notPossible);
    return false;
  }
  if (!dm_.right(1, userType)) {
    ui_.message(caption::error, kNotFound);
    return false;
  }
  if (area > 0 && !dm_.right(area, '1')) {
    ui_.message(caption::warning, kNoRight);
    return false;
  }
  return true;
}

void TFormMhr::ButMakClick() {
  if (!postingAllowed('2', 5)) return;
  // When the voucher screen returns, the statement is reread so the new posting shows.
  program_.dekont->open(0);
  Refresh();
}

void TFormMhr::ButGirClick() {
  if (!postingAllowed('2', area::purchases)) return;
  program_.malAlis->open(0);
  Refresh();
}

void TFormMhr::ButSipClick() {
  if (!postingAllowed('1', area::sales)) return;
  program_.malSatis->open(0);
  Refresh();
}

void TFormMhr::ButDevirClick() {
  // The opening balance needs an account row selected. The devir screen opens for its code.
  if (!postingAllowed('3', 0)) return;
  const int row = currentAccount();
  if (row < 0 || row >= static_cast<int>(accounts_.size())) return;
  program_.devir->open(accounts_[row].account.HESAPKOD);
  Refresh();
}

void TFormMhr::ButMizClick() {
  if (!dm_.right(1, '2')) {
    ui_.message(caption::error, kNotFound);
    return;
  }
  // The trial balance runs only when its parameter dialog is accepted.
  if (program_.carParam->openModal() != QDialog::Accepted) return;
  program_.reportScreen(trialBalanceReport())->openModal();
}

void TFormMhr::HesPlanYazClick() {
  if (!dm_.right(1, '2')) {
    ui_.message(caption::error, kNotFound);
    return;
  }
  program_.cariPlanDok->openModal();
}

void TFormMhr::SpeedButton4Click() {
  if (!dm_.right(1, '3')) {
    ui_.message(caption::warning, kNoRight);
    return;
  }
  // Shown beside the panel; when it is already open it comes to the front as it is.
  program_.kopMakbuz->openModeless();
}

void TFormMhr::But_KurFClick() {
  if (!dm_.right(1, '3')) {
    ui_.message(caption::error, kNotFound);
    return;
  }
  openAnalysis(*program_.kurFPrm, exchangeDifferenceReport());
}

void TFormMhr::But_VadeClick() {
  if (!dm_.right(1, '3')) {
    ui_.message(caption::error, kNotFound);
    return;
  }
  openAnalysis(*program_.vadePrm, exchangeDueDifferenceReport());
}

// Passes the current account's code, name and currency to the parameter dialog. The report opens
// only when that dialog's open() returns true.
void TFormMhr::openAnalysis(AnalysisParameters& parameters, const ReportDefinition& report) {
  const int row = currentAccount();
  if (row < 0 || row >= static_cast<int>(accounts_.size())) return;
  const Account& a = accounts_[row].account;
  if (!parameters.open(a.HESAPKOD, a.TANIM, a.TIP)) return;
  program_.reportScreen(report)->openModal();
}

// Needs right '1' in area 1 and gives no message without it. An account picked in the search that
// this panel does not list, for instance because of dm_.restriction, moves nothing.
void TFormMhr::DBGrid1DblClick() {
  if (!dm_.right(1, '1')) return;
  const auto chosen = program_.searchAccount();
  if (!chosen) return;
  for (int i = 0; i < static_cast<int>(accounts_.size()); ++i) {
    if (accounts_[i].account.HESAPKOD == chosen->code) {
      selectAccount(i);
      return;
    }
  }
}

// Rereads, then selects the row of document number. Example: rows with EVRAK 12 and 15 and number
// 15 select row 1. A number below 1, a statement of fewer than two rows, or no match selects row
// 0.
void TFormMhr::refreshAndFind(qint64 number) {
  Refresh();
  if (rows().size() >= 2 && number >= 1) {
    for (int i = 0; i < static_cast<int>(rows().size()); ++i) {
      if (rows()[i].EVRAK == number) {
        selectRow(i);
        return;
      }
    }
  }
  selectRow(0);
}

// Opens the document behind the row according to its type T, provided the matching right is held.
// An opened document is then re-found after the statement is reread.
void TFormMhr::DBGrid2DblClick() {
  const int row = currentRow();
  if (row < 0 || row >= static_cast<int>(rows().size())) return;
  const qint64 number = rows()[row].EVRAK;
  const QString type = rows()[row].T;
  if (vouchers::isVoucherKind(type) && dm_.right(5, '1')) {
    program_.dekont->open(number);
  } else if (type == QLatin1String("D") && dm_.right(1, '3')) {
    // An opening-balance row opens the devir for the row's FIRMAKOD.
    program_.devir->open(rows()[row].FIRMAKOD);
  } else if ((type == QLatin1String("1") || type == QLatin1String("2")) &&
             dm_.right(area::purchases, '1')) {
    program_.malAlis->open(number);
  } else if ((type == QLatin1String("5") || type == QLatin1String("6")) &&
             dm_.right(area::sales, '1')) {
    program_.malSatis->open(number);
  } else {
    // Production slips and orders open nothing from the statement.
    return;
  }
  refreshAndFind(number);
}

void TFormMhr::ITarihDblClick() {
  // An empty result, meaning the picker was left without a choice, changes nothing.
  if (auto chosen = program_.pickDate(start_)) {
    setDates(*chosen, end_);
    Refresh();
  }
}

void TFormMhr::TarihDblClick() {
  if (auto chosen = program_.pickDate(end_)) {
    setDates(start_, *chosen);
    Refresh();
  }
}

void TFormMhr::CStokluClick() { goods_ = CStoklu->isChecked(); }

namespace {
// Puts the statement back on the row the clerk was on, whatever happened in between.
struct KeepRow {
  // panel must stay declared before row: row's default initializer reads panel->currentRow(), and
  // members initialize in declaration order. KeepRow{this} sets panel and records the row.
  TFormMhr* panel;
  int row = panel->currentRow();
  // The destructor runs on every return path, including a cancelled print dialog, and reselects
  // the recorded row.
  ~KeepRow() { panel->selectRow(row); }
};
}  // namespace

void TFormMhr::ButHesDokClick() {
  KeepRow keep{this};
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Cari Dokum"));
  if (!ui_.printDialog(&printer, this)) return;
  printListingOn(printer, [this](ListingTarget target) {
    // The print uses the statement on screen and its rows. goods_ is not passed here.
    statement::print(target, currentStatement(), rowsOf(rows()));
  });
}

void TFormMhr::But_ExcelClick() {
  KeepRow keep{this};
  // The export's HTML includes goods lines only when the Stoklu Dökümler box was checked.
  const QString name = saveReportFile(
      ui_, dm_, this, QStringLiteral("Cari Hesap Dökümü"), statementReport(),
      [this] { return statement::html(currentStatement(), rowsOf(rows()), goods_); });
  // An empty name leaves lastFile_ as it was.
  if (!name.isEmpty()) lastFile_ = name;
}

}  // namespace tolvek
