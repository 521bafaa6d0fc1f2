/*
 * Brings a database up to the schema through single ALTER TABLE and CREATE statements, raises the
 * document counter, and backs the database up first, either into a new database on the same server
 * or into an SQL file. Both backups take the base table list, then read every table's full column
 * list inside consistently(), which uses one snapshot transaction when all tables are InnoDB and
 * LOCK TABLES otherwise. copyDatabase makes the target database and its empty tables before that
 * read, and drops the target if anything fails.
 */
#include "data/DatabaseUpgradeStore.h"

#include <QDateTime>
#include <QIODevice>
#include <QSqlQuery>
#include <functional>

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/NextRow.h"

namespace tolvek::dbupgrade {

namespace {

const QString kDoing = QStringLiteral("Veritabanı yükseltilirken");
const QString kBackup = QStringLiteral("Yedek alınırken");

// Names come from the schema or from the server's own catalogue, never from input, and are
// quoted.
QString quoted(const QString& name) {
  // Works on a copy because replace() changes the string in place; a`b becomes `a``b`.
  QString n = name;
  return QLatin1Char('`') + n.replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// `text` marks the types whose values dumpDatabase writes as hexadecimal bytes instead of through
// QUOTE().
struct SourceColumn {
  QString name;
  bool text = false;
};

QStringList baseTables(Connection& c) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = :type "
                                      "ORDER BY TABLE_NAME"),
                       {{QStringLiteral(":type"), QStringLiteral("BASE TABLE")}}, kBackup);
  QStringList out;
  while (q.next()) out << col::text(q, 0);
  return out;
}

// Every column, invisible ones included: SELECT * would leave those out.
std::vector<SourceColumn> columnsOf(Connection& c, const QString& table) {
  QSqlQuery q = c.exec(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM "
                                      "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                      "AND TABLE_NAME = :t ORDER BY ORDINAL_POSITION"),
                       {{QStringLiteral(":t"), table}}, kBackup);
  std::vector<SourceColumn> out;
  while (q.next()) {
    // The match ignores case. varchar, longtext, mediumblob and varbinary match by substring,
    // while enum and set must match exactly. int, decimal and datetime columns stay non-text.
    const QString type = col::text(q, 1).toLower();
    out.push_back({col::text(q, 0),
                   type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")) ||
                       type.contains(QLatin1String("blob")) ||
                       type.contains(QLatin1String("binary")) || type == QLatin1String("enum") ||
                       type == QLatin1String("set")});
  }
  return out;
}

QString columnList(const std::vector<SourceColumn>& columns) {
  QStringList names;
  for (const SourceColumn& c : columns) names << quoted(c.name);
  return names.join(QStringLiteral(", "));
}

// Reads the tables in one consistent state. When every table is transactional, one transaction:
// plain reads see its snapshot, and the reads of INSERT ... SELECT lock what they read until the
// end, so a save of another workstation is either wholly in the copy or waits for it. Otherwise a
// read lock over all of them (and write locks over `alsoWrite`, which the lock must name).
void consistently(Connection& c, const QStringList& tables, const QStringList& alsoWrite,
                  const std::function<void()>& read) {
  // allTransactional() counts the base tables whose engine is not InnoDB, so a single MyISAM table
  // sends every read down the lock path.
  if (allTransactional(c)) {
    c.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"), {}, kBackup);
    try {
      read();
      c.exec(QStringLiteral("COMMIT"), {}, kBackup);
    } catch (...) {
      // Rolls back so the snapshot ends before the read's own failure is rethrown.
      c.exec(QStringLiteral("ROLLBACK"));
      throw;
    }
    return;
  }
  QStringList locks;
  for (const QString& t : tables) locks << quoted(t) + QStringLiteral(" READ");
  // Entries are used as given, without quoted(). copyDatabase passes them already quoted with
  // their database.
  for (const QString& t : alsoWrite) locks << t + QStringLiteral(" WRITE");
  // While LOCK TABLES holds, the session can reach only the tables it named, so the copy targets
  // must be write-locked in the same statement.
  c.exec(QStringLiteral("LOCK TABLES %1").arg(locks.join(QStringLiteral(", "))), {}, kBackup);
  try {
    read();
  } catch (...) {
    c.exec(QStringLiteral("UNLOCK TABLES"));
    throw;
  }
  // Unlocks on success as well, because locks left held would block other workstations' writes.
  c.exec(QStringLiteral("UNLOCK TABLES"), {}, kBackup);
}

}  // namespace

