// The tracking panel in a firm of 20,000 sales documents (100,000 lines, 300,000 depot rows) and
// 5,000 purchases: its list of the sales against the bare list statement read forward-only, and
// moving to a document against the bare pair of statements by number; the statements and the
// rows read without an index while moving are counted.
//   build/bench/tolvek_tracking_bench [--runs N] [--documents N]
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
#include "data/Connection.h"
#include "documents/Tracking.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

constexpr int kLinesPerDocument = 5;
// Depot rows map to documents the same way in fifteens; their Sira is seq % 5, so it runs from 0
// to 4.
constexpr int kDepotPerDocument = 15;
// Numbered after the sales and typed '1', so the list, bound to '5', never returns them.
constexpr qint64 kPurchases = 5000;

// Documents 1 to sales are sales ('5') and the next kPurchases numbers are purchases; only sales
// get an address row, lines and depot rows, and all lines share the date 2026-01-01.
void fill(Connection& c, qint64 sales) {
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, LIMITB, LIMITA) SELECT "
      "CONCAT('120.', LPAD(seq, 4, '0')), 'YTL', '', CONCAT('Müşteri ', seq), '', 0, 0 "
      "FROM seq_1_to_200");
  // One card per account, so that the bare join gives the same rows as the panel.
  c.exec(
      "INSERT INTO tlvkf (KARTON, ADI, ADRES1, SEHIR) SELECT CONCAT('120.', LPAD(seq, 4, '0')), "
      "CONCAT('MÜŞTERİ ', seq), 'Kordon Cad. 5', 'İzmir' FROM seq_1_to_200");
  // Groups G0001 to G0500, the whole range that the lines' 1 + seq % 500 and the depot rows' group
  // formula produce.
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim, Birim, KDV, Dvz, Fiyat) SELECT "
      "CONCAT('G', LPAD(seq, 4, '0')), CONCAT('Parke ', seq), 'm2', 18, 'YTL', 25 "
      "FROM seq_1_to_500");
  // Ten cards per group, B1100 to B2000; the depot rows' 1 + seq % 10 gives exactly that range, so
  // every depot row's join finds a card, B1100 with BirimMik 0.77.
  c.exec(
      "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) SELECT "
      "CONCAT('G', LPAD(g.seq, 4, '0')), CONCAT('B', 1000 + p.seq * 100), "
      "CONCAT('Boy ', 1000 + p.seq * 100), 1000 + p.seq * 100, (1000 + p.seq * 100) * 0.0007, '' "
      "FROM seq_1_to_500 g, seq_1_to_10 p");
  const qint64 all = sales + kPurchases;
  // Accounts cycle over 120.0001 to 120.0200, each with a card; sales states are '0', '1' or '2',
  // all below 'X', while every fourth purchase is 'X'.
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
      "VALOR, ILGI, BELGE, OK, HESAP) SELECT CONCAT('120.', LPAD(1 + seq % 200, 4, '0')), "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, IF(seq <= :s, '5', '1'), seq, 1, "
      "'YTL', 1, IF(seq <= :s, 1000 + seq, 0), IF(seq <= :s, 0, 500 + seq), 'ADMIN', "
      "TIMESTAMP('2026-01-01') + INTERVAL (seq % 365) DAY, 0, '', IF(seq <= :s, ELT(1 + seq % 3, "
      "'0', '1', '2'), ELT(1 + seq % 4, '0', '1', '2', 'X')), '' FROM seq_1_to_100000000 WHERE seq "
      "<= :n",
      {{":s", sales}, {":n", all}});
  // One address per sales number, so the list's join to tlvkg neither adds nor drops rows.
  c.exec(
      "INSERT INTO tlvkg (EvrakNo, Adres1, Adres2, Adres3, Ek1) SELECT seq, 'Şantiye', 'Blok B', "
      "'Bornova', '' FROM seq_1_to_100000000 WHERE seq <= :s",
      {{":s", sales}});
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) SELECT CONCAT('G', LPAD(1 + seq % 500, 4, '0')), "
      "TIMESTAMP('2026-01-01'), '5', 1 + (seq - 1) DIV :per, 0, '120.0001', 'YTL', 10, 0, "
      "10 + seq % 7, 0, 18, 0 FROM seq_1_to_100000000 WHERE seq <= :n",
      {{":per", kLinesPerDocument}, {":n", sales * kLinesPerDocument}});
  // Three products on each line's group, some sent.
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) SELECT CONCAT('G', LPAD(1 + ((seq - 1) DIV 3 + 1) % 500, 4, '0')), "
      "CONCAT('B', 1000 + (1 + seq % 10) * 100), TIMESTAMP('2026-01-01'), "
      "1 + (seq - 1) DIV :per, seq % 5, '120.0001', 0.7, 0, 1 + seq % 4, IF(seq % 3 = 0, 'H', "
      "'E'), TIMESTAMP('2026-01-05') FROM seq_1_to_100000000 WHERE seq <= :n",
      {{":per", kDepotPerDocument}, {":n", sales * kDepotPerDocument}});
  // Refreshes the table statistics so the timed plans are chosen on the filled data.
  c.exec("ANALYZE TABLE tlvkc, tlvks, tlvkd, tlvkf, tlvkg, tlvkp, tlvku");
}

