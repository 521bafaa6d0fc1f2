// The login's look at a period database that older tools made (tables not transactional, tables
// without a primary key): it must cost the same on a firm of a million account rows as on an
// empty one, with many other period databases on the server. "Tolvek" is the look at the full
// database, "Yalın" the same look at an empty database of the same server.
//   build/bench/tolvek_old_format_bench [--runs N] [--rows N] [--databases N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "Measure.h"
#include "data/Connection.h"
#include "data/DatabaseCheckStore.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

struct Sizes {
  int runs = 21;
  qint64 rows = 1000000;
  int databases = 40;
};

bool look(Connection& c) {
  const bool old = databasecheck::oldFormat(c);
  return !databasecheck::nonTransactionalTables(c).isEmpty() && old;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes s;
  bench::readSizes(app.arguments(), s.runs,
                   {{"--rows", [&](qint64 v) { s.rows = v; }},
                    {"--databases", [&](qint64 v) { s.databases = static_cast<int>(v); }}});
  test::TestServer& server = test::TestServer::instance();
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < s.databases; ++i)
    test::createWithoutKeys(QStringLiteral("tlvkdbos%1").arg(i));
  test::createWithoutKeys(QStringLiteral("tlvkdbos"));
  test::createWithoutKeys(QStringLiteral("tlvkddolu"));
  Connection full(server.settings(QStringLiteral("tlvkddolu")));
  Connection empty(server.settings(QStringLiteral("tlvkdbos")));
  full.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, BORC, ALACAK, DVZ, HESKUR, KUR) "
      "SELECT CONCAT('120.', LPAD(seq % 1000, 4, '0')), TIMESTAMP('2026-01-01') + INTERVAL "
      "(seq % 365) DAY, 'K', 1 + seq DIV 2, IF(seq % 2 = 0, 10, 0), IF(seq % 2 = 1, 10, 0), "
      "'YTL', 1, 1 FROM seq_0_to_100000000 WHERE seq < :n",
      {{":n", s.rows}});
  std::printf("Veritabanları dolduruldu: %.1f s (%d veritabanı, %lld hesap satırı)\n",
              t.elapsed() / 1000.0, s.databases + 2, static_cast<long long>(s.rows));

  std::vector<double> ours, bare;
  for (int run = 0; run < s.runs; ++run) {
    bare.push_back(seconds([&] {
      if (!look(empty)) std::fprintf(stderr, "eski biçim görülmedi\n");
    }));
    ours.push_back(seconds([&] {
      if (!look(full)) std::fprintf(stderr, "eski biçim görülmedi\n");
    }));
  }
  const std::vector<Line> lines = {
      {QStringLiteral("eski biçim bakışı"), s.rows, median(ours), median(bare), 1.5}};
  printTable(lines, Unit::Milliseconds);
  return 0;
}