void refuseQuietChanges(Connection& c) {
  c.exec(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION,"
                        "ERROR_FOR_DIVISION_BY_ZERO'"),
         {}, kDoing);
}

void alter(Connection& c, const TableChange& change) {
  QStringList parts;
  if (change.engine) parts << QStringLiteral("ENGINE=InnoDB");
  if (change.collation) {
    parts << QStringLiteral("DEFAULT CHARACTER SET latin5 COLLATE latin5_turkish_ci");
  }
  for (const QString& d : change.dropIndexes) {
    // The name PRIMARY means the primary key, which MySQL drops with its own clause and not as a
    // named index.
    parts << (d == QLatin1String("PRIMARY") ? QStringLiteral("DROP PRIMARY KEY")
                                            : QStringLiteral("DROP INDEX %1").arg(quoted(d)));
  }
  for (const QString& m : change.modify) parts << QStringLiteral("MODIFY ") + m;
  for (const QString& a : change.add) parts << QStringLiteral("ADD COLUMN ") + a;
  for (const QString& i : change.addIndexes) parts << QStringLiteral("ADD ") + i;
  // A change with no parts sends no statement, because an ALTER TABLE with no clauses would fail.
  if (parts.isEmpty()) return;
  c.exec(QStringLiteral("ALTER TABLE %1 %2")
             .arg(quoted(change.table), parts.join(QStringLiteral(", "))),
         {}, QStringLiteral("%1 tablosu yükseltilirken").arg(change.table));
}

void create(Connection& c, const QString& statement) { c.exec(statement, {}, kDoing); }

void raiseCounter(Connection& c, qint64 number) {
  // Raises each row below `number`, and a NULL counts as below. For number 100, a SIRA of 40
  // becomes 100 and a SIRA of 150 stays unchanged.
  const qint64 raised =
      c.execCount(QStringLiteral("UPDATE tlvkq SET SIRA = :n WHERE SIRA IS NULL OR SIRA < :n2"),
                  {{QStringLiteral(":n"), number}, {QStringLiteral(":n2"), number}},
                  QStringLiteral("Evrak sayacı yükseltilirken"));
  // No row raised means either every row already stands at or above `number`, or the table is
  // empty. Only the empty table gets a new row.
  if (raised > 0) return;
  if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM tlvkq"), {},
               QStringLiteral("Evrak sayacı yükseltilirken"))
          .toLongLong() == 0) {
    c.exec(QStringLiteral("INSERT INTO tlvkq (SIRA) VALUES (:n)"), {{QStringLiteral(":n"), number}},
           QStringLiteral("Evrak sayacı yükseltilirken"));
  }
}

bool allTransactional(Connection& c) {
  return c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = :type "
                                 "AND ENGINE <> :engine"),
                  {{QStringLiteral(":type"), QStringLiteral("BASE TABLE")},
                   {QStringLiteral(":engine"), QStringLiteral("InnoDB")}},
                  kBackup)
             .toLongLong() == 0;
}

QString freeDatabaseName(Connection& c, const QString& base) {
  // Tries base, then base_2, base_3 and so on. If "x" exists and "x_2" does not, the answer is
  // "x_2".
  for (int n = 1;; ++n) {
    const QString name = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
    // A name counts as free when the lookup yields no valid value, which means no schema has that
    // name.
    if (!c.scalar(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA "
                                 "WHERE SCHEMA_NAME = :name"),
                  {{QStringLiteral(":name"), name}}, kBackup)
             .isValid()) {
      return name;
    }
  }
}

