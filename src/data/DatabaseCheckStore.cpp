#include "data/DatabaseCheckStore.h"

#include <QSqlQuery>

#include "data/Connection.h"
#include "data/Schema.h"

namespace tolvek::databasecheck {

namespace {

const QString kDoing = QStringLiteral("Veritabanı denetlenirken");

// Table and column names come from the schema's own list, never from input, and are quoted.
QString quoted(const QString& name) { return QLatin1Char('`') + name + QLatin1Char('`'); }

}  // namespace

std::vector<StoredTable> storedTables(Connection& c) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION "
                                      "FROM information_schema.TABLES "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = :type "
                                      "ORDER BY TABLE_NAME"),
                       {{QStringLiteral(":type"), QStringLiteral("BASE TABLE")}}, kDoing);
  std::vector<StoredTable> out;
  while (q.next()) out.push_back({col::text(q, 0), col::text(q, 1), col::text(q, 2)});
  return out;
}

std::vector<StoredColumn> storedColumns(Connection& c) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, "
                                      "COLLATION_NAME FROM information_schema.COLUMNS "
                                      "WHERE TABLE_SCHEMA = DATABASE() "
                                      "ORDER BY TABLE_NAME, ORDINAL_POSITION"),
                       {}, kDoing);
  std::vector<StoredColumn> out;
  while (q.next()) {
    out.push_back({col::text(q, 0), col::text(q, 1), col::text(q, 2), col::text(q, 3)});
  }
  return out;
}

std::vector<Repeated> repeatedValues(Connection& c, const QString& table,
                                     const QStringList& columns, const QStringList& binary) {
  QStringList keys, shown, present;
  for (const QString& column : columns) {
    present << quoted(column) + QStringLiteral(" IS NOT NULL");
    // A table of another character set is compared in ours, as the key would be once converted.
    keys << (binary.contains(column)
                 ? QStringLiteral("CONVERT(%1 USING latin5) COLLATE latin5_bin").arg(quoted(column))
                 : quoted(column));
    shown << QStringLiteral("MIN(CAST(%1 AS CHAR))").arg(quoted(column));
  }
  // A unique key takes any number of rows without a value; a primary key none (said apart).
  QSqlQuery q =
      c.exec(QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %4 GROUP BY %3 "
                            "HAVING COUNT(*) > 1 ORDER BY %3")
                 .arg(shown.join(QStringLiteral(", ")), quoted(table),
                      keys.join(QStringLiteral(", ")), present.join(QStringLiteral(" AND "))),
             {}, kDoing);
  std::vector<Repeated> out;
  while (q.next()) {
    Repeated r;
    for (int i = 0; i < columns.size(); ++i) r.values << col::text(q, i);
    r.rows = q.value(columns.size()).toLongLong();
    out.push_back(r);
  }
  return out;
}

qint64 rowsWithoutValue(Connection& c, const QString& table, const QStringList& columns) {
  QStringList nulls;
  for (const QString& column : columns) nulls << quoted(column) + QStringLiteral(" IS NULL");
  return c
      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                  .arg(quoted(table), nulls.join(QStringLiteral(" OR "))),
              {}, kDoing)
      .toLongLong();
}

std::optional<qint64> highest(Connection& c, const QString& table, const QString& column) {
  const QVariant v = c.scalar(
      QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(column), quoted(table)), {}, kDoing);
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return static_cast<qint64>(v.toDouble());
}

namespace {

// The schema's table names as bound values of an IN list: a catalogue read limited to named
// tables answers without looking at the other tables of the server.
QString schemaTableList(Params& params) {
  QStringList holders;
  for (const schema::Table& t : schema::tables()) {
    const QString holder = QStringLiteral(":t%1").arg(holders.size());
    holders << holder;
    params.emplace_back(holder, QLatin1String(t.name));
  }
  return holders.join(QStringLiteral(", "));
}

// The schema's tables that the database holds, with their engines. Both catalogue reads name the
// schema and the tables as constants, so that the server reads only those tables' definitions
// (a correlated read of the catalogue would walk every database of the server).
std::vector<std::pair<QString, QString>> schemaTableEngines(Connection& c) {
  Params params{{QStringLiteral(":type"), QStringLiteral("BASE TABLE")}};
  const QString names = schemaTableList(params);
  QSqlQuery q = c.exec(QStringLiteral("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = :type "
                                      "AND TABLE_NAME IN (%1) ORDER BY TABLE_NAME")
                           .arg(names),
                       params, kDoing);
  std::vector<std::pair<QString, QString>> out;
  while (q.next()) out.emplace_back(col::text(q, 0), col::text(q, 1));
  return out;
}

QStringList nonTransactional(const std::vector<std::pair<QString, QString>>& tables) {
  QStringList out;
  for (const auto& [name, engine] : tables) {
    if (engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0) out << name;
  }
  return out;
}

}  // namespace

QStringList nonTransactionalTables(Connection& c) {
  return nonTransactional(schemaTableEngines(c));
}

bool oldFormat(Connection& c) {
  const auto tables = schemaTableEngines(c);
  if (!nonTransactional(tables).isEmpty()) return true;
  Params params{{QStringLiteral(":primary"), QStringLiteral("PRIMARY")}};
  const QString names = schemaTableList(params);
  QSqlQuery q =
      c.exec(QStringLiteral("SELECT DISTINCT TABLE_NAME FROM information_schema.STATISTICS "
                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (%1) "
                            "AND INDEX_NAME = :primary")
                 .arg(names),
             params, kDoing);
  QStringList keyed;
  while (q.next()) keyed << col::text(q, 0);
  for (const auto& table : tables) {
    if (!keyed.contains(table.first, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace tolvek::databasecheck
