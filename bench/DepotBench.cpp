// The depot stock on hand of one group of 50,000 depot rows among others, for the product
// selection and for the stock view, against one ordered pass over the group's rows joined with
// their cards, read forward-only.
//   build/bench/tolvek_depot_bench [--runs N] [--rows N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Measure.h"
#include "data/Connection.h"
#include "stock/DepotStock.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

struct Sizes {
  int runs = 5;
  qint64 rows = 50000;
};

const QString kGroup = QStringLiteral("P0001");

// Every fourth depot row is the measured group's; the rest go round 49 others. Eleven product
// codes, ten of them with cards; counts in and out as a year of purchases and sales gives them.
void fill(Connection& c, const Sizes& s) {
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) SELECT "
      "CONCAT('P', LPAD(g.seq, 4, '0')), CONCAT('B', 1000 + p.seq * 100), "
      "CONCAT('Boy ', 1000 + p.seq * 100), 1000 + p.seq * 100, (1000 + p.seq * 100) * 0.0007, '' "
      "FROM seq_1_to_50 g, seq_1_to_10 p");
  const qint64 all = 4 * s.rows;
  for (qint64 first = 1; first <= all; first += 100000) {
    Transaction t(c, QStringLiteral("filling"));
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
        "Onay, Sevk) SELECT IF(seq % 4 = 0, 'P0001', CONCAT('P', LPAD(2 + seq % 49, 4, '0'))), "
        "CONCAT('B', 1000 + (1 + seq % 11) * 100), TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) "
        "DAY, seq DIV 2, seq % 5, 'MUS', 0.7, IF(seq % 3 = 0, 20 + seq % 30, 0), "
        "IF(seq % 3 <> 0, seq % 20, 0), IF(seq % 5 = 0, '', 'E'), TIMESTAMP('2026-01-01') "
        "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        {{":first", first}, {":last", std::min(all, first + 99999)}});
    t.commit();
  }
  c.exec("ANALYZE TABLE tlvkd, tlvkp");
}

Line measure(Connection& c, const Sizes& s, const QString& name, const QString& bareSql,
             const std::function<std::size_t()>& ours) {
  std::vector<double> oursTimes, bareTimes;
  qint64 rows = 0;
  std::size_t products = 0;
  // Interleaved, so that a busy moment of the machine falls on both.
  for (int run = 0; run < s.runs; ++run) {
    bareTimes.push_back(seconds([&] { rows = drain(c, bareSql, {{":g", kGroup}}); }));
    oursTimes.push_back(seconds([&] { products = ours(); }));
  }
  if (products == 0) std::fprintf(stderr, "%s: boş liste\n", qPrintable(name));
  return {name, rows, median(oursTimes), median(bareTimes), 1.5};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes s;
  bench::readSizes(app.arguments(), s.runs, {{"--rows", [&](qint64 v) { s.rows = v; }}});
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fill(c, s);
  std::printf("Firma dolduruldu: %.1f s\n", t.elapsed() / 1000.0);
  const std::vector<Line> lines = {
      measure(
          c, s, QStringLiteral("ürün seçme mevcudu"),
          QStringLiteral("SELECT tlvkd.*, tlvkp.BirimMik, tlvkp.Tm1 FROM tlvkd INNER JOIN tlvkp "
                         "ON tlvkd.GrupKodu = tlvkp.GrupKodu AND tlvkd.UrunKodu = "
                         "tlvkp.UrunKodu WHERE tlvkd.GrupKodu = :g ORDER BY tlvkd.GrupKodu, "
                         "tlvkd.UrunKodu"),
          [&] { return depot::onHand(c, kGroup).size(); }),
      measure(c, s, QStringLiteral("depo mevcut"),
              QStringLiteral("SELECT tlvkd.*, tlvkp.Tanim, tlvkp.BirimMik FROM tlvkd LEFT JOIN "
                             "tlvkp ON tlvkp.UrunKodu = tlvkd.UrunKodu AND tlvkp.GrupKodu = "
                             "tlvkd.GrupKodu WHERE tlvkd.GrupKodu = :g ORDER BY tlvkd.GrupKodu, "
                             "tlvkd.UrunKodu"),
              [&] { return depot::stockView(c, kGroup).size(); })};
  printTable(lines, Unit::Seconds);
  return 0;
}
