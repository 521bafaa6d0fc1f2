/*
 * Shows the daily rate table. A list of every date with rates sits on the left, and a read-only
 * grid shows the six rates of each currency on the chosen date. The screen opens only with rate
 * right 9, then fills the list and shows the latest date. The filling_ flag stops row changes made
 * by fillDates and selectDate from reloading the grid. After the entry screen closes, the list is
 * rebuilt and the latest date is shown again.
 */
#include "rates/screens/TKurAna.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "rates/Rates.h"
#include "rates/screens/TKurGiris.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
const QString& kNoRight = msg::notPermitted;
const QString kRatePattern = QStringLiteral("###,###,###,##0.0000");
}  // namespace

TKurAna::TKurAna(Program& program)
    : Screen(program, QStringLiteral("TKurAna"), QStringLiteral("Döviz Kurları"), Kind::Hub) {
  TarBox = new QListWidget(this);
  TarBox->setObjectName(QStringLiteral("TarBox"));
  holdText(TarBox, dateSample());
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setReadOnly(true);
  holdText(Edit1, dateSample());
  // The date box and the list above each other, one width.
  const int dates = std::max(TarBox->minimumWidth(), Edit1->minimumWidth());
  TarBox->setFixedWidth(dates);
  Edit1->setFixedWidth(dates);
  model_ = new TextTableModel(
      {QStringLiteral("Döviz"), QStringLiteral("Merkez Alış"), QStringLiteral("Merkez Satış"),
       QStringLiteral("Serbest Alış"), QStringLiteral("Serbest Satış"),
       QStringLiteral("Banka Alış"), QStringLiteral("Banka Satış")},
      this);
  model_->setRightAligned({1, 2, 3, 4, 5, 6});
  DovizTablosu = readOnlyGrid(this, "DovizTablosu", model_);
  // Six rates side by side with no name among them: each column as wide as its rate, and the
  // window as wide as all of them.
  const QString rate = amountSample(4, 6);
  fitColumns(DovizTablosu, -1, {nameSample(3), rate, rate, rate, rate, rate, rate}, 12);
  auto* entry =
      namedButton(this, "GirisButton", QStringLiteral("Kur Girişi"), QStringLiteral("Bilgi Giris"));
  auto* remove = namedButton(this, "ButSil", QStringLiteral("Günü Sil"),
                             QStringLiteral(" Günlük Kurları Sil ! "));
  auto* close = namedButton(this, "ButSon", QStringLiteral("Kapat"));
  StatusLine = new QStatusBar(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setSizeGripEnabled(false);
  connect(TarBox, &QListWidget::itemDoubleClicked, this, &TKurAna::TarBoxDblClick);
  // The grid shows the day the list is on, however the clerk moved there.
  connect(TarBox, &QListWidget::currentRowChanged, this, [this] {
    // Without this guard, clearing or selecting rows from code would reload the grid once per
    // change.
    if (!filling_) TarBoxDblClick();
  });
  connect(entry, &QPushButton::clicked, this, &TKurAna::GirisButtonClick);
  connect(remove, &QPushButton::clicked, this, &TKurAna::ButSilClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* left = new QVBoxLayout;
  left->addWidget(Edit1);
  left->addWidget(TarBox, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(entry);
  buttons->addWidget(remove);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* right = new QVBoxLayout;
  right->addWidget(DovizTablosu, 1);
  right->addLayout(buttons);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(StatusLine);
  fitWindow(this);
}

bool TKurAna::FormShow() {
  // A rights string without a ninth position counts as no rate right at all.
  if (dm_.rights.size() < 9 || !dm_.right(9, '1')) return false;
  fillDates();
  showLatest();
  return true;
}

// Emptying the grid on close means the next opening never briefly shows old rates.
void TKurAna::FormClose() { model_->setRows({}); }

void TKurAna::fillDates() {
  filling_ = true;
  TarBox->clear();
  for (const QDate& d : rates::dates(dm_.connection())) {
    auto* item = new QListWidgetItem(fmt::shortDate(d), TarBox);
    // The date is kept in the item, so lookups compare dates rather than formatted text.
    item->setData(Qt::UserRole, d);
  }
  filling_ = false;
}

void TKurAna::showLatest() {
  // With no dates at all, today is shown: the grid is empty and no list row is selected.
  const QDate latest = TarBox->count() > 0
                           ? TarBox->item(TarBox->count() - 1)->data(Qt::UserRole).toDate()
                           : QDate::currentDate();
  Edit1->setText(fmt::shortDate(latest));
  showRates(latest);
}

bool TKurAna::showRates(const QDate& date) {
  const std::vector<RateRow> rows = rates::ofDate(dm_.connection(), date);
  std::vector<QStringList> cells;
  for (const RateRow& r : rows) {
    cells.push_back(
        {r.Doviz, fmt::pattern(r.MerkezAl, kRatePattern), fmt::pattern(r.MerkezSat, kRatePattern),
         fmt::pattern(r.SerbestAl, kRatePattern), fmt::pattern(r.SerbestSat, kRatePattern),
         fmt::pattern(r.BankaAl, kRatePattern), fmt::pattern(r.BankaSat, kRatePattern)});
  }
  model_->setRows(std::move(cells));
  // Edit1 takes the rows' own date only when the date has rates. Otherwise it keeps its earlier
  // text.
  if (!rows.empty()) Edit1->setText(fmt::shortDate(rows.front().Tarih));
  selectDate(date);
  // The status line counts the currencies on the shown date.
  StatusLine->showMessage(QStringLiteral("%1 döviz").arg(rows.size()));
  return !rows.empty();
}

void TKurAna::selectDate(const QDate& date) {
  filling_ = true;
  // Clearing the selection first means a date not in the list leaves no row selected.
  TarBox->setCurrentRow(-1);
  for (int i = 0; i < TarBox->count(); ++i) {
    if (TarBox->item(i)->data(Qt::UserRole).toDate() == date) {
      TarBox->setCurrentRow(i);
      TarBox->scrollToItem(TarBox->item(i));
      break;
    }
  }
  filling_ = false;
}

void TKurAna::TarBoxDblClick() {
  QListWidgetItem* item = TarBox->currentItem();
  if (!item) return;
  showRates(item->data(Qt::UserRole).toDate());
}

void TKurAna::GirisButtonClick() {
  // Entry is refused while the period is closed or when right(9, '2') is false.
  if (dm_.periodIsClosed() || !dm_.right(9, '2')) {
    ui_.message(caption::warning, kNoRight);
    return;
  }
  // The list is rebuilt after the modal entry closes because a new date may have been entered. The
  // grid then moves to the latest date, not the one it was showing.
  program_.kurGiris->openModal();
  fillDates();
  showLatest();
}

void TKurAna::ButSilClick() {
  if (!dm_.right(9, '3')) ui_.message(caption::warning, kNoRight);
  // The rates of a day are not deleted from here; the button only tells who may not.
}

}  // namespace tolvek
