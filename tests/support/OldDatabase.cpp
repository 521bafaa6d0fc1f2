/*
 * Builds keyless databases in the older style and fingerprints table contents for the upgrade
 * tests. createWithoutKeys rewrites each schema statement by removing key lines and the row-key
 * column and switching to MyISAM, refusing any statement with keys left. contentSums gives each
 * table a row count and two CRC32 aggregates that ignore row order.
 */
#include "support/OldDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "data/Schema.h"
#include "support/TestServer.h"

namespace tolvek::test {

void createWithoutKeys(const QString& name) {
  static const QRegularExpression keyLine(
      QStringLiteral(",\\n  (?:PRIMARY KEY|UNIQUE KEY `[^`]*`|KEY `[^`]*`) \\([^)]*\\)"));
  static const QRegularExpression rowKey(
      QStringLiteral(",\\n  `%1` [^\\n]*(?=,\\n|\\n\\))").arg(QLatin1String(schema::kRowKey)));
  Connection c(TestServer::instance().settings());
  c.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin5 COLLATE latin5_turkish_ci")
             .arg(name));
  c.setDatabase(name);
  // Each statement is a copy, so the removals leave the schema's own statements untouched.
  for (QString sql : schema::createStatements()) {
    sql.remove(keyLine);
    sql.remove(rowKey);
    sql.replace(QStringLiteral("ENGINE=InnoDB"), QStringLiteral("ENGINE=MyISAM"));
    // A statement whose keys the patterns missed throws rather than creating a keyed table.
    if (sql.contains(QStringLiteral("KEY")) || sql.contains(QLatin1String(schema::kRowKey))) {
      throw std::runtime_error("keys left in " + sql.toStdString());
    }
    c.exec(sql);
  }
}

std::map<QString, QString> contentSums(Connection& c) {
  std::map<QString, QString> out;
  for (const schema::Table& t : schema::tables()) {
    QStringList values;
    for (const schema::Column& col : t.columns) {
      if (col.rowKey) continue;
      // 'N' stands in for NULL, which CONCAT_WS would otherwise skip, shifting the remaining
      // values.
      values << QStringLiteral("IFNULL(HEX(`%1`), 'N')").arg(QLatin1String(col.name));
    }
    // SUM and BIT_XOR of the per-row CRC32s both ignore row order; with COUNT they make added,
    // lost or changed rows show.
    QSqlQuery q = c.exec(QStringLiteral("SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', %1))), "
                                        "BIT_XOR(CRC32(CONCAT_WS('|', %1))) FROM `%2`")
                             .arg(values.join(QStringLiteral(", ")), QLatin1String(t.name)));
    q.next();
    out[QLatin1String(t.name)] =
        QStringLiteral("%1 %2 %3")
            .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
  }
  return out;
}

}  // namespace tolvek::test
