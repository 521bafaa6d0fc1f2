// The accounting stock inventory: the groups of a code range valued at the end of a period,
// rolled up by their accounting code, with the grand total.
#pragma once

#include <QDate>
#include <QString>

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace stock {

// One row per accounting code in code order, then the totals row. Groups without an accounting
// code, and groups whose closing quantity is exactly 0, count nowhere. Throws DbError, also when
// the read fails on the way.
ReportOutput accountingInventory(Connection& connection, const QString& firstCode,
                                 const QString& lastCode, const QDate& firstDate,
                                 const QDate& lastDate);

}  // namespace stock

const ReportDefinition& accountingInventoryReport();

}  // namespace tolvek
