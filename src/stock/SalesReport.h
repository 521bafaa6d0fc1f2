// The sales report: per group of a code range, the quantity sold in a period, its cost at the
// running average cost, the sales amount and the margin, with the totals.
#pragma once

#include <QDate>
#include <QString>

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace stock {

// The groups that sold more than 0.0009 in the period, then the totals row. Throws DbError,
// also when the read fails on the way.
ReportOutput salesReport(Connection& connection, const QString& firstCode, const QString& lastCode,
                         const QDate& firstDate, const QDate& lastDate);
// The group code of a row; empty for the totals row and beyond the rows.
QString salesGroup(const ReportOutput& output, int row);

}  // namespace stock

const ReportDefinition& salesReportDefinition();

}  // namespace tolvek
