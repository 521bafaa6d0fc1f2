/*
 * Builds an integrity list screen: a read-only grid over a ReportModel and an OK button that
 * accepts the dialog. Each FormShow reads the list's rows through integrity::read and attaches
 * them, and FormClose attaches an empty output with the same columns, so no rows outlive a
 * showing.
 */
#include "stock/screens/IntegrityListScreen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "reports/ReportModel.h"
#include "reports/screens/ReportGrid.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

IntegrityListScreen::IntegrityListScreen(Program& program, const QString& systemName,
                                         const QString& caption, integrity::List list)
    : Screen(program, systemName, caption), list_(list) {
  model_ = new ReportModel(this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  BitBtn1 = namedButton(this, "BitBtn1", QStringLiteral("Tamam"));
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  // The empty output carries the list's columns, so the grid has its headings before the first
  // showing.
  attach(ReportOutput{integrity::columns(list_), {}, {}, {}, {}});
}

bool IntegrityListScreen::FormShow() {
  // Starts empty, so a failed read leaves headings and no rows.
  ReportOutput computed{integrity::columns(list_), {}, {}, {}, {}};
  // A query that fails goes to the general error report; the list opens empty.
  reportErrors(ui_, [&] {
    BusyCursor busy(ui_);
    computed = integrity::read(dm_.connection(), list_);
  });
  attach(std::move(computed));
  // The window is fitted only at the first showing; later showings keep whatever size it has then.
  if (!sized_) {
    fitWindow(this);
    sized_ = true;
  }
  return true;
}

void IntegrityListScreen::FormClose() { attach(ReportOutput{integrity::columns(list_), {}, {}, {}, {}}); }

void IntegrityListScreen::attach(ReportOutput output) {
  output_ = std::move(output);
  model_->setTable(output_.table);
  fitReportGrid(DBGrid1, *model_);
  // The first row is made current when there is one.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
}

}  // namespace tolvek
