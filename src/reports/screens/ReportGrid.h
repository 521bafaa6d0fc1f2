// The column widths of a report's grid, from what its columns can hold.
#pragma once

class QTableView;

namespace tolvek {

class ReportModel;

// Each grid column as wide as its widest text (a name of its width, the largest amount of its
// pattern, a date); the widest text column takes the spare width.
void fitReportGrid(QTableView* grid, const ReportModel& model);

}  // namespace tolvek
