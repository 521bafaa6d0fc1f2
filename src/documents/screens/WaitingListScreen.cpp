/*
 * Shows one waiting-list report. Each showing recomputes the report definition against the data
 * module, attaches the result to the grid, the count field and the label, then selects the first
 * row. Closing attaches an empty output, so no rows are held while the screen is hidden. The
 * window is sized once, at the first showing that yields columns. The Excel button saves a file
 * through the report-file dialog, built from the same output the grid shows.
 */
#include "documents/screens/WaitingListScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "reports/ReportModel.h"
#include "reports/screens/ReportGrid.h"
#include "reports/screens/SaveReportFile.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

WaitingListScreen::WaitingListScreen(Program& program, const ReportDefinition& report)
    : Screen(program, report.screen, report.caption), report_(report) {
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Ed_Adet = new QLineEdit(this);
  Ed_Adet->setObjectName(QStringLiteral("Ed_Adet"));
  Ed_Adet->setReadOnly(true);
  holdText(Ed_Adet, QStringLiteral("Kayıt Adedi : 999999"));
  // With its maximum set to its minimum, the count field can't grow; Label1's stretch of 1 takes
  // the spare width of the top row.
  Ed_Adet->setMaximumWidth(Ed_Adet->minimumWidth());
  model_ = new ReportModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  But_Excel = namedButton(this, "But_Excel", QStringLiteral("Excel"));
  connect(But_Excel, &QPushButton::clicked, this, &WaitingListScreen::But_ExcelClick);

  auto* top = new QHBoxLayout;
  top->addWidget(Label1, 1);
  top->addWidget(Ed_Adet);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(But_Excel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
}

bool WaitingListScreen::FormShow() {
  ReportOutput computed;
  // A query that fails goes to the general error report; the list opens empty.
  const bool ok = reportErrors(ui_, [&] {
    BusyCursor busy(ui_);
    computed = report_.compute(dm_);
  });
  // Whatever computed holds after a failure is replaced by an empty output, so the grid, the count
  // and the label all show an empty list.
  if (!ok) computed = ReportOutput{};
  attach(std::move(computed));
  // Fitted only once, and only after a result with columns, so an empty first showing can't fix
  // the window at an empty grid's size; later showings leave the size alone.
  if (!sized_ && model_->columnCount() > 0) {
    fitWindow(this);
    sized_ = true;
  }
  return true;
}

void WaitingListScreen::FormClose() { attach(ReportOutput{}); }

void WaitingListScreen::attach(ReportOutput output) {
  // Kept because the Excel export builds its HTML from output_, not from the grid.
  output_ = std::move(output);
  Ed_Adet->setText(QStringLiteral("Kayıt Adedi : %1").arg(output_.table.rowCount()));
  Label1->setText(output_.label1);
  model_->setTable(output_.table);
  fitReportGrid(DBGrid1, *model_);
  selectFirstRow();
}

// This is -1 when no row is current, as with an empty list.
int WaitingListScreen::currentRow() const { return DBGrid1->currentIndex().row(); }

void WaitingListScreen::selectFirstRow() {
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
}

void WaitingListScreen::But_ExcelClick() {
  const QString name = saveReportFile(ui_, dm_, this, windowTitle(), report_,
                                      [this] { return reportHtml(report_, output_); });
  // An empty name means nothing was saved; after a save the selection goes back to the first row.
  if (!name.isEmpty()) selectFirstRow();
}

}  // namespace tolvek
