// The trial balance and the account movements against their bare queries on 200,000 account
// transactions: each report as tolvek-cli writes its CSV, in-process, against the same SELECT read
// forward-only with every column read; median of interleaved runs.
//   build/bench/tolvek_account_reports_bench [--runs N] [--rows N] [--only NAME]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Measure.h"
#include "data/Connection.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

// 500 accounts in four currencies and three kartons, every 50th code without a card; the rows
// go round them over a year, of every kind the program writes, value dates up to 60 days later.
void fill(Connection& c, qint64 rows) {
  // Only the codes with seq % 50 <> 0 get a card, which gives 490 of the 500 codes: 120.050,
  // 120.100 and so on have none. The currency follows seq % 4 (0 and 3 YTL, 1 USD, 2 EUR) and the
  // karton follows seq % 3.
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) "
      "SELECT CONCAT('120.', LPAD(seq, 3, '0')), ELT(1 + seq % 4, 'YTL', 'USD', 'EUR', 'YTL'), "
      "ELT(1 + seq % 3, 'MUSTRI', 'SATICI', 'BANKA'), CONCAT('Firma ', seq), '', 0, 0 "
      "FROM seq_1_to_500 WHERE seq % 50 <> 0");
  // Each batch of at most 100,000 rows is filled in its own transaction. For example, 250,000 rows
  // gives batches 1–100000, 100001–200000 and 200001–250000, the last one cut off by
  // std::min(rows, first + 99999).
  for (qint64 first = 1; first <= rows; first += 100000) {
    Transaction t(c, QStringLiteral("filling"));
    // The account 1 + (seq * 7) % 500 ranges over all 500 codes, so some rows fall on codes with
    // no card, and the LEFT JOINs keep those rows with null card columns. Odd seq carries only a
    // debit and even seq only a credit. VALOR lies 0 to 60 days after TARIH, through seq % 61.
    c.exec(
        "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
        "VALOR, ILGI, BELGE, OK, HESAP) "
        "SELECT CONCAT('120.', LPAD(1 + (seq * 7) % 500, 3, '0')), "
        "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, "
        "ELT(1 + seq % 9, 'M', 'N', 'K', 'L', 'D', '1', '5', 'Z', '6'), seq, 1, "
        "IF(seq % 5 = 0, 'EUR', 'YTL'), 1, "
        "IF(seq % 2 = 1, ROUND(((seq * 7919) % 10000000) / 100, 2), 0), "
        "IF(seq % 2 = 0, ROUND(((seq * 104729) % 10000000) / 100, 2), 0), 'BENCH', "
        "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365 + seq % 61) DAY, 0, '', '1', '100.01' "
        "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        {{":first", first}, {":last", std::min(rows, first + 99999)}});
    t.commit();
  }
  // The statistics are refreshed after the bulk fill, so the plans of both the report and the bare
  // query see the real table sizes.
  c.exec("ANALYZE TABLE tlvkc, tlvkh");
}

// Holds one report in two forms: the tolvek-cli options after "report", and the SELECT with its
// parameters that the report is timed against. goal goes unchanged into the Line that printTable
// shows.
struct ReportPath {
  QString name;
  QStringList options;  // after "report"
  QString bareSql;
  Params bareParams;
  double goal;
};

// Holds the shared head of both trial balance queries. Each path appends its own date conditions
// and then kGroup and its ORDER BY.
const QString kTrialBalance = QStringLiteral(
    "SELECT tlvkc.FIRMAKOD, tlvkh.TANIM, tlvkh.TIP, tlvkh.KARTON, SUM(tlvkc.BORC) AS TBORC, "
    "SUM(tlvkc.ALACAK) AS TALACAK FROM tlvkc LEFT JOIN tlvkh ON tlvkc.FIRMAKOD = tlvkh.HESAPKOD "
    "WHERE tlvkc.FIRMAKOD <> :sentinel AND tlvkc.FIRMAKOD >= :first "
    "AND tlvkc.FIRMAKOD <= :last");
const QString kGroup =
    QStringLiteral(" GROUP BY tlvkc.FIRMAKOD, tlvkh.TANIM, tlvkh.TIP, tlvkh.KARTON");