void copyDatabase(Connection& c, const QString& target) {
  // The list comes from the current database only (DATABASE()), so the new target never appears in
  // it.
  const QStringList tables = baseTables(c);
  c.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET latin5 COLLATE latin5_turkish_ci")
             .arg(quoted(target)),
         {}, kBackup);
  try {
    QStringList copies;
    for (const QString& t : tables) {
      const QString copy = quoted(target) + QLatin1Char('.') + quoted(t);
      // CREATE TABLE LIKE copies columns and indexes. It runs before consistently() because DDL
      // ends an open transaction implicitly, which would drop the snapshot.
      c.exec(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(copy, quoted(t)), {}, kBackup);
      copies << copy;
    }
    consistently(c, tables, copies, [&] {
      for (int i = 0; i < tables.size(); ++i) {
        // The explicit column list includes invisible columns, which INSERT ... SELECT * would
        // miss.
        const QString list = columnList(columnsOf(c, tables[i]));
        c.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                   .arg(copies[i], list, quoted(tables[i])),
               {}, QStringLiteral("%1 tablosu %2 yedeğine kopyalanırken").arg(tables[i], target));
      }
    });
  } catch (...) {
    // A copy cut short must not pass for a backup.
    try {
      // The DROP runs without a context string, and its own failure is swallowed below.
      c.exec(QStringLiteral("DROP DATABASE %1").arg(quoted(target)));
    } catch (const DbError&) {
      // The failure of the copy is the one worth reporting.
    }
    throw;
  }
}

void dumpDatabase(Connection& c, QIODevice& file) {
  const QStringList tables = baseTables(c);
  auto write = [&](const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // A short write throws at once, so the dump is never left quietly incomplete.
    if (file.write(bytes) != bytes.size()) {
      throw InputError(QStringLiteral("Yedek dosyası yazılamadı: %1").arg(file.errorString()));
    }
  };
  // The file turns foreign key checks off so tables can be dropped and created in any order. It
  // also turns strict mode off for the reload.
  write(QStringLiteral("-- %1 veritabanının yedeği, %2\n"
                       "SET NAMES utf8mb4;\nSET FOREIGN_KEY_CHECKS = 0;\n"
                       "SET SESSION sql_mode = 'NO_ENGINE_SUBSTITUTION';\n")
            .arg(c.settings().database,
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  consistently(c, tables, {}, [&] {
    for (const QString& t : tables) {
      QSqlQuery show = c.exec(QStringLiteral("SHOW CREATE TABLE %1").arg(quoted(t)), {}, kBackup);
      // The second column of SHOW CREATE TABLE is the table's full CREATE statement.
      show.next();
      write(QStringLiteral("\nDROP TABLE IF EXISTS %1;\n%2;\n").arg(quoted(t), col::text(show, 1)));
      const std::vector<SourceColumn> columns = columnsOf(c, t);
      // The server writes each row as the VALUES tuple that gives it back: text as its bytes in
      // hexadecimal, numbers and dates quoted as it prints them.
      QStringList values;
      for (const SourceColumn& s : columns) {
        // A text value 'ab' becomes X'6162'. Other values go through QUOTE(), which yields the
        // word NULL for a null value. Every item is therefore a non-null string, and CONCAT_WS
        // never drops a column from the tuple.
        values << (s.text ? QStringLiteral("IF(%1 IS NULL, 'NULL', CONCAT('X''', HEX(%1), ''''))")
                                .arg(quoted(s.name))
                          : QStringLiteral("QUOTE(%1)").arg(quoted(s.name)));
      }
      QSqlQuery rows = c.exec(QStringLiteral("SELECT CONCAT('(', CONCAT_WS(',', %1), ')') FROM %2")
                                  .arg(values.join(QStringLiteral(", ")), quoted(t)),
                              {}, QStringLiteral("%1 tablosu yedeklenirken").arg(t));
      const QString head =
          QStringLiteral("INSERT INTO %1 (%2) VALUES\n").arg(quoted(t), columnList(columns));
      QStringList batch;
      auto flush = [&] {
        if (batch.isEmpty()) return;
        write(head + batch.join(QStringLiteral(",\n")) + QStringLiteral(";\n"));
        batch.clear();
      };
      while (nextRow(rows, QStringLiteral("%1 tablosu yedeklenirken").arg(t))) {
        batch << col::text(rows, 0);
        // Rows go out in INSERT statements of at most 500 tuples. For example, 1203 rows give
        // statements of 500, 500 and 203 rows.
        if (batch.size() == 500) flush();
      }
      // Writes the remainder. An empty table writes no INSERT at all, because flush() returns on
      // an empty batch.
      flush();
    }
  });
}

}  // namespace tolvek::dbupgrade
