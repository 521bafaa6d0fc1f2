/*
 * Holds the shared timing and reading code behind every benchmark program. Each measured piece of
 * work is wrapped in seconds(), repeated over runs, and reduced with median(). The bare side reads
 * rows through drain(), either on a statement prepared once with prepareBare() or on one sent
 * through the connection. must() stops the program when a bare statement fails. printTable() then
 * turns each Line into one table row.
 */
#include "Measure.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tolvek::bench {

void readSizes(const QStringList& args, int& runs,
               const std::vector<std::pair<QString, std::function<void(qint64)>>>& sizes) {
  // Arguments are taken in name-value pairs from index 1, so a trailing lone argument is ignored.
  // A value that is not a number parses as 0, which --runs raises to 5.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    const qint64 v = args[i + 1].toLongLong();
    if (args[i] == QLatin1String("--runs")) {
      runs = static_cast<int>(std::max<qint64>(5, v));
      continue;
    }
    for (const auto& [name, set] : sizes) {
      // Unknown names are skipped. Every entry whose name matches gets its setter called.
      if (args[i] == name) set(v);
    }
  }
}

double seconds(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Takes the upper middle on even counts: for {3, 1, 4, 2} the sort gives index 2, the value 3.
  // The vector must not be empty.
  return values[values.size() / 2];
}

void must(bool ok, const QSqlQuery& q) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    std::exit(2);
  }
}

QSqlQuery prepareBare(Connection& connection, const QString& sql) {
  // Passing false takes the session already open under the connection's name without opening it
  // again.
  QSqlQuery q(QSqlDatabase::database(connection.connectionName(), false));
  q.setForwardOnly(true);
  must(q.prepare(sql), q);
  return q;
}

namespace {
qint64 readAll(QSqlQuery& q) {
  // The column count is read once, before the first row, and used for every row.
  const int columns = q.record().count();
  qint64 rows = 0;
  while (q.next()) {
    for (int i = 0; i < columns; ++i) (void)q.value(i);
    ++rows;
  }
  return rows;
}
}  // namespace

qint64 drain(QSqlQuery& prepared, const std::vector<QVariant>& values) {
  // Values are bound by position, from 0 in the order given.
  for (int i = 0; i < static_cast<int>(values.size()); ++i) prepared.bindValue(i, values[i]);
  must(prepared.exec(), prepared);
  const qint64 rows = readAll(prepared);
  // Releases the result set so the same prepared statement can run again in the next round.
  prepared.finish();
  return rows;
}

qint64 drain(Connection& connection, const QString& sql, const Params& params) {
  QSqlQuery q = connection.exec(sql, params);
  return readAll(q);
}

void printTable(const std::vector<Line>& lines, Unit unit) {
  const bool ms = unit == Unit::Milliseconds;
  const double scale = ms ? 1000 : 1;
  const char* format = ms ? "| %s | %lld | %.2f ms | %.2f ms | %.2f× | ≤ %.1f× | %s |\n"
                          : "| %s | %lld | %.3f s | %.3f s | %.2f× | ≤ %.1f× | %s |\n";
  std::printf("\n| Yol | Satır | Tolvek | Yalın | Oran | Hedef | Sonuç |\n");
  std::printf("| --- | ---: | ---: | ---: | ---: | ---: | --- |\n");
  for (const Line& l : lines) {
    // For ours 0.030 s and bare 0.020 s the ratio is 1.50×. A goal of 1.5 is met, because the test
    // is inclusive.
    const double ratio = l.ours / l.bare;
    std::printf(format, qPrintable(l.name), static_cast<long long>(l.rows), l.ours * scale,
                l.bare * scale, ratio, l.goal, ratio <= l.goal ? "tuttu" : "tutmadı");
  }
}

}  // namespace tolvek::bench
