// How close the stock panel's load of one group comes to its two bare queries: 50,000 movements
// and 100,000 depot rows of one group among others, read and walked against the same rows read
// alone through QtSql.
//   build/bench/tolvek_panel_bench [movements] [depot-rows]     (default 50000 100000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "stock/StockPanel.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;

namespace {

// Group G0001 holds `moves` movements and `depot` depot rows over 50 products, one in ten of them
// without a card; 99 other groups hold as many again between them.
void fill(Connection& c, qint64 moves, qint64 depot) {
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim) SELECT CONCAT('G', LPAD(seq, 4, '0')), "
      "CONCAT('Grup ', seq) FROM seq_1_to_100");
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, BirimMik) SELECT 'G0001', "
      "CONCAT('U', seq), 'Ürün', 0.5 + seq / 10 FROM seq_1_to_50 WHERE seq % 10 <> 0");
  Transaction t(c, QStringLiteral("filling"));
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) SELECT IF(seq % 2 = 0, 'G0001', CONCAT('G', LPAD(2 + seq % "
      "99, 4, '0'))), TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, ELT(1 + seq % 5, '1', "
      "'5', '2', '8', 'Z'), seq, seq % 7, '', 'YTL', 1 + seq % 50, IF(seq % 5 IN (0, 2, 3), "
      "seq % 40, 0), IF(seq % 5 IN (1, 3, 4), seq % 30, 0), seq % 3, 18, 0 "
      "FROM seq_1_to_100000000 WHERE seq <= :n",
      {{":n", 2 * moves}});
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) SELECT IF(seq % 2 = 0, 'G0001', CONCAT('G', LPAD(2 + seq % 99, 4, '0'))), "
      "CONCAT('U', 1 + seq % 50), TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, seq, 0, '', "
      "1, seq % 9, seq % 4, IF(seq % 3 = 0, 'E', ''), NULL FROM seq_1_to_100000000 "
      "WHERE seq <= :n",
      {{":n", 2 * depot}});
  t.commit();
  c.exec("ANALYZE TABLE tlvks, tlvkd, tlvkp");
}

// The panel's two queries alone, every value of every row read.
double bare(Connection& c) {
  QElapsedTimer t;
  t.start();
  QSqlQuery s = c.exec(
      "SELECT Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, Cikis, Indirim, Kdv, "
      "Kalitein FROM tlvks WHERE GrupKodu = :g ORDER BY " +
          QString::fromLatin1(stock::kHistoryOrder),
      {{":g", "G0001"}});
  while (s.next()) {
    for (int i = 0; i < 12; ++i) s.value(i);
  }
  QSqlQuery d = c.exec(
      "SELECT D.Giris, D.Cikis, D.Onay, P.BirimMik FROM tlvkd AS D INNER JOIN tlvkp AS P ON "
      "D.GrupKodu = P.GrupKodu AND D.UrunKodu = P.UrunKodu WHERE D.GrupKodu = :g",
      {{":g", "G0001"}});
  while (d.next()) {
    for (int i = 0; i < 4; ++i) d.value(i);
  }
  return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const qint64 moves = argc > 1 ? QString(argv[1]).toLongLong() : 50000;
  const qint64 depot = argc > 2 ? QString(argv[2]).toLongLong() : 100000;
  {
    test::FreshDatabase db;
    db.connection().exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
    fill(db.connection(), moves, depot);
    double bareBest = 1e9, panelBest = 1e9;
    PanelData d;
    // The best of five each, alternated: the machine is shared.
    for (int i = 0; i < 5; ++i) {
      bareBest = std::min(bareBest, bare(db.connection()));
      QElapsedTimer t;
      t.start();
      d = stock::loadPanel(db.connection(), "G0001", true, true);
      panelBest = std::min(panelBest, t.nsecsElapsed() / 1e9);
    }
    std::printf("movements %zu, carded depot rows %lld\n", d.movements.size(), d.depot.rows);
    std::printf("bare queries %.3f s, panel load %.3f s: %.2f× the bare queries\n", bareBest,
                panelBest, panelBest / bareBest);
  }
  test::TestServer::stop();
  return 0;
}
