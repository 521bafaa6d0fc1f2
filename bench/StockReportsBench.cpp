// The stock reports against their bare ordered queries on one firm (bench/StockFirm.h): each
// report as tolvek-cli writes its CSV, in-process, over the codes "00"-"ZZZ", against the same
// SELECT read forward-only with every column read by index; median of interleaved runs.
//   build/bench/tolvek_stock_reports_bench [--runs N] [--lines N] [--only NAME]
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "Measure.h"
#include "StockFirm.h"
#include "data/Connection.h"
#include "stock/DepotReports.h"
#include "stock/GroupMovements.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

// One measured report: its tolvek-cli arguments after "report" and the query it reads alone.
struct ReportPath {
  // The registry name given to tolvek-cli after "report"; main matches --only against it exactly.
  QString report;
  // The report's own date arguments; measure puts --database, the name and --output around them.
  QStringList options;
  // Run through drain on the benchmark's own connection with bareParams; its row count is the one
  // the table shows.
  QString bareSql;
  Params bareParams;
  // Carried into the result line beside the two medians; group-movements and depot-movements are
  // given 2.0 instead.
  double goal = 1.3;
};

// Every stock report of the registry, with its bare query.
std::vector<ReportPath> paths() {
  // The fill dates every row 2026-01-01 plus seq % 365 days, so the latest row falls on this day
  // and none lies after :FSonTar.
  const QDate last(2026, 12, 31);
  // Codes compare byte by byte, so a group code such as "G0001" lies inside: 'G' sorts after '0'
  // and before 'Z'.
  const Params range = {
      {":FIlkHes", QStringLiteral("00")}, {":FSonHes", QStringLiteral("ZZZ")}, {":FSonTar", last}};
  // The depot reports are asked for April to December only; the other period reports get the whole
  // year.
  const QStringList depotRange = {"--date1", "2026-04-01", "--date2", last.toString(Qt::ISODate)};
  const QStringList period = {"--date1", "2026-01-01", "--date2", last.toString(Qt::ISODate)};
  // Shared by the last three reports; the inner join keeps only lines whose group has a tlvku row,
  // which the fill gives every group.
  const QString history =
      "SELECT tlvks.GrupKodu, tlvks.Tarih, tlvks.EvrakTip, tlvks.EvrakNo, tlvks.Sira, "
      "tlvks.Fiyat, tlvks.Giris, tlvks.Cikis, tlvks.Indirim, tlvks.Kalitein, tlvku.Tanim, "
      "tlvku.HesTip "
      "FROM tlvks INNER JOIN tlvku ON tlvks.GrupKodu = tlvku.GrupKodu "
      "WHERE tlvks.GrupKodu >= :FIlkHes AND tlvks.GrupKodu <= :FSonHes AND "
      "tlvks.Tarih <= :FSonTar ORDER BY tlvks.GrupKodu, Tarih, EvrakTip, EvrakNo, Sira";
  return {
      {"group-movements",
       {"--date2", last.toString(Qt::ISODate)},
       stock::groupMovementSql(),
       range,
       2.0},
      {"depot-inventory", depotRange, stock::depotInventorySql(), range, 1.3},
      {"depot-movements", depotRange, stock::depotMovementsSql(), range, 2.0},
      {"stock-inventory", period, history, range, 1.3},
      {"sales", period, history, range, 1.3},
      {"accounting-inventory", period, history, range, 1.3},
  };
}

Line measure(const QString& database, Connection& c, const ReportPath& p, int runs) {
  // The CSV goes into a directory that is removed when dir leaves scope, so the runs leave no
  // files behind.
  QTemporaryDir dir;
  const QStringList args = QStringList{"--database", database, "report", p.report} + p.options +
                           QStringList{"--output", dir.filePath("rapor.csv")};
  std::vector<double> ours, bare;
  qint64 rows = 0;
  // Bare and CLI alternate within each run, so a drift in the server or its cache touches both
  // series alike.
  for (int run = 0; run < runs; ++run) {
    // rows is overwritten each run; the line reports the count from the last bare read.
    bare.push_back(seconds([&] { rows = drain(c, p.bareSql, p.bareParams); }));
    ours.push_back(seconds([&] {
      const auto r = test::runCliOn(args);
      // A failing report ends the whole benchmark with status 1 after printing its error output,
      // so a failure is never timed as a result.
      if (r.status != 0) {
        std::fprintf(stderr, "report %s: %s\n", qUtf8Printable(p.report), qUtf8Printable(r.err));
        std::exit(1);
      }
    }));
  }
  return {p.report, rows, median(ours), median(bare), p.goal};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int runs = 5;
  StockFirmSize size;
  QString only;
  const QStringList args = app.arguments();
  // Arguments are read as flag-value pairs; a last flag with no value is skipped and unknown flags
  // are passed over.
  for (int i = 1; i + 1 < args.size(); i += 2) {
    // Runs are never fewer than 5; a value that fails to parse gives 0 and so 5 as well.
    if (args[i] == QLatin1String("--runs")) runs = std::max(5, args[i + 1].toInt());
    if (args[i] == QLatin1String("--lines")) size.lines = args[i + 1].toLongLong();
    if (args[i] == QLatin1String("--only")) only = args[i + 1];
  }
  test::TestServer::instance();
  test::FreshDatabase db;
  Connection& c = db.connection();
  // Sets a 512 MiB buffer pool (536,870,912 bytes) for the whole server before the fill.
  c.exec("SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024");
  QElapsedTimer t;
  t.start();
  fillStockFirm(c, size);
  std::printf("Firma dolduruldu: %.1f s\n", t.elapsed() / 1000.0);
  std::vector<Line> lines;
  for (const ReportPath& p : paths()) {
    // An --only that names no report measures nothing and prints an empty table.
    if (only.isEmpty() || p.report == only) lines.push_back(measure(db.name(), c, p, runs));
  }
  printTable(lines, Unit::Milliseconds);
  return 0;
}
