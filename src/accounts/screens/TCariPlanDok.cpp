/*
 * Lists the account chart between two account codes in a grid and prints the same listing. load
 * fetches chartOutput for the bounds typed in Edit1 and Edit2, keeps it in output_, and hands its
 * table to model_, which DBGrid1 shows read-only. ButYazClick prints output_ as last loaded, not
 * the codes now in the edits, so the paper matches what is on screen until Yenile is pressed
 * again.
 */
#include "accounts/screens/TCariPlanDok.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/ChartReport.h"
#include "accounts/screens/AccountPicker.h"
#include "app/TDM.h"
#include "reports/ReportModel.h"
#include "reports/screens/PrintListing.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TCariPlanDok::TCariPlanDok(Program& program)
    : Screen(program, QStringLiteral("TCariPlanDok"), QStringLiteral("Cari Hesap Planı Dökümü ")) {
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Both bound edits take at most 12 characters.
  Edit1->setMaxLength(12);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setMaxLength(12);
  for (QLineEdit* e : {Edit1, Edit2}) holdChars(e);
  auto* refresh = namedButton(this, "ButYenile", QStringLiteral("Yenile"));
  model_ = new ReportModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  // The chart's columns: code, name, currency, karton.
  fitColumns(DBGrid1, 1, accountSamples(), 16);
  auto* print = namedButton(this, "ButYaz", QStringLiteral("Yazdır"));
  auto* close = namedButton(this, "ButSon", QStringLiteral("Vazgeç"));
  connect(refresh, &QPushButton::clicked, this, &TCariPlanDok::ButYenileClick);
  connect(print, &QPushButton::clicked, this, &TCariPlanDok::ButYazClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(QStringLiteral("İlk Hesap"), this));
  range->addWidget(Edit1);
  range->addWidget(new QLabel(QStringLiteral("Son Hesap"), this));
  range->addWidget(Edit2);
  range->addWidget(refresh);
  range->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(print);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(range);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  fitWindow(this);
}

void TCariPlanDok::load(const QString& first, const QString& last) {
  // busy keeps the busy cursor up for the whole query and is released when load returns.
  BusyCursor busy(ui_);
  output_ = chartOutput(dm_.connection(), first, last);
  model_->setTable(output_.table);
  // Puts the grid's cursor on the first row when there is one.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
  Edit1->setFocus();
}

bool TCariPlanDok::FormShow() {
  Edit1->clear();
  Edit2->clear();
  // Each show starts with both bounds empty and loads chartOutput for them.
  load({}, {});
  return true;
}

void TCariPlanDok::FormClose() {
  // Drops the fetched listing and empties the grid.
  output_ = ReportOutput{};
  model_->setTable(ReportTable());
}

void TCariPlanDok::ButYenileClick() { load(Edit1->text(), Edit2->text()); }

void TCariPlanDok::ButYazClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(chartReport().listing.jobTitle);
  // Returns without printing when the print dialog is not accepted.
  if (!ui_.printDialog(&printer, this)) return;
  // printListingOn calls the lambda with a target to draw on, and the lambda prints the stored
  // output_ with the chart report's layout.
  printListingOn(printer,
                 [this](ListingTarget target) { printReport(target, chartReport(), output_); });
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
}

}  // namespace tolvek
