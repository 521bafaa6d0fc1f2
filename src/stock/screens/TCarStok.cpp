/*
 * Lists the stock movement lines of one account picked through the program's account search, and
 * writes them to a report file. The constructor builds the code and name fields, the search and
 * export buttons, and a read-only grid over a ReportModel. attach is the one place in this file
 * that stores a ReportOutput in output_ and hands its table to the model, so the grid shows what
 * output_ holds. Showing and closing the screen both attach an output that has only the columns,
 * so the grid stays blank until FrKodDblClick reads an account.
 */
#include "stock/screens/TCarStok.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "data/Schema.h"
#include "reports/ReportModel.h"
#include "reports/screens/ReportGrid.h"
#include "reports/screens/SaveReportFile.h"
#include "stock/AccountStock.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Shown when saveReportFile throws a Failure; the failure's own text goes with it as the detail.
const QString kNotWritten = QStringLiteral("Rapor dosyası yazılamadı");
}  // namespace

TCarStok::TCarStok(Program& program)
    : Screen(program, accountStockReport().screen, accountStockReport().caption) {
  Label1 = new QLabel(QStringLiteral("Müşteri veya Satıcı Bazında Stok Hareketleri"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  FrKod = new ClickEdit(this);
  FrKod->setObjectName(QStringLiteral("FrKod"));
  // The code field is sized for as many wide 'W' characters as the HESAPKOD column of tlvkh
  // allows; the next line pins its maximum width to the minimum this leaves, so the field never
  // widens.
  holdText(FrKod, QString(schema::width(QStringLiteral("tlvkh"), QStringLiteral("HESAPKOD")),
                          QLatin1Char('W')));
  FrKod->setMaximumWidth(FrKod->minimumWidth());
  FrAd = new ClickEdit(this);
  FrAd->setObjectName(QStringLiteral("FrAd"));
  holdText(FrAd, nameSample(schema::width(QStringLiteral("tlvkh"), QStringLiteral("TANIM"))));
  SpeedButton2 =
      namedButton(this, "SpeedButton2", QStringLiteral("..."), QStringLiteral(" Stok Envanter "));
  But_Excel = namedButton(this, "But_Excel", QStringLiteral("Excel"));
  model_ = new ReportModel(this);
  DBGrid2 = readOnlyGrid(this, "DBGrid2", model_);
  // Double-clicking either field and pressing SpeedButton2 all run the same account search.
  connect(FrKod, &ClickEdit::doubleClicked, this, &TCarStok::FrKodDblClick);
  connect(FrAd, &ClickEdit::doubleClicked, this, &TCarStok::FrKodDblClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &TCarStok::FrKodDblClick);
  connect(But_Excel, &QPushButton::clicked, this, &TCarStok::But_ExcelClick);

  auto* account = new QHBoxLayout;
  account->addWidget(FrKod);
  // Stretch factor 1 gives the name field all spare width in the row.
  account->addWidget(FrAd, 1);
  account->addWidget(SpeedButton2);
  account->addWidget(But_Excel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(account);
  layout->addWidget(DBGrid2, 1);
  // An output with columns but no rows, so the grid shows its headers before any account is
  // chosen.
  attach(ReportOutput{accountstock::columns(), {}, {}, {}, {}});
}

bool TCarStok::FormShow() {
  // The account chosen last time is not remembered: nothing lists until one is chosen.
  FrKod->clear();
  FrAd->clear();
  // Resets output_ as well, so But_ExcelClick finds no lines left over from an earlier account.
  attach(ReportOutput{accountstock::columns(), {}, {}, {}, {}});
  // The window is fitted only on the first show; later shows keep whatever size it has by then.
  if (!sized_) {
    fitWindow(this);
    sized_ = true;
  }
  return true;
}

// Drops the lines on close so the screen holds nothing between uses.
void TCarStok::FormClose() { attach(ReportOutput{accountstock::columns(), {}, {}, {}, {}}); }

void TCarStok::FrKodDblClick() {
  const auto choice = program_.searchAccount();
  // A cancelled search leaves the fields and the listed lines as they were.
  if (!choice) return;
  FrKod->setText(choice->code);
  FrAd->setText(choice->name);
  // The busy cursor lasts for the scope of the read below.
  BusyCursor busy(ui_);
  // Reads by the code now in FrKod; the second argument joins code and name with " - ", e.g. code
  // "A1" and name "Depot" give "A1 - Depot".
  attach(accountstock::read(dm_.connection(), FrKod->text(),
                            FrKod->text() + QStringLiteral(" - ") + FrAd->text()));
}

void TCarStok::attach(ReportOutput output) {
  output_ = std::move(output);
  model_->setTable(output_.table);
  fitReportGrid(DBGrid2, *model_);
  // Selects the first cell only when there are rows; on an empty model index(0, 0) would be
  // invalid.
  if (model_->rowCount() > 0) DBGrid2->setCurrentIndex(model_->index(0, 0));
}

void TCarStok::But_ExcelClick() {
  // Without an account or without lines there is nothing to write.
  if (FrKod->text().isEmpty() || output_.table.rowCount() == 0) return;
  try {
    // The HTML is built by the callback from output_ at the moment saveReportFile calls it.
    saveReportFile(ui_, dm_, this, windowTitle(), accountStockReport(),
                   [this] { return reportHtml(accountStockReport(), output_); });
  } catch (const Failure& e) {
    // The file is not handed to the desktop: what it holds is no report.
    ui_.message(caption::error, kNotWritten, Buttons::Ok, e.text());
  }
}

}  // namespace tolvek
