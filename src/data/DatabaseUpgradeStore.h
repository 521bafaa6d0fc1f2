// The statements that bring a period database to the schema, and the copy taken before them.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace tolvek {

class Connection;

namespace dbupgrade {

// What one ALTER TABLE changes; the whole table changes in that one statement or not at all.
struct TableChange {
  QString table;
  bool engine = false;     // to InnoDB
  bool collation = false;  // the table's default character set and collation
  QStringList modify;      // column definitions
  QStringList add;         // column definitions, with their place ("... AFTER `x`")
  QStringList dropIndexes;
  QStringList addIndexes;  // index definitions
};

// From here on a value that a new type or key would change or refuse stops the statement instead
// of being changed quietly, and an engine the server lacks is refused rather than replaced.
void refuseQuietChanges(Connection& connection);

void alter(Connection& connection, const TableChange& change);
void create(Connection& connection, const QString& statement);

// Raises every counter row below `number` to it, or writes the row when there is none.
void raiseCounter(Connection& connection, qint64 number);

// Whether every base table of the connection's database can take part in a transaction.
bool allTransactional(Connection& connection);

// `base`, or `base_2`, `base_3`, ... : the first name no database on the server has.
QString freeDatabaseName(Connection& connection, const QString& base);

// A consistent copy of the connection's database (every base table, every column, invisible
// ones too) into a new database `target` on the same server. Transactional tables are read in
// one snapshot, others under a read lock held for the copy: writers wait, nothing they write is
// half in the copy.
void copyDatabase(Connection& connection, const QString& target);

// The same copy as an SQL file that the server's client reads back into an empty database; text
// values are written as their bytes, so nothing depends on the file's character set.
void dumpDatabase(Connection& connection, QIODevice& file);

}  // namespace dbupgrade
}  // namespace tolvek
