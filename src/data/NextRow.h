// Walking a report's rows: the end of the rows told apart from a read that failed on the way.
#pragma once

#include <QSqlQuery>
#include <QString>

namespace tolvek {

// Moves to the next row of a forward-only query. False at the true end of the rows; throws DbError
// (carrying `doing`) when the cursor stopped because a read failed, so that a report never shows
// the rows before the failure as if they were all.
bool nextRow(QSqlQuery& query, const QString& doing = {});

}  // namespace tolvek
