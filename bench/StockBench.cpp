// The stock panel and the cost walk against the bare server: one group of 50,000 movements and
// 100,000 depot rows among others, loaded as the panel loads it against its two queries read
// forward-only; and the production walk over a million rows in memory against reading them.
//   build/bench/tolvek_stock_bench [--runs N] [--movements N] [--depot N] [--walk N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "Measure.h"
#include "data/Connection.h"
#include "stock/StockCost.h"
#include "stock/StockPanel.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

struct Sizes {
  int runs = 5;
  qint64 movements = 50000;
  qint64 depot = 100000;
  qint64 walk = 1000000;
};

const QString kGroup = QStringLiteral("P0001");

// Every fourth movement and depot row of the table is the measured group's; the rest go round 49
// others. Types as a trading year has them; dates over the year; ten products with cards.
void fill(Connection& c, const Sizes& s) {
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim, Firma, TGrup, Tm1, Tm2, Tm3, Birim, KDV, Dvz, Fiyat, "
      "HesTip, Takip, Oz1, Oz2, Oz3, Oz4) SELECT CONCAT('P', LPAD(seq, 4, '0')), "
      "CONCAT('Parke ', seq), '', '', 14, 70, 10, 'm2', 18, 'YTL', 25, '153.01', 'P', '', '', '', "
      "'' FROM seq_1_to_50");
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) SELECT "
      "CONCAT('P', LPAD(g.seq, 4, '0')), CONCAT('B', 1000 + p.seq * 100), "
      "CONCAT('Boy ', 1000 + p.seq * 100), 1000 + p.seq * 100, (1000 + p.seq * 100) * 0.0007, '' "
      "FROM seq_1_to_50 g, seq_1_to_10 p");
  const qint64 all = 4 * s.movements;
  for (qint64 first = 1; first <= all; first += 100000) {
    Transaction t(c, QStringLiteral("filling"));
    c.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
        "Cikis, Indirim, Kdv, Kalitein) SELECT "
        "IF(seq % 4 = 0, 'P0001', CONCAT('P', LPAD(2 + seq % 49, 4, '0'))), "
        "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, ELT(1 + seq % 8, '1', '5', '5', '2', "
        "'8', '5', 'Z', '6'), seq, seq % 5, 'MUS', 'YTL', 10 + seq % 37, "
        "IF(seq % 8 IN (0, 3, 4), 5 + seq % 20, 0), IF(seq % 8 IN (1, 2, 5, 7), 1 + seq % 7, 0), "
        "seq % 3 * 5, 18, 0 FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        {{":first", first}, {":last", std::min(all, first + 99999)}});
    t.commit();
  }
  const qint64 depotAll = 4 * s.depot;
  for (qint64 first = 1; first <= depotAll; first += 100000) {
    Transaction t(c, QStringLiteral("filling"));
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
        "Onay, Sevk) SELECT IF(seq % 4 = 0, 'P0001', CONCAT('P', LPAD(2 + seq % 49, 4, '0'))), "
        "CONCAT('B', 1000 + (1 + seq % 10) * 100), TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) "
        "DAY, seq DIV 2, seq % 5, 'MUS', 0.7, IF(seq % 3 = 0, seq % 30, 0), "
        "IF(seq % 3 <> 0, seq % 20, 0), IF(seq % 5 = 0, '', 'E'), TIMESTAMP('2026-01-01') "
        "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        {{":first", first}, {":last", std::min(depotAll, first + 99999)}});
    t.commit();
  }
  c.exec("ANALYZE TABLE tlvks, tlvkd, tlvkp");
}

