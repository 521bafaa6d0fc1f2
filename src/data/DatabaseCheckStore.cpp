/*
 * Describes the connected period database as the server's catalogue (information_schema) reports
 * it, and runs checks over the rows of its tables. Every statement goes through Connection with
 * kDoing as its error context, and every catalogue read filters on DATABASE(), so only the
 * session's current database is described. The row checks build SQL from backquoted table and
 * column names and bind only the values. rowsHolding, rowsWithoutValueIn and failingValues all
 * render rows through rowTexts. nonTransactionalTables and oldFormat share schemaTableEngines.
 */
#include "data/DatabaseCheckStore.h"

#include <QSqlQuery>

#include "data/Connection.h"
#include "data/Schema.h"

namespace tolvek::databasecheck {

namespace {

// The text every DbError raised here carries as what was being done.
const QString kDoing = QStringLiteral("Veritabanı denetlenirken");

// Table and column names come from the schema's own list, never from input, and are quoted.
QString quoted(const QString& name) { return QLatin1Char('`') + name + QLatin1Char('`'); }

}  // namespace

// Binding :type to 'BASE TABLE' leaves views out. A NULL engine or collation reaches the caller as
// empty text through col::text.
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

// Ordering by ORDINAL_POSITION returns each table's columns in their defined order. COLLATION_NAME
// is NULL for non-text columns and becomes empty text.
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

// STATISTICS has one row per indexed column, so grouping by table and index gives one row per
// index. GROUP_CONCAT in SEQ_IN_INDEX order then lists the key's columns in order, e.g.
// "code,year" becomes ["code", "year"].
std::vector<StoredIndex> storedIndexes(Connection& c) {
  QSqlQuery q =
      c.exec(QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, MIN(NON_UNIQUE), "
                            "GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
                            "FROM information_schema.STATISTICS "
                            "WHERE TABLE_SCHEMA = DATABASE() "
                            "GROUP BY TABLE_NAME, INDEX_NAME ORDER BY TABLE_NAME, INDEX_NAME"),
             {}, kDoing);
  std::vector<StoredIndex> out;
  while (q.next()) {
    // The selected columns are read out of order into the struct: names from 3 are split on
    // commas, and MIN(NON_UNIQUE) equal to 0 marks the index unique.
    out.push_back({col::text(q, 0), col::text(q, 1), col::text(q, 3).split(QLatin1Char(',')),
                   q.value(2).toInt() == 0});
  }
  return out;
}

// Builds three lists per column: a NOT NULL filter, a grouping key and a shown value. With columns
// [code, year] and binary [code], rows group by the latin5_bin form of `code` and by `year`, and
// only rows with both values count. The %3 key list appears in both GROUP BY and ORDER BY.
std::vector<Repeated> repeatedValues(Connection& c, const QString& table,
                                     const QStringList& columns, const QStringList& binary) {
  QStringList keys, shown, present;
  for (const QString& column : columns) {
    present << quoted(column) + QStringLiteral(" IS NOT NULL");
    // A table of another character set is compared in ours, as the key would be once converted.
    keys << (binary.contains(column)
                 ? QStringLiteral("CONVERT(%1 USING latin5) COLLATE latin5_bin").arg(quoted(column))
                 : quoted(column));
    // MIN picks one stored spelling per group, because a binary key can group values that are
    // shown differently. Converting to utf8mb4 makes it read back as text.
    shown << QStringLiteral("MIN(CONVERT(%1 USING utf8mb4))").arg(quoted(column));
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
    // The count follows the values: with two columns, the values sit at 0 and 1 and the count at
    // 2.
    r.rows = q.value(columns.size()).toLongLong();
    out.push_back(r);
  }
  return out;
}

// The IS NULL tests are joined with OR, so a row missing several values is counted once.
qint64 rowsWithoutValue(Connection& c, const QString& table, const QStringList& columns) {
  QStringList nulls;
  for (const QString& column : columns) nulls << quoted(column) + QStringLiteral(" IS NULL");
  return c
      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                  .arg(quoted(table), nulls.join(QStringLiteral(" OR "))),
              {}, kDoing)
      .toLongLong();
}

namespace {

// Each row as one text over the columns that hold a value; the server writes the values so that
// numbers and dates read as they are stored.
QStringList rowTexts(Connection& c, const QString& table, const QString& where,
                     const Params& params, int limit) {
  // Reads the table's column names in order, with the table bound as a value, so the rendered text
  // follows the table's layout.
  QStringList names;
  QSqlQuery cols = c.exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t "
                                         "ORDER BY ORDINAL_POSITION"),
                          {{QStringLiteral(":t"), table}}, kDoing);
  while (cols.next()) names << col::text(cols, 0);
  // CONCAT_WS skips NULL arguments, so a NULL column vanishes from the text. code 'A1', note NULL
  // and qty 5 give "code='A1', qty='5'".
  QStringList shown;
  for (const QString& n : names) {
    shown << QStringLiteral(
                 "IF(%1 IS NULL, NULL, CONCAT('%2=''', CONVERT(%1 USING utf8mb4), ''''))")
                 .arg(quoted(n), n);
  }
  // `where` is the caller's SQL, and `params` binds its placeholders. `limit` is inserted as a
  // number.
  QSqlQuery q = c.exec(QStringLiteral("SELECT CONCAT_WS(', ', %1) FROM %2 WHERE %3 LIMIT %4")
                           .arg(shown.join(QStringLiteral(", ")), quoted(table), where)
                           .arg(limit),
                       params, kDoing);
  QStringList out;
  while (q.next()) out << col::text(q, 0);
  return out;
}

