// The fingerprint is worked out by the server: only a few numbers per table cross the wire,
// however many lines a document has.
#include "data/Fingerprint.h"

#include <QStringList>

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/Schema.h"

namespace tolvek {

namespace {

const schema::Table& declared(const QString& name) {
  for (const schema::Table& t : schema::tables()) {
    if (name == QLatin1String(t.name)) return t;
  }
  throw Failure(QStringLiteral("Bilinmeyen tablo: %1").arg(name));
}

// One row as bytes: every column that counts, NULL told apart from an empty text, each value as
// the server stores it (CAST AS BINARY keeps a text's own bytes and spares the collations of the
// columns from meeting in one CONCAT).
QString rowBytes(const RowSet& s) {
  const schema::Table& t = declared(s.table);
  QStringList parts;
  for (const schema::Column& c : t.columns) {
    const QString name = QLatin1String(c.name);
    if (c.rowKey || (!s.columns.isEmpty() && !s.columns.contains(name))) continue;
    parts << QStringLiteral("IFNULL(CONCAT('v', CAST(`%1` AS BINARY)), 'n')").arg(name);
  }
  return QStringLiteral("CONCAT_WS(0x1f, %1)").arg(parts.join(QStringLiteral(", ")));
}

QString condition(const RowSet& s, Params& params) {
  QStringList conditions;
  for (const RowSet::Match& m : s.match) {
    const QString from = QStringLiteral(":f%1").arg(params.size());
    params.emplace_back(from, m.value);
    if (m.upTo.isValid()) {
      const QString to = QStringLiteral(":f%1").arg(params.size());
      params.emplace_back(to, m.upTo);
      conditions << QStringLiteral("`%1` BETWEEN %2 AND %3").arg(m.column, from, to);
    } else {
      conditions << QStringLiteral("`%1` = %2").arg(m.column, from);
    }
  }
  return conditions.isEmpty() ? QStringLiteral("TRUE") : conditions.join(QStringLiteral(" AND "));
}

// Order-free: the count, the sum of 60 bits of each row's MD5 and the XOR of 64 others, over
// rows that carry their MD5 as `h`.
const QString kSums = QStringLiteral(
    "CONCAT(COUNT(*), ':', COALESCE(SUM(CAST(CONV(LEFT(h, 15), 16, 10) AS UNSIGNED)), 0), ':', "
    "BIT_XOR(CAST(CONV(SUBSTRING(h, 16, 16), 16, 10) AS UNSIGNED)))");

qint64 rowsOf(const QString& part) { return part.section(QLatin1Char(':'), 0, 0).toLongLong(); }

}  // namespace

std::vector<RowSet> documentRows(qint64 first, qint64 last) {
  auto set = [&](const char* table, const char* column) {
    RowSet::Match m{QLatin1String(column), first};
    if (last != first) m.upTo = last;
    return RowSet{QLatin1String(table), {m}};
  };
  return {set("tlvkc", "EVRAK"), set("tlvkx", "Evrak"), set("tlvkg", "EvrakNo"),
          set("tlvks", "EvrakNo"), set("tlvkd", "EvrakNo")};
}

Fingerprint Fingerprint::read(Connection& connection, const std::vector<RowSet>& sets,
                              const QString& doing) {
  QStringList parts;
  Params params;
  for (const RowSet& s : sets) {
    parts << QStringLiteral("(SELECT %1 FROM (SELECT MD5(%2) AS h FROM `%3` WHERE %4) AS r)")
                 .arg(kSums, rowBytes(s), s.table, condition(s, params));
  }
  const QVariantList row = connection.firstRow(
      QStringLiteral("SELECT %1").arg(parts.join(QStringLiteral(", "))), params, doing);
  Fingerprint f;
  for (const QVariant& value : row) {
    const QString part = value.toString();
    f.rows_ += rowsOf(part);
    f.digest_ += part.toLatin1() + '/';
  }
  return f;
}

bool Fingerprint::anyRows(Connection& connection, const std::vector<RowSet>& sets,
                          const QString& doing) {
  QStringList tests;
  Params params;
  for (const RowSet& s : sets) {
    tests << QStringLiteral("EXISTS (SELECT 1 FROM `%1` WHERE %2)")
                 .arg(s.table, condition(s, params));
  }
  return connection
      .scalar(QStringLiteral("SELECT %1").arg(tests.join(QStringLiteral(" OR "))), params, doing)
      .toBool();
}

std::map<QString, Fingerprint> Fingerprint::readEach(Connection& connection, const RowSet& set,
                                                     const QString& key, const QString& doing) {
  Params params;
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT k, %1 FROM (SELECT `%2` AS k, MD5(%3) AS h FROM `%4` WHERE %5) AS r "
                     "GROUP BY k")
          .arg(kSums, key, rowBytes(set), set.table, condition(set, params)),
      params, doing);
  std::map<QString, Fingerprint> out;
  while (q.next()) {
    Fingerprint& f = out[col::text(q, 0)];
    const QString part = col::text(q, 1);
    f.rows_ = rowsOf(part);
    f.digest_ = part.toLatin1() + '/';
  }
  return out;
}

}  // namespace tolvek
