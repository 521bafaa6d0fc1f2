// Bringing a period database another tool made to the schema: InnoDB, our character set and
// collations, the keys and indexes, the counter; after a copy, and never at the cost of a row.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tolvek {

class Connection;

struct UpgradeOptions {
  bool dryRun = false;
  // Empty: the copy is a database "<name>_yedek_<yyyyMMdd>" on the same server.
  QString backupFile;
  QDate today = QDate::currentDate();
};

struct UpgradeOutcome {
  QStringList lines;  // what the clerk reads, in Turkish
  // Rows that a key or a new type would refuse or change, or a step the server refused.
  bool refused = false;
  bool changed = false;
};

// Lists the rows and changes nothing when a key would refuse a row or a new type would change a
// value; says what it would do with `dryRun`; does nothing on a database already upgraded.
// Otherwise copies the database, then changes one table at a time (each in one statement, whole
// or not at all), creates what is missing and raises the counter. Throws DbError and InputError
// (the copy could not be taken: then nothing is changed).
UpgradeOutcome upgradeDatabase(Connection& connection, const UpgradeOptions& options);

}  // namespace tolvek
