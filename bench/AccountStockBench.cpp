// The account stock movements and the integrity lists against their bare queries, on the stock
// firm (bench/StockFirm.h) grown to 200,000 account rows (vouchers added) and 200,000 depot rows
// (a second depot row for every line), with a few documents broken so that every list has rows:
// each report's compute in-process on an open session, against the same SELECT read forward-only
// with every column read by index; median of interleaved runs.
//   build/bench/tolvek_account_stock_bench [--runs N] [--only NAME]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "Measure.h"
#include "StockFirm.h"
#include "app/TDM.h"
#include "cli/Commands.h"
#include "data/Connection.h"
#include "stock/AccountStock.h"
#include "stock/Integrity.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

// Pairs one report definition, computed in-process on the open session, with its bare SELECT.
// account and list are copied into the session's report fields before any run.
struct ReportPath {
  QString name;
  const ReportDefinition* report;
  QString account;  // the session's report account
  QString list;     // the session's report list
  QString bareSql;
  Params bareParams;
  double goal = 1.5;
};

// Vouchers of two rows each up to 200,000 account rows; a second depot row for every line; then
// every 50th document without its account row, every 40th sale's second line gone, every 100th
// voucher without its credit row.
void grow(Connection& c) {
  // have is the current row count and first is the number just above the highest document. Two
  // rows per voucher brings tlvkc to 200,000: for example, 120,000 rows gives 40,000 vouchers and
  // 80,000 new rows. If have is already above 200,000, vouchers is negative and the WHERE inserts
  // nothing.
  const qint64 have = c.scalar("SELECT COUNT(*) FROM tlvkc").toLongLong();
  const qint64 first = c.scalar("SELECT MAX(EVRAK) FROM tlvkc").toLongLong() + 1;
  const qint64 vouchers = (200000 - have) / 2;
  Transaction t(c, QStringLiteral("filling"));
  // The cross join with seq_1_to_2 writes two rows per voucher. For v.seq = 5 it writes a credit
  // of 100 on 120.006 and a debit of 100 on 320.106, both under document first + 5. T stays within
  // K–N, the range the vouchers list counts.
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, OK, HESAP) SELECT CONCAT(IF(h.seq = 1, '120.', '320.'), LPAD(IF(h.seq = 1, "
      "1 + v.seq % 100, 101 + v.seq % 100), 3, '0')), TIMESTAMP('2026-01-01') + INTERVAL "
      "(v.seq % 365) DAY, ELT(1 + v.seq % 4, 'K', 'L', 'M', 'N'), :first + v.seq, 1, 'YTL', 1, "
      "IF(h.seq = 1, 0, 100), IF(h.seq = 1, 100, 0), 'BENCH', TIMESTAMP('2026-01-01') + "
      "INTERVAL (v.seq % 365) DAY, '1', '' FROM seq_1_to_1000000 v, seq_1_to_2 h "
      "WHERE v.seq <= :vouchers",
      {{":first", first}, {":vouchers", vouchers}});
  // Copies up to 100,000 depot rows with a suffixed product code and Sira + 2, so each copy is a
  // second row of the same document and group.
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) SELECT GrupKodu, CONCAT(UrunKodu, 'X'), Tarih, EvrakNo, Sira + 2, Firma, "
      "Brmik, Giris, Cikis, Onay, Sevk FROM tlvkd WHERE EvrakNo > 0 LIMIT 100000");
  // Removes the account rows of every 50th document from before this fill. Their stock rows then
  // have no account row, which is what the groups list finds.
  c.exec("DELETE FROM tlvkc WHERE EVRAK < :first AND EVRAK % 50 = 0", {{":first", first}});
  c.exec("DELETE FROM tlvks WHERE EvrakNo % 40 = 1 AND Sira = 2 AND EvrakTip = '5'");
  // Drops the credit row of every 100th new voucher. That voucher is left with one row, and the
  // HAVING COUNT(*) <> 2 of the vouchers list catches it.
  c.exec("DELETE FROM tlvkc WHERE EVRAK >= :first AND EVRAK % 100 = 0 AND ALACAK > 0",
         {{":first", first}});
  t.commit();
  c.exec("ANALYZE TABLE tlvkc, tlvks, tlvkd");
}

// Selects the stock rows of every document that has at least one account row on the account. The
// IN subquery lists each document once, no matter how many rows it has there.
const QString kAccountStock = QStringLiteral(
    "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.EvrakTip, s.Fiyat, s.Indirim, s.Giris, s.Cikis, "
    "s.Kdv, s.Kalitein FROM tlvks AS s WHERE s.EvrakNo IN (SELECT c.EVRAK FROM tlvkc AS c WHERE "
    "c.FIRMAKOD = :fKod) AND s.EvrakNo > :opening ORDER BY s.GrupKodu, s.Tarih, s.EvrakNo, "
    "s.Sira");