// The window's names match the placeholders in kTrialBalance and in the date conditions. byValue
// adds :order so the value-date query can drop rows of kind 'Z'.
std::vector<ReportPath> paths() {
  const Params window = {{":sentinel", "zzzzz"},
                         {":first", "000"},
                         {":last", "ZZZ"},
                         {":tar1", QDate(2026, 1, 1)},
                         {":tar2", QDate(2026, 12, 31)}};
  Params byValue = window;
  byValue.emplace_back(":order", "Z");
  const QStringList dates = {"--date1", "2026-01-01", "--date2", "2026-12-31"};
  return {
      {"trial-balance", QStringList{"trial-balance"} + dates,
       kTrialBalance + " AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2" + kGroup +
           " ORDER BY tlvkc.FIRMAKOD",
       window, 1.5},
      {"trial-balance --by-value-date --order-karton",
       QStringList{"trial-balance", "--by-value-date", "--order-karton", "--hide-zero"} + dates,
       kTrialBalance + " AND tlvkc.T <> :order AND tlvkc.TARIH >= :tar1 AND tlvkc.VALOR <= :tar2" +
           kGroup + " ORDER BY tlvkh.KARTON, tlvkc.FIRMAKOD",
       byValue, 1.5},
      {"account-movements", QStringList{"account-movements"} + dates,
       "SELECT tlvkh.TIP, tlvkc.FIRMAKOD, tlvkc.TARIH, tlvkc.T, tlvkc.VALOR, tlvkc.EVRAK, "
       "tlvkc.DVZ, tlvkc.BORC, tlvkc.ALACAK, tlvkc.OK, tlvkh.TANIM, tlvkc.HESAP, tlvkc.BELGE, "
       "tlvkc.ILGI FROM tlvkc LEFT JOIN tlvkh ON tlvkc.FIRMAKOD = tlvkh.HESAPKOD "
       "WHERE tlvkc.FIRMAKOD <> :sentinel AND tlvkc.FIRMAKOD >= :first "
       "AND tlvkc.FIRMAKOD <= :last AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2 "
       "ORDER BY COALESCE(tlvkh.TIP, ''), tlvkc.FIRMAKOD, tlvkc.TARIH, tlvkc.T",
       window, 2.0},
  };
}

// The bare query runs first in every run and the CLI second, and both are in-process. rows keeps
// the count from the last bare drain. The CSV goes into the temporary directory and is overwritten
// on each run.
Line measure(const QString& database, Connection& c, const ReportPath& p, int runs) {
  QTemporaryDir dir;
  const QStringList args = QStringList{"--database", database, "report"} + p.options +
                           QStringList{"--output", dir.filePath("rapor.csv")};
  std::vector<double> ours, bare;
  qint64 rows = 0;
  for (int run = 0; run < runs; ++run) {
    bare.push_back(seconds([&] { rows = drain(c, p.bareSql, p.bareParams); }));
    ours.push_back(seconds([&] {
      const auto r = test::runCliOn(args);
      // A failed report ends the benchmark with status 1, since its timing would not be of the
      // same work.
      if (r.status != 0) {
        std::fprintf(stderr, "report %s: %s\n", qUtf8Printable(p.name), qUtf8Printable(r.err));
        std::exit(1);
      }
    }));
  }
  return {p.name, rows, median(ours), median(bare), p.goal};
}

}  // namespace

// Arguments are read as name–value pairs from index 1. An unknown name skips its value along with
// itself, and an odd trailing argument is ignored.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5;
  qint64 rows = 200000;
  QString only;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    // A value below 5, or one that does not parse and so becomes 0, raises the run count to 5.
    if (args[i] == QLatin1String("--runs")) runs = std::max(5, args[i + 1].toInt());
    if (args[i] == QLatin1String("--rows")) rows = args[i + 1].toLongLong();
    if (args[i] == QLatin1String("--only")) only = args[i + 1];
  }
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  // The buffer pool is set to 512 MB so that the filled tables can stay in memory for both sides
  // of each run.
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fill(c, rows);
  std::printf("Firma dolduruldu: %lld cari hareket, %.1f s\n", rows, t.elapsed() / 1000.0);
  std::vector<Line> lines;
  for (const ReportPath& p : paths()) {
    // --only is compared with the report's first option, so "trial-balance" selects both trial
    // balance paths.
    if (only.isEmpty() || p.options.front() == only)
      lines.push_back(measure(db.name(), c, p, runs));
  }
  printTable(lines, Unit::Milliseconds);
  return 0;
}
