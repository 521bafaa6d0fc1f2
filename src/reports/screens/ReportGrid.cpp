#include "reports/screens/ReportGrid.h"

#include <QTableView>
#include <algorithm>

#include "reports/ReportModel.h"
#include "ui/Fit.h"

namespace tolvek {

namespace {
// The widest text a column of the grid shows: a name of its width, the largest amount of its
// pattern (at most twelve digits before the decimals), or a date.
QString widestOf(const ReportColumn& c) {
  switch (c.type) {
    case ReportColumn::Type::Text:
      return nameSample(std::clamp(c.width, 1, 40));
    case ReportColumn::Type::Date:
      return dateSample();
    case ReportColumn::Type::Float:
      break;
  }
  // The general form: as many digits as a count of pieces with three decimals needs.
  if (c.general) return amountSample(3, 9);
  const QString& p = c.displayFormat;
  const int point = p.indexOf(QLatin1Char('.'));
  const QString whole = point < 0 ? p : p.left(point);
  const int digits =
      static_cast<int>(whole.count(QLatin1Char('#')) + whole.count(QLatin1Char('0')));
  return amountSample(point < 0 ? 0 : static_cast<int>(p.size()) - point - 1,
                      std::clamp(digits, 1, 12));
}
}  // namespace

void fitReportGrid(QTableView* grid, const ReportModel& model) {
  // The widest text column is the name or the explanation: it takes the spare width.
  QStringList widest;
  int stretch = -1;
  int stretchWidth = 0;
  for (int g = 0; g < model.columnCount(); ++g) {
    const ReportColumn& c = model.table().column(model.tableColumn(g));
    widest << widestOf(c);
    if (c.type == ReportColumn::Type::Text && c.width > stretchWidth) {
      stretch = g;
      stretchWidth = c.width;
    }
  }
  fitColumns(grid, stretch, widest, 20);
}

}  // namespace tolvek
