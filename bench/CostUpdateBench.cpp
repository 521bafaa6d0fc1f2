// The production cost update against one ordered pass over the stock rows: a firm of 5,000
// production slips in chains four levels deep over 300 groups and about 100,000 tlvks rows, one
// slip in ten dated back; a run that changes nothing, and a run after a back-dated purchase of
// every raw group that reprices every slip downstream. Then the production report: tolvek-cli's
// `report production` as CSV, in-process, against its query alone read forward-only, on a firm of
// 100,000 slip rows over 300 groups with purchases and sales among them.
//   build/bench/tolvek_cost_bench [--runs N] [--slips N] [--report-rows N] [--only cost|report]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "Measure.h"
#include "data/Connection.h"
#include "data/MultiRowInsert.h"
#include "production/CostUpdate.h"
#include "stock/StockCost.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

const QStringList kRows = {"GrupKodu", "Tarih", "EvrakTip", "EvrakNo", "Sira", "Firma",   "Dvz",
                           "Fiyat",    "Giris", "Cikis",    "Indirim", "Kdv",  "Kalitein"};

QString group(int level, int i) {
  return QStringLiteral("L%1G%2").arg(level).arg(i, 3, 10, QChar('0'));
}

// Level 0 is bought, levels 1-3 are made from the level below; sales take level 3 out.
void fill(Connection& c, int slips) {
  QRandomGenerator random(11);
  Transaction t(c, QStringLiteral("filling"));
  MultiRowInsert rows(c, QStringLiteral("tlvks"), kRows, QStringLiteral("filling"));
  MultiRowInsert heads(c, QStringLiteral("tlvkc"),
                       {"FIRMAKOD", "TARIH", "T", "EVRAK", "BORC", "ALACAK"},
                       QStringLiteral("filling"));
  qint64 number = 1;
  const QDate first(2026, 1, 1);
  auto row = [&](const QString& g, const QDate& d, const char* type, qint64 n, qint64 sira,
                 double price, double in, double out) {
    rows.add({g, d, QString::fromLatin1(type), n, sira, QString(), QString(), price, in, out, 0.0,
              0.0, 0.0});
  };
  // Openings and a year of purchases of the raw groups.
  for (int i = 0; i < 75; ++i) row(group(0, i), first, "1", 0, 0, 10, 1000, 0);
  const int purchases = 20000;
  for (int k = 0; k < purchases; ++k) {
    const qint64 n = number++;
    const QDate d = first.addDays(k * 360 / purchases);
    heads.add({QStringLiteral("320.001"), d, QStringLiteral("1"), n, 0.0, 1.0});
    row(group(0, static_cast<int>(random.bounded(75))), d, "1", n, 1, 8 + random.bounded(40) / 10.0,
        20 + random.bounded(50), 0);
  }
  for (int k = 0; k < slips; ++k) {
    const qint64 n = number++;
    QDate d = first.addDays(1 + k * 359 / slips);
    if (random.bounded(10) == 0) d = d.addDays(-static_cast<int>(random.bounded(20)));
    if (d < first) d = first;
    heads.add({QStringLiteral("zzzzz"), d, QStringLiteral("8"), n, 0.0, 0.0});
    const int level = static_cast<int>(random.bounded(3));
    const int from = static_cast<int>(random.bounded(75));
    row(group(level, from), d, "8", n, 1, 1, 0, 2 + random.bounded(6));
    row(group(level, (from + 1) % 75), d, "8", n, 2, 1, 0, 1 + random.bounded(3));
    row(group(level + 1, from), d, "8", n, 3, 1, 4 + random.bounded(8), 0);
  }
  for (int k = 0; k < 60000; ++k) {
    const qint64 n = number++;
    const QDate d = first.addDays(k * 360 / 60000);
    heads.add({QStringLiteral("120.001"), d, QStringLiteral("5"), n, 1.0, 0.0});
    row(group(3, static_cast<int>(random.bounded(75))), d, "5", n, 1, 50, 0, 1);
  }
  rows.finish();
  heads.finish();
  t.commit();
  c.exec("ANALYZE TABLE tlvks, tlvkc");
}

// One ordered pass: the walk's columns of every tlvks row, by group and history, into structs.
qint64 orderedPass(Connection& c) {
  std::vector<Movement> rows;
  QSqlQuery q = c.exec(QStringLiteral("SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, "
                                      "Giris, Cikis, Indirim FROM tlvks ORDER BY GrupKodu, ") +
                       QLatin1String(stock::kHistoryOrder));
  while (q.next()) {
    Movement m;
    m.GrupKodu = q.value(0).toString();
    m.Tarih = q.value(1).toDate();
    m.EvrakTip = q.value(2).toString();
    m.EvrakNo = q.value(3).toLongLong();
    m.Sira = q.value(4).toLongLong();
    m.Fiyat = q.value(5).toDouble();
    m.Giris = q.value(6).toDouble();
    m.Cikis = q.value(7).toDouble();
    m.Indirim = q.value(8).toDouble();
    rows.push_back(std::move(m));
  }
  return static_cast<qint64>(rows.size());
}

int changed(const std::vector<production::RepricedSlip>& run) {
  int n = 0;
  for (const auto& s : run) n += s.changedRows;
  return n;
}