std::vector<ReportPath> paths() {
  return {
      {"account-stock 120.002",
       &accountStockReport(),
       "120.002",
       {},
       kAccountStock,
       {{":fKod", QStringLiteral("120.002")}, {":opening", 0}}},
      {"account-stock 320.105",
       &accountStockReport(),
       "320.105",
       {},
       kAccountStock,
       {{":fKod", QStringLiteral("320.105")}, {":opening", 0}}},
      {"integrity depot",
       &integrityReport(),
       {},
       "depot",
       "SELECT d.GrupKodu, d.UrunKodu, d.Tarih, d.EvrakNo, d.Giris, d.Cikis, d.Onay, d.Sevk "
       "FROM tlvkd AS d WHERE d.EvrakNo > :opening AND NOT EXISTS (SELECT 1 FROM tlvks AS s "
       "WHERE s.EvrakNo = d.EvrakNo AND s.GrupKodu = d.GrupKodu) "
       "ORDER BY d.GrupKodu, d.UrunKodu, d.Tarih, d.EvrakNo, d.Sira",
       {{":opening", 0}}},
      {"integrity groups",
       &integrityReport(),
       {},
       "groups",
       "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.EvrakTip, s.Giris, s.Cikis FROM tlvks AS s "
       "WHERE s.EvrakNo > :opening AND NOT EXISTS (SELECT 1 FROM tlvkc AS c WHERE c.EVRAK = "
       "s.EvrakNo) ORDER BY s.EvrakNo, s.Sira, s.GrupKodu",
       {{":opening", 0}}},
      {"integrity vouchers",
       &integrityReport(),
       {},
       "vouchers",
       "SELECT EVRAK, COUNT(*) AS ADET FROM tlvkc WHERE T >= :first AND T <= :last GROUP BY "
       "EVRAK HAVING COUNT(*) <> :rows ORDER BY EVRAK",
       {{":first", QStringLiteral("K")}, {":last", QStringLiteral("N")}, {":rows", 2}}},
  };
}

// The session's report fields are set once, before the runs. The bare query runs before compute in
// every run. The check after the loop compares only the last run's counts and ends with status 1
// when they differ.
Line measure(TDM& dm, Connection& c, const ReportPath& p, int runs) {
  std::vector<double> ours, bare;
  qint64 rows = 0;
  int listed = 0;
  dm.report.account = p.account;
  dm.report.list = p.list;
  for (int run = 0; run < runs; ++run) {
    bare.push_back(seconds([&] { rows = drain(c, p.bareSql, p.bareParams); }));
    ours.push_back(seconds([&] { listed = p.report->compute(dm).table.rowCount(); }));
  }
  if (listed != rows) {
    std::fprintf(stderr, "%s: %d rows listed, %lld read bare\n", qUtf8Printable(p.name), listed,
                 static_cast<long long>(rows));
    std::exit(1);
  }
  return {p.name, rows, median(ours), median(bare), p.goal};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The default is 7 runs. A --runs value below 5, or one that does not parse, still gives 5.
  int runs = 7;
  QString only;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--runs")) runs = std::max(5, args[i + 1].toInt());
    if (args[i] == QLatin1String("--only")) only = args[i + 1];
  }
  {
    test::TestServer::instance();
    test::FreshDatabase db;
    Connection& c = db.connection();
    c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
    QElapsedTimer t;
    t.start();
    fillStockFirm(c, StockFirmSize{});
    grow(c);
    std::printf("Firma dolduruldu: %.1f s; tlvkc %lld, tlvks %lld, tlvkd %lld satır\n",
                t.elapsed() / 1000.0, c.scalar("SELECT COUNT(*) FROM tlvkc").toLongLong(),
                c.scalar("SELECT COUNT(*) FROM tlvks").toLongLong(),
                c.scalar("SELECT COUNT(*) FROM tlvkd").toLongLong());
    // Prints, for each measured account, its own rows and the stock rows of its documents, which
    // is the input size of the two account-stock paths.
    for (const char* account : {"120.002", "320.105"}) {
      std::printf("%s: %lld hesap satırı, %lld evrak satırı\n", account,
                  c.scalar("SELECT COUNT(*) FROM tlvkc WHERE FIRMAKOD = :a", {{":a", account}})
                      .toLongLong(),
                  c.scalar("SELECT COUNT(*) FROM tlvkc c JOIN tlvks s ON s.EvrakNo = c.EVRAK "
                           "WHERE c.FIRMAKOD = :a",
                           {{":a", account}})
                      .toLongLong());
    }
    // The report computes on this session, while the bare query reads through c. Both work on the
    // same database.
    const auto dm = cli::openSession(db.settings());
    std::vector<Line> lines;
    for (const ReportPath& p : paths()) {
      // --only matches as a prefix of the name, so "integrity" selects all three integrity lists
      // and "account-stock" selects both accounts.
      if (only.isEmpty() || p.name.startsWith(only)) lines.push_back(measure(*dm, c, p, runs));
    }
    printTable(lines, Unit::Milliseconds);
  }
  test::TestServer::stop();
  return 0;
}
