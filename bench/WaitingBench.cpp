// The allocation- and dispatch-waiting lists over a firm of 100,000 sales lines and 300,000 depot
// rows, each as its screen computes it against its own query read forward-only, bare.
//   build/bench/tolvek_waiting_bench [--runs N] [--lines N] [--depot N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Measure.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "documents/WaitingLists.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

struct Sizes {
  int runs = 7;
  qint64 lines = 100000;
  qint64 depot = 300000;
};

// Documents of 50 lines over 500 groups; each line has three depot rows, which cover it in
// full, within the margin or only partly; a fifth of the rows wait for dispatch.
void fill(Connection& c, const Sizes& s) {
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) SELECT CONCAT('G', LPAD(seq % 500, 4, '0')), "
      "TIMESTAMP('2026-01-01') + INTERVAL ((seq DIV 50) % 365) DAY, IF(seq % 10 = 0, '1', '5'), "
      "1 + (seq DIV 50), seq % 50, CONCAT(IF(seq % 7 = 0, 'Ö', ''), '120.', "
      "LPAD((seq DIV 50) % 100, 4, '0')), 'YTL', 10, IF(seq % 10 = 0, 1.5 * 3, 0), "
      "IF(seq % 10 = 0, 0, 1.5 * 3 + (seq % 3) * 0.5), 0, 18, 0 FROM seq_0_to_100000000 "
      "WHERE seq < :n",
      {{":n", s.lines}});
  // Depot row k belongs to line k DIV 3, of the same document and group.
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) SELECT CONCAT('G', LPAD((seq DIV 3) % 500, 4, '0')), "
      "CONCAT('B', 1000 + (seq % 3) * 100), TIMESTAMP('2026-01-01') + INTERVAL "
      "(((seq DIV 3) DIV 50) % 365) DAY, 1 + ((seq DIV 3) DIV 50), seq % 2, CONCAT(IF((seq DIV 3) "
      "% 7 = 0, 'Ö', ''), '120.', LPAD(((seq DIV 3) DIV 50) % 100, 4, '0')), 0.5, "
      "IF((seq DIV 3) % 10 = 0, 3, 0), IF((seq DIV 3) % 10 = 0, 0, 3), "
      "IF(seq % 5 = 0, 'H', 'E'), TIMESTAMP('2026-01-01') FROM seq_0_to_100000000 "
      "WHERE seq < :n",
      {{":n", s.depot}});
  c.exec("ANALYZE TABLE tlvks, tlvkd");
}

// The list's own statement with its values bound, every column of every row read forward-only:
// the least a program pays for the same rows.
class Bare {
 public:
  Bare(Connection& c, const QString& sql, const std::vector<QVariant>& values)
      : q_(prepareBare(c, sql)), values_(values) {}
  qint64 run() { return drain(q_, values_); }

 private:
  QSqlQuery q_;
  std::vector<QVariant> values_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes s;
  bench::readSizes(
      app.arguments(), s.runs,
      {{"--lines", [&](qint64 v) { s.lines = v; }}, {"--depot", [&](qint64 v) { s.depot = v; }}});
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fill(c, s);
  std::printf("Firma dolduruldu: %.1f s (%lld satır, %lld depo satırı)\n", t.elapsed() / 1000.0,
              static_cast<long long>(s.lines), static_cast<long long>(s.depot));

  Bare allocation(
      c,
      QStringLiteral(
          "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.Firma, s.Cikis, d.Sevk FROM tlvks AS s "
          "JOIN (SELECT EvrakNo, GrupKodu, SUM(Cikis * Brmik) AS Sevk FROM tlvkd "
          "GROUP BY EvrakNo, GrupKodu) AS d ON d.EvrakNo = s.EvrakNo AND d.GrupKodu = s.GrupKodu "
          "WHERE s.EvrakTip = ? AND s.Cikis - d.Sevk > ? ORDER BY s.EvrakNo, s.GrupKodu, s.Sira"),
      {QStringLiteral("5"), waiting::kAllocationMargin});
  Bare dispatch(
      c,
      QStringLiteral("SELECT EvrakNo, Tarih, GrupKodu, UrunKodu, Firma, Cikis, Brmik FROM tlvkd "
                     "WHERE Onay <> ? AND Firma <> ? AND Firma > ? AND Cikis > Giris "
                     "ORDER BY EvrakNo, GrupKodu, UrunKodu, Sira"),
      {QStringLiteral("E"), kNoAccount, QString("")});

  std::vector<double> oursA, bareA, oursD, bareD;
  qint64 rowsA = 0, rowsD = 0;
  for (int run = 0; run < s.runs; ++run) {
    bareA.push_back(seconds([&] { rowsA = allocation.run(); }));
    oursA.push_back(seconds([&] {
      if (waiting::allocationWaiting(c).table.rowCount() != rowsA) std::fprintf(stderr, "fark\n");
    }));
    bareD.push_back(seconds([&] { rowsD = dispatch.run(); }));
    oursD.push_back(seconds([&] {
      if (waiting::dispatchWaiting(c).table.rowCount() != rowsD) std::fprintf(stderr, "fark\n");
    }));
  }
  const std::vector<Line> lines = {
      {QStringLiteral("depo ayırım bekleyenler"), rowsA, median(oursA), median(bareA), 1.5},
      {QStringLiteral("depo sevk bekleyenler"), rowsD, median(oursD), median(bareD), 1.5}};
  std::printf("\n| Liste | Satır | Tolvek | Yalın | Oran | Hedef | Sonuç |\n");
  printTable(lines, Unit::Milliseconds);
  return 0;
}