// The same comparison repeatedValues groups by, so rowsHolding finds exactly the rows counted in a
// repeated group.
QString binaryKey(const QString& column) {
  return QStringLiteral("CONVERT(%1 USING latin5) COLLATE latin5_bin").arg(quoted(column));
}

}  // namespace

// Each column gets an equality bound as :v0, :v1 and so on. A missing entry in `values` gives a
// null QString, which Connection binds as ''.
QStringList rowsHolding(Connection& c, const QString& table, const QStringList& columns,
                        const QStringList& values, const QStringList& binary, int limit) {
  QStringList where;
  Params params;
  for (int i = 0; i < columns.size(); ++i) {
    const QString p = QStringLiteral(":v%1").arg(i);
    where << QStringLiteral("%1 = %2").arg(
        binary.contains(columns[i]) ? binaryKey(columns[i]) : quoted(columns[i]), p);
    params.emplace_back(p, values.value(i));
  }
  return rowTexts(c, table, where.join(QStringLiteral(" AND ")), params, limit);
}

// Uses the same condition as rowsWithoutValue, rendered as row texts instead of counted.
QStringList rowsWithoutValueIn(Connection& c, const QString& table, const QStringList& columns,
                               int limit) {
  QStringList nulls;
  for (const QString& column : columns) nulls << quoted(column) + QStringLiteral(" IS NULL");
  return rowTexts(c, table, nulls.join(QStringLiteral(" OR ")), {}, limit);
}

// Chooses one condition per test, counts every match, and renders at most `limit` rows, so count
// can exceed rows.size(). Only LongerThan uses `width`.
Failing failingValues(Connection& c, const QString& table, const QString& column, ValueTest test,
                      int width, int limit) {
  const QString v = quoted(column);
  QString where;
  switch (test) {
    case ValueTest::LongerThan:
      where = QStringLiteral("CHAR_LENGTH(%1) > %2").arg(v).arg(width);
      break;
    // The regex accepts a sign, digits with an optional fraction or a bare fraction, and an
    // optional exponent. After TRIM, " 12.5 " passes and "1,5" fails.
    case ValueTest::NotANumber:
      where = QStringLiteral(
                  "%1 IS NOT NULL AND TRIM(%1) NOT REGEXP "
                  "'^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$'")
                  .arg(v);
      break;
    // Adding 0 forces a numeric reading: 2.5 differs from its rounding 3 and fails, while 3.0
    // passes.
    case ValueTest::Fraction:
      where = QStringLiteral("%1 IS NOT NULL AND %1 + 0 <> ROUND(%1 + 0)").arg(v);
      break;
    case ValueTest::NotADate:
      where = QStringLiteral("%1 IS NOT NULL AND CAST(%1 AS DATETIME) IS NULL").arg(v);
      break;
    // Converting to latin5 and back changes any character latin5 lacks, so the hex of the round
    // trip differs from the original's.
    case ValueTest::NotLatin5:
      where = QStringLiteral(
                  "%1 IS NOT NULL AND HEX(CONVERT(CONVERT(%1 USING latin5) USING "
                  "utf8mb4)) <> HEX(CONVERT(%1 USING utf8mb4))")
                  .arg(v);
      break;
  }
  Failing f;
  f.count = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(quoted(table), where),
                     {}, kDoing)
                .toLongLong();
  // The rendering read runs only when something failed.
  if (f.count > 0) f.rows = rowTexts(c, table, where, {}, limit);
  return f;
}

// MAX is NULL for an empty table or an all-NULL column. scalar gives an invalid value when no row
// comes back.
std::optional<qint64> highest(Connection& c, const QString& table, const QString& column) {
  const QVariant v = c.scalar(
      QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(column), quoted(table)), {}, kDoing);
  if (!v.isValid() || v.isNull()) return std::nullopt;
  // Goes through double so decimal values are read too. The cast truncates, so 12.9 becomes 12.
  return static_cast<qint64>(v.toDouble());
}

namespace {

// The schema's table names as bound values of an IN list: a catalogue read limited to named
// tables answers without looking at the other tables of the server.
QString schemaTableList(Params& params) {
  // Appends :t0, :t1, ... after any parameters the caller already bound and returns them
  // comma-joined. holders.size() before the append gives the next index.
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
    // The engine comparison ignores case. An empty engine also counts as not transactional.
    if (engine.compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) != 0) out << name;
  }
  return out;
}

}  // namespace

QStringList nonTransactionalTables(Connection& c) {
  return nonTransactional(schemaTableEngines(c));
}

// Any non-InnoDB table settles the answer without the second read. Otherwise a schema table the
// database holds is old when it has no PRIMARY index. Schema tables the database lacks are not
// judged, since only `tables` is walked.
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
