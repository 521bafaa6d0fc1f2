/*
 * A report screen that any ReportDefinition drives. The constructor builds the label, the search
 * box, a grid over a ReportModel, the three common buttons and any summary label lines, and shows
 * or hides parts by the definition's flags. FormShow runs report_.compute(dm_) under the general
 * error report, and attach pushes the result into the label, the summary values and the model.
 * FormClose attaches an empty output. Search, double-click, printing and the file export all work
 * from the held output_.
 */
#include "reports/screens/TReportForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "data/Errors.h"
#include "reports/ReportModel.h"
#include "reports/screens/PrintListing.h"
#include "reports/screens/ReportGrid.h"
#include "reports/screens/SaveReportFile.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TReportForm::TReportForm(Program& program, const ReportDefinition& report)
    : Screen(program, report.screen, report.caption), report_(report) {
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new CodeEdit(CodeEdit::Rule::Capitals, this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // The search box takes a code.
  holdChars(Edit1, 12);
  // Holds the search box at its minimum width, so the label beside it takes all of the stretch.
  Edit1->setMaximumWidth(Edit1->minimumWidth());
  model_ = new ReportModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  ButYaz = namedButton(this, "ButYaz", QStringLiteral("Yazdır"));
  But_Excel = namedButton(this, "But_Excel", QStringLiteral("Excel Döküm"));
  BitBtn1 = namedButton(this, "BitBtn1", QStringLiteral("&Kapat"));
  ButYaz->setVisible(report.printable);
  But_Excel->setVisible(report.hasFile);
  But_Excel->setObjectName(report.fileButton);
  Edit1->setVisible(report.searchable);
  connect(Edit1, &QLineEdit::textChanged, this, &TReportForm::Edit1Change);
  connect(ButYaz, &QPushButton::clicked, this, &TReportForm::ButYazClick);
  connect(But_Excel, &QPushButton::clicked, this, &TReportForm::But_ExcelClick);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TReportForm::DBGrid1DblClick);

  auto* top = new QHBoxLayout;
  top->addWidget(Label1, 1);
  top->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  // Kept so that addButton can place a derived screen's own buttons before the three common ones.
  buttons_ = buttons;
  buttons->addStretch(1);
  buttons->addWidget(ButYaz);
  buttons->addWidget(But_Excel);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(DBGrid1, 1);
  // Each inner list is one grid row, filled left to right. A label with text is a fixed caption. A
  // label without text is a right-aligned value slot that attach fills by its object name. On a
  // duplicate name, emplace keeps the first label.
  if (!report.summary.empty()) {
    auto* lines = new QGridLayout;
    for (int line = 0; line < static_cast<int>(report.summary.size()); ++line) {
      int at = 0;
      for (const SummaryLabel& s : report.summary[line]) {
        auto* l = new QLabel(s.text, this);
        l->setObjectName(s.name);
        if (s.text.isEmpty()) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lines->addWidget(l, line, at++);
        summary_.emplace(s.name, l);
      }
    }
    layout->addLayout(lines);
  }
  layout->addLayout(buttons);
}

bool TReportForm::FormShow() {
  // Signals are blocked so that clearing the box does not run a search.
  Edit1->blockSignals(true);
  Edit1->clear();
  Edit1->blockSignals(false);
  ReportOutput computed;
  // A query that fails goes to the general error report; the screen opens empty.
  const bool ok = reportErrors(ui_, [&] {
    BusyCursor busy(ui_);
    computed = report_.compute(dm_);
  });
  // After a failed compute the screen shows an empty output, whatever compute had left in
  // computed.
  if (!ok) computed = ReportOutput{};
  attach(std::move(computed));
  // Notices are shown only after the rows are in place.
  for (const QString& notice : output_.notices) ui_.message(caption::error, notice);
  // The size is set once, and only when the model has columns. A first showing that came back
  // empty leaves the sizing to a later showing.
  if (!sized_ && model_->columnCount() > 0) {
    fitWindow(this);
    sized_ = true;
  }
  return true;
}

// Closing drops the rows and blanks the label and the summary values; the next showing computes
// them again.
void TReportForm::FormClose() { attach(ReportOutput{}); }

void TReportForm::attach(ReportOutput output) {
  output_ = std::move(output);
  Label1->setText(output_.label1);
  for (const auto& line : report_.summary) {
    for (const SummaryLabel& s : line) {
      // Fixed captions are skipped. A value slot that the output does not name is cleared, so no
      // figure from an earlier run stays on the screen.
      if (!s.text.isEmpty()) continue;
      const auto it = output_.labels.find(s.name);
      summary_.at(s.name)->setText(it == output_.labels.end() ? QString() : it->second);
    }
  }
  model_->setTable(output_.table);
  fitReportGrid(DBGrid1, *model_);
  selectRow(0);
}

QLabel* TReportForm::summaryLabel(const QString& name) const {
  const auto it = summary_.find(name);
  return it == summary_.end() ? nullptr : it->second;
}

void TReportForm::addButton(QWidget* button) {
  // The three common buttons are always last. With the stretch and those three buttons, count() is
  // 4, so the first added button goes in at 1, just after the stretch; the next goes in at 2,
  // after it.
  buttons_->insertWidget(buttons_->count() - 3, button);
}

int TReportForm::currentRow() const { return DBGrid1->currentIndex().row(); }

void TReportForm::selectRow(int row) {
  // Any row outside the table is ignored, including row 0 of an empty table.
  if (row < 0 || row >= model_->rowCount()) return;
  DBGrid1->setCurrentIndex(model_->index(row, 0));
}

void TReportForm::Edit1Change(const QString& text) {
  // Emptying the box leaves the current row where it is.
  if (text.isEmpty()) return;
  BusyCursor busy(ui_);
  // The table's own search picks the row; a result outside the rows selects nothing.
  selectRow(output_.table.searchAtLeast(text));
}

void TReportForm::setRowAction(std::function<void(int row)> action) {
  rowAction_ = std::move(action);
}

void TReportForm::DBGrid1DblClick() {
  const int row = currentRow();
  // The row is checked against output_.table, and nothing happens until setRowAction has given an
  // action.
  if (rowAction_ && row >= 0 && row < output_.table.rowCount()) rowAction_(row);
}

void TReportForm::ButYazClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(report_.listing.jobTitle);
  // Cancelling the dialog prints nothing and leaves the selection as it is.
  if (!ui_.printDialog(&printer, this)) return;
  printListingOn(printer, [this](ListingTarget target) { printReport(target, report_, output_); });
  selectRow(0);
}

void TReportForm::But_ExcelClick() {
  const QString name = saveReportFile(ui_, dm_, this, windowTitle(), report_,
                                      [this] { return reportHtml(report_, output_); });
  // The first row is selected again only when a file name came back.
  if (!name.isEmpty()) selectRow(0);
}

}  // namespace tolvek