// The statements as they stand, prepared once, every value of every row read forward-only.
class Bare {
 public:
  // Statements are prepared here, once, so the timings cover execution and reading only.
  explicit Bare(Connection& c) : c_(c) {
    list_ = prepare(
        "SELECT tlvkc.EVRAK,tlvkc.FIRMAKOD,tlvkc.TARIH,tlvkc.T, (tlvkc.BORC+tlvkc.ALACAK) as STut "
        ", tlvkf.ADI as FirmaAdi, tlvkg.Adres1 FROM tlvkc LEFT JOIN tlvkg ON "
        "tlvkc.EVRAK=tlvkg.EvrakNo LEFT JOIN tlvkf ON tlvkc.FIRMAKOD=tlvkf.KARTON WHERE tlvkc.T = "
        "? AND tlvkc.OK < 'X' ORDER BY tlvkc.EVRAK");
    depot_ = prepare(
        "SELECT tlvkd.*, ((tlvkd.Giris+tlvkd.Cikis)*tlvkp.BirimMik) as Miktar FROM tlvkd LEFT "
        "JOIN tlvkp ON tlvkd.GrupKodu = tlvkp.GrupKodu AND tlvkd.UrunKodu=tlvkp.UrunKodu WHERE "
        "tlvkd.EvrakNo = ?");
    lines_ = prepare(
        "SELECT tlvks.*, (tlvks.Giris+tlvks.Cikis) as MTut , tlvku.Tanim as UrunAdi FROM tlvks "
        "LEFT JOIN tlvku ON tlvks.GrupKodu=tlvku.GrupKodu WHERE tlvks.EvrakNo = ?");
  }

  // Binds type '5'; with every sales state below 'X', this returns one row per sales document,
  // 20,000 by default.
  qint64 list() { return drain(list_, {QStringLiteral("5")}); }
  // For a sales number the depot statement reads 15 rows and the line statement 5, so 20 in all.
  qint64 detail(qint64 number) { return drain(depot_, {number}) + drain(lines_, {number}); }

 private:
  QSqlQuery prepare(const char* sql) { return prepareBare(c_, QLatin1String(sql)); }

  // Held by reference: the connection must outlive the Bare.
  Connection& c_;
  QSqlQuery list_, depot_, lines_;
};

// Reads one session counter from the second column of SHOW SESSION STATUS; answers -1 when the
// server returns no row for the name.
qint64 status(Connection& c, const char* name) {
  // The counter's name is one of this file's fixed words, not a value.
  QSqlQuery q = c.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(name)));
  return q.next() ? q.value(1).toLongLong() : -1;
}