// The panel's two queries alone, every value of every row read: the movements in history order
// and the columns of the carded depot rows the totals need.
qint64 barePanel(Connection& c) {
  qint64 rows = drain(c,
                      QStringLiteral("SELECT Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, "
                                     "Giris, Cikis, Indirim, Kdv, Kalitein FROM tlvks WHERE "
                                     "GrupKodu = :g ORDER BY ") +
                          QLatin1String(stock::kHistoryOrder),
                      {{":g", kGroup}});
  rows += drain(c,
                "SELECT D.Giris, D.Cikis, D.Onay, P.BirimMik FROM tlvkd AS D INNER JOIN tlvkp AS P "
                "ON D.GrupKodu = P.GrupKodu AND D.UrunKodu = P.UrunKodu WHERE D.GrupKodu = :g",
                {{":g", kGroup}});
  return rows;
}

Line panel(Connection& c, const Sizes& s) {
  std::vector<double> ours, bare;
  qint64 rows = 0;
  for (int run = 0; run < s.runs; ++run) {
    bare.push_back(seconds([&] { rows = barePanel(c); }));
    ours.push_back(seconds([&] {
      const PanelData d = stock::loadPanel(c, kGroup, true, true);
      if (d.movements.empty()) std::fprintf(stderr, "boş panel\n");
    }));
  }
  return {QStringLiteral("stok paneli"), rows, median(ours), median(bare), 1.5};
}

Line walk(Connection& c, const Sizes& s) {
  // A million rows read once from the server: the movements of every group, as a report reads
  // them, and the same rows walked in memory.
  std::vector<Movement> rows;
  rows.reserve(static_cast<std::size_t>(s.walk));
  std::vector<double> ours, bare;
  for (int run = 0; run < s.runs; ++run) {
    bare.push_back(seconds([&] {
      rows.clear();
      QSqlQuery q = c.exec(QStringLiteral("SELECT EvrakTip, EvrakNo, Fiyat, Giris, Cikis, Indirim "
                                          "FROM tlvks ORDER BY GrupKodu, ") +
                               QLatin1String(stock::kHistoryOrder) + QStringLiteral(" LIMIT :n"),
                           {{":n", s.walk}});
      while (q.next()) {
        Movement m;
        m.EvrakTip = q.value(0).toString();
        m.EvrakNo = q.value(1).toLongLong();
        m.Fiyat = q.value(2).toDouble();
        m.Giris = q.value(3).toDouble();
        m.Cikis = q.value(4).toDouble();
        m.Indirim = q.value(5).toDouble();
        rows.push_back(std::move(m));
      }
    }));
    long double sink = 0;
    ours.push_back(seconds([&] {
      RunningAverageCost cost(CostRules::production());
      for (const Movement& m : rows) cost.add(m);
      sink += cost.state().P;
    }));
    if (sink < 0) std::fprintf(stderr, "\n");
  }
  return {QStringLiteral("maliyet yürüyüşü"), static_cast<qint64>(rows.size()), median(ours),
          median(bare), 0.1};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes s;
  bench::readSizes(app.arguments(), s.runs,
                   {{"--movements", [&](qint64 v) { s.movements = v; }},
                    {"--depot", [&](qint64 v) { s.depot = v; }},
                    {"--walk", [&](qint64 v) { s.walk = v; }}});
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fill(c, s);
  // The walk reads a million rows: the table gets them when it has fewer.
  const qint64 have = c.scalar("SELECT COUNT(*) FROM tlvks").toLongLong();
  if (have < s.walk) {
    c.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis, "
        "Indirim) SELECT CONCAT('Y', LPAD(seq % 100, 4, '0')), TIMESTAMP('2026-01-01') + "
        "INTERVAL (seq % 365) DAY, ELT(1 + seq % 4, '1', '5', '2', '5'), seq, 0, 10 + seq % 13, "
        "IF(seq % 2 = 0, 3, 0), IF(seq % 2 = 1, 2, 0), 0 FROM seq_1_to_100000000 WHERE seq <= :n",
        {{":n", s.walk - have}});
  }
  std::printf("Firma dolduruldu: %.1f s\n", t.elapsed() / 1000.0);
  std::vector<Line> lines = {panel(c, s), walk(c, s)};
  printTable(lines, Unit::Seconds);
  return 0;
}
