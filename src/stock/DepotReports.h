// The two depot reports: the depot inventory (pieces and group units per product, up to a date)
// and the depot movements (each product's rows in a period between what it brought forward and
// its total). Each is one ordered pass over the depot rows of a range of group codes.
#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QString>

#include "data/Connection.h"
#include "reports/Report.h"

namespace tolvek {

namespace stock {

// The depot rows of the groups from `firstCode` to `lastCode` dated up to `lastDate`, by group,
// product and history (date, number, line): the inventory's with their product card (products
// without one stay out), the movements' with the unit quantity and the document's account and
// type (0 and empty without them). The statements are given for the benchmarks' bare reads.
QString depotInventorySql();
QString depotMovementsSql();
Params depotReportParams(const QString& firstCode, const QString& lastCode, const QDate& lastDate);
// Opened forward-only before the first row. Throw DbError.
QSqlQuery depotInventoryRows(Connection& connection, const QString& firstCode,
                             const QString& lastCode, const QDate& lastDate);
QSqlQuery depotMovementRows(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& lastDate);

// The reports' rows. A read that fails before the last row throws DbError: no rows at all rather
// than a partial list that looks complete.
ReportOutput depotInventory(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate, const QDate& lastDate);
ReportOutput depotMovements(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate, const QDate& lastDate);

}  // namespace stock

const ReportDefinition& depotInventoryReport();
const ReportDefinition& depotMovementsReport();

}  // namespace tolvek