// What a piece of work cost the server in statements and in rows read by scanning a table,
// less what reading the counters costs.
struct ServerWork {
  // Com_select, the session's count of SELECT statements.
  qint64 selects = 0;
  // Handler_read_rnd_next, the rows read by scanning a table in order, which indexed lookups leave
  // at zero.
  qint64 scanned = 0;
};
// Counters are read twice before the work; the change between those two readings is taken as one
// reading's own cost and subtracted. Example: selects at 100, then 101, then 104 after the work
// give 104 − 101 − 1 = 2.
ServerWork serverWork(Connection& c, const std::function<void()>& work) {
  auto take = [&c] {
    return ServerWork{status(c, "Com_select"), status(c, "Handler_read_rnd_next")};
  };
  const ServerWork a = take();
  const ServerWork b = take();
  work();
  const ServerWork e = take();
  return {e.selects - b.selects - (b.selects - a.selects),
          e.scanned - b.scanned - (b.scanned - a.scanned)};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 7;
  qint64 sales = 20000;
  const QStringList args = app.arguments();
  // Flag-value pairs; runs are at least 5 and documents at least 100, so number below is at least
  // 50 and always names a sales document.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    const qint64 v = args[i + 1].toLongLong();
    if (args[i] == QLatin1String("--runs"))
      runs = static_cast<int>(std::max<qint64>(5, v));
    else if (args[i] == QLatin1String("--documents"))
      sales = std::max<qint64>(100, v);
  }
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fill(c, sales);
  std::printf("Firma dolduruldu: %.1f s (%lld satış, %lld alış)\n", t.elapsed() / 1000.0,
              static_cast<long long>(sales), static_cast<long long>(kPurchases));

  TrackingChoice sold;  // "Satış", every state below "X", by number
  // The middle sales document, 10,000 by default.
  const qint64 number = sales / 2;
  Bare bare(c);
  std::vector<double> oursList, bareList, oursMove, bareMove;
  qint64 listRows = 0, bareRows = 0, moveRows = 0;
  // Each run times the bare list, the panel list, the bare pair and the panel move, in that order.
  for (int run = 0; run < runs; ++run) {
    bareList.push_back(seconds([&] { bareRows = bare.list(); }));
    oursList.push_back(
        seconds([&] { listRows = static_cast<qint64>(tracking::documents(c, sold).size()); }));
    // The move's row count comes from the bare pair only; the panel's result is discarded inside
    // the timing.
    bareMove.push_back(seconds([&] { moveRows = bare.detail(number); }));
    oursMove.push_back(seconds([&] { (void)tracking::detail(c, number); }));
  }
  // The panel and the bare list must agree on the row count of the last run; otherwise no table is
  // printed and the exit status is 1.
  if (listRows != bareRows) {
    std::fprintf(stderr, "liste farklı: %lld / %lld satır\n", static_cast<long long>(listRows),
                 static_cast<long long>(bareRows));
    return 1;
  }
  TrackedDetail detail;
  // One more move, untimed and counted on the server; detail keeps its result for the line and
  // depot counts printed below.
  const ServerWork moving = serverWork(c, [&] { detail = tracking::detail(c, number); });

  const std::vector<Line> lines = {
      {QStringLiteral("takip listesi"), listRows, median(oursList), median(bareList), 1.5},
      {QStringLiteral("evrağa geçiş"), moveRows, median(oursMove), median(bareMove), 1.5}};
  printTable(lines, Unit::Milliseconds);
  // Exactly the two statements and no scanned row, the target printed beside the result.
  const bool indexed = moving.selects == 2 && moving.scanned == 0;
  std::printf(
      "\nEvrağa geçiş (%lld kalem, %lld depo satırı): %lld sorgu, taranarak okunan %lld satır "
      "(hedef: 2 sorgu, 0 satır) — %s\n",
      static_cast<long long>(detail.lines.size()), static_cast<long long>(detail.depot.size()),
      static_cast<long long>(moving.selects), static_cast<long long>(moving.scanned),
      indexed ? "tuttu" : "tutmadı");
  return 0;
}
