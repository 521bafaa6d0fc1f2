// The production report: per stock group, what production brought in and took out up to a date,
// and what is left valued at the running cost of what was produced, with the grand total.
#pragma once

#include <QDate>
#include <QString>

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace production {

// The rows of the groups from `firstCode` to `lastCode` (both included) over the slip rows dated
// up to `lastDate`, then the "Genel Toplam" row. Throws DbError when the query cannot run.
ReportOutput reportOutput(Connection& connection, const QString& firstCode, const QString& lastCode,
                          const QDate& lastDate);
// The group code of a report row; empty for the total row.
QString reportGroup(const ReportOutput& output, int row);

}  // namespace production

const ReportDefinition& productionReport();

}  // namespace tolvek
