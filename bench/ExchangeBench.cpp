// The exchange and due-date analysis of one busy account against reading its rows: an account of
// 50,000 rows, 20,000 of them in dollars valued 15 to 60 days on, among 150,000 rows of other
// accounts, with a year of daily rates. Ours is tolvek-cli's CSV, in-process, at a 24 percent
// rate; bare is the account's rows read forward-only with every column read by index; median
// of interleaved runs.
//   build/bench/tolvek_exchange_bench [--runs N]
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

const qint64 kMine = 50000;

void fill(Connection& c) {
  c.exec(
      "INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT, stokdvz) VALUES ('Kur Firması', '2026-01-01', "
      "0, 'YTL')");
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) "
      "SELECT CONCAT('120.', LPAD(seq, 3, '0')), 'YTL', 'MUS', CONCAT('Müşteri ', seq), '', 0, 0 "
      "FROM seq_1_to_200");
  // Two rows of every five of the busy account are in dollars, valued 15 to 60 days after a
  // day of the first 300, so that all of them fall inside the year.
  Transaction t(c, QStringLiteral("filling"));
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, ILGI, BELGE, OK, HESAP) "
      "SELECT '120.001', TIMESTAMP('2026-01-01') + INTERVAL (seq % 300) DAY, "
      "ELT(1 + seq % 3, 'M', 'N', 'L'), seq, 1, IF(seq % 5 < 2, 'USD', 'YTL'), "
      "IF(seq % 5 < 2, 30 + (seq % 100) / 100, 1), "
      "IF(seq % 2 = 1, ROUND(((seq * 7919) % 1000000) / 100, 2), 0), "
      "IF(seq % 2 = 0, ROUND(((seq * 104729) % 1000000) / 100, 2), 0), 'BENCH', "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 300 + IF(seq % 5 < 2, 15 + seq % 46, 0)) DAY, "
      "0, '', '', '100.01' FROM seq_1_to_50000");
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, ILGI, BELGE, OK, HESAP) "
      "SELECT CONCAT('120.', LPAD(2 + seq % 199, 3, '0')), "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, 'M', 100000 + seq, 1, "
      "IF(seq % 5 = 0, 'EUR', 'YTL'), IF(seq % 5 = 0, 38.5, 1), ROUND(seq / 7, 2), 0, 'BENCH', "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365 + 30) DAY, 0, '', '', '100.01' "
      "FROM seq_1_to_150000");
  c.exec(
      "INSERT INTO tlvke (Tarih, Doviz, MerkezAl, MerkezSat, SerbestAl, SerbestSat, BankaAl, "
      "BankaSat) SELECT TIMESTAMP('2026-01-01') + INTERVAL (seq - 1) DAY, d.Doviz, 0, "
      "IF(d.Doviz = 'USD', 30, 38) + seq / 100, 0, 0, 0, 0 "
      "FROM seq_1_to_365, (SELECT 'USD' AS Doviz UNION SELECT 'EUR') d");
  t.commit();
  c.exec("ANALYZE TABLE tlvkc, tlvke");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--runs")) runs = std::max(5, args[i + 1].toInt());
  }
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  QElapsedTimer t;
  t.start();
  fill(c);
  const qint64 revalued = c.scalar(
                               "SELECT COUNT(*) FROM tlvkc WHERE FIRMAKOD = '120.001' AND "
                               "DVZ = 'USD' AND VALOR > TARIH")
                              .toLongLong();
  std::printf("Firma dolduruldu: %.1f s; hesabın %lld satırının %lld tanesi yeniden değerlenir\n",
              t.elapsed() / 1000.0, static_cast<long long>(kMine),
              static_cast<long long>(revalued));

  QTemporaryDir dir;
  const QStringList report = {"--database", db.name(),
                              "report",     "exchange-due-difference",
                              "--account",  "120.001",
                              "--date1",    "2026-01-01",
                              "--date2",    "2026-12-31",
                              "--rate",     "24",
                              "--output",   dir.filePath("rapor.csv")};
  std::vector<double> ours, bare;
  qint64 rows = 0;
  for (int run = 0; run < runs; ++run) {
    bare.push_back(seconds([&] {
      rows = drain(c, QStringLiteral("SELECT * FROM tlvkc WHERE FIRMAKOD = :a"),
                   {{":a", QStringLiteral("120.001")}});
    }));
    ours.push_back(seconds([&] {
      const auto r = test::runCliOn(report);
      if (r.status != 0 || !r.err.isEmpty()) {
        std::fprintf(stderr, "rapor: %s\n", qUtf8Printable(r.err));
        std::exit(1);
      }
    }));
  }
  printTable({{QStringLiteral("exchange-due-difference"), rows, median(ours), median(bare), 2.0}},
             Unit::Milliseconds);
  return 0;
}
