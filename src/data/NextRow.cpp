/*
 * QSqlQuery::next() returns false both at the end and on a failed read; the query's last error and
 * its activity tell the two apart, with the server's message preferred over the driver's.
 */
#include "data/NextRow.h"

#include <QSqlError>

#include "data/Errors.h"

namespace tolvek {

bool nextRow(QSqlQuery& query, const QString& doing) {
  if (query.next()) return true;
  const QSqlError error = query.lastError();
  if (error.type() != QSqlError::NoError) {
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.driverText();
    throw DbError(doing, text.trimmed(), error.nativeErrorCode().toInt());
  }
  if (!query.isActive()) {
    throw DbError(doing, QStringLiteral("Sorgu çalışmıyor; satırlar okunamadı."));
  }
  return false;
}

}  // namespace tolvek