// Slip rows over 300 groups with cards, dated over the year, a third of them output and the rest
// consumption; and a fifth as many purchases and sales, which the report leaves out.
void fillReport(Connection& c, qint64 rows) {
  c.exec(
      "INSERT INTO tlvku (GrupKodu, Tanim, Firma, TGrup, Tm1, Tm2, Tm3, Birim, KDV, Dvz, Fiyat, "
      "HesTip, Takip, Oz1, Oz2, Oz3, Oz4) SELECT CONCAT('R', LPAD(seq, 3, '0')), "
      "CONCAT('İmalat grubu ', seq), '', '', 14, 70, 10, 'm2', 18, 'YTL', 25, '', 'P', '', '', '', "
      "'' FROM seq_1_to_300");
  const qint64 all = rows + rows / 5;
  for (qint64 first = 1; first <= all; first += 100000) {
    Transaction t(c, QStringLiteral("filling"));
    c.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
        "Cikis, Indirim, Kdv, Kalitein) SELECT CONCAT('R', LPAD(1 + seq % 300, 3, '0')), "
        "TIMESTAMP('2026-01-01') + INTERVAL (seq % 360) DAY, IF(seq > :rows, ELT(1 + seq % 2, "
        "'1', '5'), '8'), 1 + seq DIV 3, 1 + seq % 3, '', 'YTL', 5 + seq % 17, "
        "IF(seq % 3 = 0, 10 + seq % 7, 0), IF(seq % 3 <> 0, 1 + seq % 5, 0), 0, 0, 0 "
        "FROM seq_1_to_100000000 WHERE seq BETWEEN :first AND :last",
        {{":rows", rows}, {":first", first}, {":last", std::min(all, first + 99999)}});
    t.commit();
  }
  c.exec("ANALYZE TABLE tlvks, tlvku");
}

Line productionReport(int runs, qint64 rows) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  fillReport(c, rows);
  QTemporaryDir dir;
  const QStringList report = {"--database", db.name(),    "report",   "production",
                              "--date2",    "2026-12-31", "--output", dir.filePath("envanter.csv")};
  const QString sql = QStringLiteral(
                          "SELECT tlvks.GrupKodu, tlvku.Tanim, tlvks.Fiyat, tlvks.Giris, "
                          "tlvks.Cikis FROM tlvks INNER JOIN tlvku ON tlvks.GrupKodu = "
                          "tlvku.GrupKodu WHERE tlvks.EvrakTip = :t AND tlvks.GrupKodu >= :a "
                          "AND tlvks.GrupKodu <= :b AND tlvks.Tarih <= :d ORDER BY "
                          "tlvks.GrupKodu, ") +
                      QLatin1String(stock::kHistoryOrder);
  const Params params = {{":t", "8"}, {":a", "00"}, {":b", "ZZZ"}, {":d", QDate(2026, 12, 31)}};
  std::vector<double> ours, bare;
  qint64 read = 0;
  for (int run = 0; run < runs; ++run) {
    bare.push_back(seconds([&] { read = drain(c, sql, params); }));
    ours.push_back(seconds([&] {
      const auto r = test::runCliOn(report);
      if (r.status != 0) {
        std::fprintf(stderr, "report production: %s\n", qUtf8Printable(r.err));
        std::exit(1);
      }
    }));
  }
  return {QStringLiteral("imalat envanteri csv"), read, median(ours), median(bare), 2};
}

void costUpdate(int runs, int slips) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  fill(c, slips);
  // Until a run changes nothing: the firm as the cost update leaves it.
  for (int i = 0; i < 10 && changed(production::updateCosts(c, 1)) > 0; ++i) {
  }
  qint64 rows = 0;
  std::vector<double> bare, still, repriced;
  int repricedRows = 0;
  for (int r = 0; r < runs; ++r) {
    bare.push_back(seconds([&] { rows = orderedPass(c); }));
    still.push_back(seconds([&] { production::updateCosts(c, 1); }));
    // A purchase of every raw group dated on the first day, entered late.
    c.exec(
        "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis, "
        "Indirim) SELECT CONCAT('L0G', LPAD(seq - 1, 3, '0')), '2026-01-01', '1', 999999, seq, "
        "25, 500, 0, 0 FROM seq_1_to_75");
    repriced.push_back(seconds([&] { repricedRows = changed(production::updateCosts(c, 1)); }));
    c.exec("DELETE FROM tlvks WHERE EvrakNo = 999999");
    for (int i = 0; i < 10 && changed(production::updateCosts(c, 1)) > 0; ++i) {
    }
  }
  const double b = median(bare), s = median(still), p = median(repriced);
  std::printf("\n%lld satır, %d fiş; geri tarihli alıştan sonra %d satırın fiyatı değişti\n",
              static_cast<long long>(rows), slips, repricedRows);
  std::printf("| Yol | Tolvek | Sıralı tek geçiş | Oran | Hedef | Sonuç | fiş/s |\n");
  std::printf("| --- | ---: | ---: | ---: | ---: | --- | ---: |\n");
  std::printf("| değişiklik yok | %.3f s | %.3f s | %.2f× | ≤ 2× | %s | %.0f |\n", s, b, s / b,
              s / b <= 2 ? "tuttu" : "tutmadı", slips / s);
  std::printf("| geri tarihli alış | %.3f s | %.3f s | %.2f× | ≤ 5× | %s | %.0f |\n", p, b, p / b,
              p / b <= 5 ? "tuttu" : "tutmadı", slips / p);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5, slips = 5000;
  qint64 reportRows = 100000;
  QString only;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--runs")) runs = std::max(5, args[i + 1].toInt());
    if (args[i] == QLatin1String("--slips")) slips = args[i + 1].toInt();
    if (args[i] == QLatin1String("--report-rows")) reportRows = args[i + 1].toLongLong();
    if (args[i] == QLatin1String("--only")) only = args[i + 1];
  }
  if (only != QLatin1String("report")) costUpdate(runs, slips);
  if (only != QLatin1String("cost")) {
    printTable({productionReport(runs, reportRows)}, Unit::Milliseconds);
  }
  test::TestServer::stop();
  return 0;
}
