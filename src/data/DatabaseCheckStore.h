// What a period database holds as the server describes it, for comparing it with the schema. Read
// only.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tolvek {

class Connection;

namespace databasecheck {

struct StoredTable {
  QString name;
  QString engine;
  QString collation;
};

struct StoredColumn {
  QString table;
  QString name;
  QString type;       // as the server reports it, e.g. "varchar(12)", "int(11)"
  QString collation;  // empty for columns that are not text
};

struct StoredIndex {
  QString table;
  QString name;  // "PRIMARY" for the primary key
  QStringList columns;
  bool unique = false;
};

// The tables, columns and indexes of the connection's database, by name and column order.
std::vector<StoredTable> storedTables(Connection& connection);
std::vector<StoredColumn> storedColumns(Connection& connection);
std::vector<StoredIndex> storedIndexes(Connection& connection);

// Each value combination of `columns` that more than one row of `table` holds, compared as the
// schema's key compares it (text columns listed in `binary` byte by byte); the values as text,
// then the count of rows. Rows without a value in one of `columns` are left out.
struct Repeated {
  QStringList values;
  qint64 rows = 0;
};
std::vector<Repeated> repeatedValues(Connection& connection, const QString& table,
                                     const QStringList& columns, const QStringList& binary);

// Rows of `table` with no value in one of `columns`, which a primary key cannot hold.
qint64 rowsWithoutValue(Connection& connection, const QString& table, const QStringList& columns);

// Rows as text ("COLUMN='value', ..." over the columns that hold a value), at most `limit` of
// them, for the lists a clerk decides from.
// The rows whose `columns` hold `values` (text columns in `binary` compared byte by byte).
QStringList rowsHolding(Connection& connection, const QString& table, const QStringList& columns,
                        const QStringList& values, const QStringList& binary, int limit);
// The rows with no value in one of `columns`.
QStringList rowsWithoutValueIn(Connection& connection, const QString& table,
                               const QStringList& columns, int limit);

// What keeps a column's value from a new type or character set unchanged.
enum class ValueTest {
  LongerThan,  // more characters than `width`
  NotANumber,  // text that is no number
  Fraction,    // a fractional number where a whole one is to be stored
  NotADate,    // text that is no date
  NotLatin5,   // a character the Turkish single-byte set does not have
};
struct Failing {
  qint64 count = 0;
  QStringList rows;  // as rowsHolding gives them, at most `limit`
};
Failing failingValues(Connection& connection, const QString& table, const QString& column,
                      ValueTest test, int width, int limit);

// The highest of `column` in `table`; nothing for an empty table.
std::optional<qint64> highest(Connection& connection, const QString& table, const QString& column);

// The schema's tables that the database holds in another engine than InnoDB: their rows are
// written at once, and a unit of work cannot take them back. Reads the catalogue only, never the
// rows, so it is cheap on a database of any size.
QStringList nonTransactionalTables(Connection& connection);

// True when the database is as older tools made it: a schema table not InnoDB or without a
// primary key. Two reads of the catalogue, never of the rows.
bool oldFormat(Connection& connection);

}  // namespace databasecheck
}  // namespace tolvek
