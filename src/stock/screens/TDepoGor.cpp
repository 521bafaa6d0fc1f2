/*
 * Shows, modally, the stock on hand of every product in one group with its total, and writes it to
 * a report file. open puts the group into the read-only GrKodu field before openModal, and
 * FormShow reads rows_ for that text, so the group must be set before the screen shows. rows_ then
 * feeds the grid model, the total in CToplam and the report, so all three describe the same read;
 * FormClose empties rows_ and the grid together.
 */
#include "stock/screens/TDepoGor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "reports/ReportModel.h"
#include "reports/screens/SaveReportFile.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Thousands grouping with three decimals, used for the total shown in CToplam.
const QString kTotalShown = QStringLiteral("###,###,###,##0.000");
}

TDepoGor::TDepoGor(Program& program)
    : Screen(program, QStringLiteral("TDepoGor"), QStringLiteral("Depo Mevcut")) {
  GrKodu = new QLineEdit(this);
  GrKodu->setObjectName(QStringLiteral("GrKodu"));
  GrKodu->setReadOnly(true);
  holdChars(GrKodu, schema::width(QStringLiteral("tlvkd"), QStringLiteral("GrupKodu")));
  CToplam = new QLineEdit(this);
  CToplam->setObjectName(QStringLiteral("CToplam"));
  CToplam->setReadOnly(true);
  CToplam->setAlignment(Qt::AlignRight);
  holdText(CToplam, amountSample(3));
  model_ = new ReportModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  // One sample text per column sets the starting widths: the product code, then three amounts.
  fitColumns(DBGrid1, -1,
             {nameSample(schema::width(QStringLiteral("tlvkd"), QStringLiteral("UrunKodu"))),
              amountSample(3), amountSample(0), amountSample(3)});
  But_Excel = namedButton(this, "But_Excel", QStringLiteral("Excel"));
  ButIptal = namedButton(this, "ButIptal", QStringLiteral("Kapat"), QStringLiteral(" Vazgeç "));
  connect(But_Excel, &QPushButton::clicked, this, &TDepoGor::But_ExcelClick);
  // Closing is a plain reject of the dialog.
  connect(ButIptal, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Grup Kodu"), this));
  top->addWidget(GrKodu);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(But_Excel);
  bottom->addStretch(1);
  bottom->addWidget(new QLabel(QStringLiteral("Toplam"), this));
  bottom->addWidget(CToplam);
  bottom->addWidget(ButIptal);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(bottom);
  fitWindow(this);
}

int TDepoGor::open(const QString& group) {
  GrKodu->setText(group);
  return openModal();
}

bool TDepoGor::FormShow() {
  BusyCursor busy(ui_);
  // rows_ is kept after the read so the report later writes exactly the rows shown.
  rows_ = depot::stockView(dm_.connection(), GrKodu->text());
  model_->setTable(depot::stockViewTable(rows_));
  CToplam->setText(fmt::pattern(depot::totalOnHand(rows_), kTotalShown));
  return true;
}

void TDepoGor::FormClose() {
  // The empty rows and the empty table reset together, so neither the grid nor a later report
  // keeps the previous group.
  rows_.clear();
  model_->setTable(depot::stockViewTable(rows_));
}

void TDepoGor::But_ExcelClick() {
  const ReportDefinition& report = depotStockReport();
  // The callback reads GrKodu and rows_ when saveReportFile calls it, not at the click.
  saveReportFile(ui_, dm_, this, windowTitle(), report, [this, &report] {
    return reportHtml(report, depot::stockViewOutput(GrKodu->text(), rows_));
  });
}

}  // namespace tolvek
