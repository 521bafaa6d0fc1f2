// How close tolvek-cli's statement comes to the bare server: CSV, the report file and the printed
// listing of one account whose rows lie scattered among a million others, against the row query
// alone through QtSql; and how the tool's memory grows with the rows.
//   build/bench/tolvek_report_bench [account-rows] [all-rows]     (default 50001 1000150)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "accounts/Statement.h"
#include "data/Connection.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

extern char** environ;

using namespace tolvek;

namespace {

// 200 accounts; of `all` rows every step-th belongs to 120.001 until it has `mine`, the rest go
// round the other 199. Dates over a year, a time of day on every seventh, euros on every fifth.
void fill(Connection& c, qint64 mine, qint64 all) {
  const qint64 step = std::max<qint64>(1, all / mine);
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) "
      "SELECT CONCAT('120.', LPAD(seq, 3, '0')), 'YTL', 'MUS', CONCAT('Müşteri ', seq), '', 0, 0 "
      "FROM seq_1_to_200");
  const qint64 batch = 100000;
  for (qint64 first = 1; first <= all; first += batch) {
    const Params range = {{":first", first},
                          {":last", std::min(all, first + batch - 1)},
                          {":step", step},
                          {":mine", step * mine}};
    Transaction t(c, QStringLiteral("filling"));
    c.exec(
        "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
        "VALOR, ILGI, BELGE, OK, HESAP) "
        "SELECT IF(seq % :step = 0 AND seq <= :mine, '120.001', "
        "CONCAT('120.', LPAD(2 + seq % 199, 3, '0'))), "
        "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY "
        "+ INTERVAL IF(seq % 7 = 0, seq % 86400, 0) SECOND, "
        "ELT(1 + seq % 3, 'M', 'N', 'L'), seq, 1, IF(seq % 5 = 0, 'EUR', 'YTL'), "
        "IF(seq % 5 = 0, 38.5 + (seq % 10000) / 10000, 1), "
        "IF(seq % 2 = 1, ROUND(((seq * 7919) % 10000000) / 100, 2), 0), "
        "IF(seq % 2 = 0, ROUND(((seq * 104729) % 10000000) / 100, 2), 0), "
        "'BENCH', TIMESTAMP('2026-01-01') + INTERVAL (seq % 365 + 30) DAY, 0, '', '', '100.01' "
        "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        range);
    c.exec(
        "INSERT INTO tlvkx (Evrak, Izahat, Izahat2) SELECT seq, CONCAT('Açıklama ', seq), "
        "'ikinci satır' FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        range);
    t.commit();
  }
  c.exec("ANALYZE TABLE tlvkc, tlvkx");
}

// The statement's row query alone, every value of every row read, as the tool reads them.
double bareSelect(Connection& c, const StatementQuery& q, qint64& rows) {
  QElapsedTimer t;
  t.start();
  QSqlQuery s = c.exec(
      "SELECT tlvkc.FIRMAKOD, DATE(tlvkc.TARIH) AS TARIH, TIME_TO_SEC(tlvkc.TARIH) AS SAAT, "
      "tlvkc.T, tlvkc.EVRAK, tlvkc.HESKUR, tlvkc.DVZ, tlvkc.KUR, tlvkc.BORC, tlvkc.ALACAK, "
      "tlvkc.USER_ID, DATE(tlvkc.VALOR) AS VALOR, tlvkc.ILGI, tlvkc.BELGE, tlvkc.OK, tlvkc.HESAP, "
      "tlvkx.IZAHAT, tlvkx.IZAHAT2 FROM tlvkc LEFT JOIN tlvkx ON tlvkc.EVRAK = tlvkx.EVRAK "
      "WHERE tlvkc.FIRMAKOD = :frkodu AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2",
      {{":frkodu", q.account}, {":tar1", q.start}, {":tar2", q.end}});
  rows = 0;
  while (s.next()) {
    ++rows;
    for (int i = 0; i < 18; ++i) s.value(i);
  }
  return t.nsecsElapsed() / 1e9;
}

struct Run {
  double seconds = 0;
  double cpu = 0;
  long peakKb = 0;
  int status = -1;
};

// tolvek-cli as a script runs it, timed from start to exit, with its own peak memory.
Run cli(const QStringList& args) {
  std::vector<QByteArray> owned;
  owned.push_back(QByteArrayLiteral(TOLVEK_CLI));
  for (const QString& a : args) owned.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run run;
  QElapsedTimer t;
  t.start();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.seconds = t.nsecsElapsed() / 1e9;
  run.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakKb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The best of three: the machine is shared.
Run best(const QStringList& args) {
  Run out;
  for (int i = 0; i < 3; ++i) {
    const Run r = cli(args);
    if (i == 0 || r.seconds < out.seconds) out = r;
  }
  return out;
}

int pages(const QString& pdf) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const qint64 mine = argc > 1 ? QString(argv[1]).toLongLong() : 50001;
  const qint64 all = argc > 2 ? QString(argv[2]).toLongLong() : 1000150;
  {
    test::FreshDatabase db;
    // A firm's server keeps its working set in memory; the test server's small pool would make
    // every statement a walk over the disk, which is not what is measured here.
    db.connection().exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
    QElapsedTimer t;
    t.start();
    fill(db.connection(), mine, all);
    std::printf("filled %lld rows (%lld of 120.001) in %.0f s\n", all, mine, t.elapsed() / 1e3);

    const StatementQuery q{"120.001", QDate(2026, 1, 1), QDate(2027, 12, 31), false};
    qint64 rows = 0;
    double bare = 1e9;
    for (int i = 0; i < 3; ++i) bare = std::min(bare, bareSelect(db.connection(), q, rows));
    t.restart();
    statement::totals(db.connection(), q);
    std::printf("bare row query: %lld rows in %.3f s; the totals query %.3f s\n", rows, bare,
                t.elapsed() / 1e3);

    const auto s = db.settings();
    const QStringList base = {"--host",     s.host,    "--port",     QString::number(s.port),
                              "--user",     s.user,    "--password", s.password,
                              "--database", db.name(), "report",     "statement",
                              "--account",  "120.001", "--date1",    "2026-01-01"};
    QTemporaryDir dir;
    for (const char* format : {"csv", "html", "pdf"}) {
      const QString out = dir.filePath(QStringLiteral("s.") + format);
      const Run r =
          best(base + QStringList{"--date2", "2027-12-31", "--format", format, "--output", out});
      std::printf("%-4s %6.3f s wall (%.2f× the bare query), %.3f s cpu, peak %ld KB, exit %d",
                  format, r.seconds, r.seconds / bare, r.cpu, r.peakKb, r.status);
      if (QLatin1String(format) == QLatin1String("pdf")) {
        const int n = pages(out);
        std::printf(", %d pages, %.0f pages/s", n, n / r.seconds);
      } else {
        std::printf(", %lld bytes", static_cast<qint64>(QFile(out).size()));
      }
      std::printf("\n");
    }
    // A day's rows against all of them: what each row adds to the peak.
    qint64 dayRows = 0;
    bareSelect(db.connection(), {"120.001", QDate(2026, 1, 1), QDate(2026, 1, 1), false}, dayRows);
    const Run day =
        best(base + QStringList{"--date2", "2026-01-01", "--output", dir.filePath("d")});
    const Run year =
        best(base + QStringList{"--date2", "2027-12-31", "--output", dir.filePath("y")});
    std::printf("csv peak %ld KB for %lld rows, %ld KB for %lld: %.0f bytes a row\n", day.peakKb,
                dayRows, year.peakKb, rows,
                (year.peakKb - day.peakKb) * 1024.0 / std::max<qint64>(1, rows - dayRows));
  }
  test::TestServer::stop();
  return 0;
}
