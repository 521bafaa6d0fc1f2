// The stock group inventory: per group of a code range, the opening, in, out and closing
// quantities of a period with the closing value at the running average cost, and the totals.
#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QString>

#include "reports/Report.h"
#include "stock/Stock.h"

namespace tolvek {

class Connection;

namespace stock {

// The movements of the groups from `firstCode` to `lastCode` (both included) dated up to
// `lastDate`, with their group's name, in the groups' history order: forward-only, its columns
// in the order of `GroupHistoryColumn`. Throws DbError.
QSqlQuery openGroupHistory(Connection& connection, const QString& firstCode,
                           const QString& lastCode, const QDate& lastDate);
enum GroupHistoryColumn {
  ghGrupKodu,
  ghTarih,
  ghEvrakTip,
  ghEvrakNo,
  ghSira,
  ghFiyat,
  ghGiris,
  ghCikis,
  ghIndirim,
  ghKalitein,
  ghTanim,
  ghHesTip,
  ghColumnCount
};
extern const char* const kGroupHistoryDoing;
// Reads the next row of `openGroupHistory` into `row`, `name` and, when given, the group's
// accounting code; false after the last row. Throws DbError when the cursor stops on an error.
bool nextMovement(QSqlQuery& q, Movement& row, QString& name, QString* accounting = nullptr);

// The inventory's rows and its "    Genel Toplam" row. A read that fails on the way throws
// DbError: a valuation cut short is never shown as a whole one.
ReportOutput groupInventory(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate, const QDate& lastDate);

// The group code of a row; empty for the totals row and beyond the rows.
QString inventoryGroup(const ReportOutput& output, int row);
// Whether `row` is the totals row (known by its place, whatever its texts).
bool isInventoryTotal(const ReportOutput& output, int row);
// Keep only the groups whose closing quantity is at most −0.009, without the totals row.
void keepNegativeGroups(ReportOutput& output);
// Keep only the groups whose closing quantity is not below 0, without the totals row.
void keepPositiveGroups(ReportOutput& output);

}  // namespace stock

const ReportDefinition& groupInventoryReport();

}  // namespace tolvek
