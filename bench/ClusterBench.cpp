// Posting on a cluster: vouchers per second of one tolvek-cli writer on one private server against
// one writer on each of the three nodes of a private cluster (and one writer alone on the
// cluster, to show what the replication itself costs). Every run checks that each voucher is
// stored whole under a number of its own on every node; prints the median of the runs and the
// ratio of the cluster's throughput to the one server's.
//   build/bench/tolvek_cluster_bench [vouchers-per-writer] [runs]     (default 500 3)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Measure.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/Schema.h"
#include "support/Builders.h"
#include "support/TestCluster.h"
#include "support/TestServer.h"

using namespace tolvek;

namespace {

QString line(int writer, int i) {
  return QStringLiteral(
             R"({"kind":"voucher","ETarih":"2026-03-%1","BorKod":"100.0%2",)"
             R"("BRTut":%3,"AlKod":"320.00%2","ALTut":%3,"MakIzahat":["yazan %2 kayıt %4"]})")
      .arg(1 + i % 28, 2, 10, QChar('0'))
      .arg(writer)
      .arg(1000 * writer + i + 1)
      .arg(i);
}

int nextDatabase = 0;

// A period database with the writers' accounts, made through the first of `servers`.
QString prepare(const std::vector<ConnectionSettings>& servers, int writers) {
  const QString name = QStringLiteral("tlvkdb%1").arg(++nextDatabase);
  Connection c(servers.front());
  schema::createDatabase(c, name);
  test::addCompany(c, "Ölçüm");
  for (int w = 1; w <= writers; ++w) {
    test::addAccount(c, QStringLiteral("100.0%1").arg(w), "Kasa", "YTL");
    test::addAccount(c, QStringLiteral("320.00%1").arg(w), "Satıcı", "YTL");
  }
  return name;
}

// Writer w posts `each` new vouchers through servers[w - 1]; all start at once. Answers the
// seconds from the first start to the last finish, or a negative value when a writer failed.
double post(const std::vector<ConnectionSettings>& servers, const QString& database, int each,
            const QTemporaryDir& dir) {
  const int writers = static_cast<int>(servers.size());
  for (int w = 1; w <= writers; ++w) {
    QFile f(dir.filePath(QStringLiteral("w%1.jsonl").arg(w)));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < each; ++i) f.write(line(w, i).toUtf8() + '\n');
  }
  std::vector<std::unique_ptr<QProcess>> processes;
  QElapsedTimer timer;
  timer.start();
  for (int w = 1; w <= writers; ++w) {
    const ConnectionSettings& s = servers[w - 1];
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(QStringLiteral(TOLVEK_CLI),
             {"--host", s.host, "--port", QString::number(s.port), "--user", s.user, "--password",
              s.password, "--database", database, "post",
              dir.filePath(QStringLiteral("w%1.jsonl").arg(w))});
    processes.push_back(std::move(p));
  }
  bool ok = true;
  for (auto& p : processes) {
    p->waitForFinished(-1);
    ok &= p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
  }
  const double seconds = timer.elapsed() / 1000.0;
  return ok ? seconds : -1;
}

// Every voucher stored whole, numbers 1..n each once, on every server given.
bool check(const std::vector<ConnectionSettings>& servers, const QString& database, int n) {
  bool ok = true;
  for (const ConnectionSettings& s : servers) {
    ConnectionSettings on = s;
    on.database = database;
    Connection c(on);
    c.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    ok &= c.scalar("SELECT COUNT(*) FROM tlvkx").toInt() == n &&
          c.scalar("SELECT COUNT(*) FROM tlvkc").toInt() == 2 * n &&
          c.scalar("SELECT COUNT(DISTINCT EVRAK) FROM tlvkc").toInt() == n &&
          c.scalar("SELECT MAX(EVRAK) FROM tlvkc").toInt() == n && lastNumber(c) == n;
  }
  return ok;
}

struct Path {
  const char* name;
  std::vector<ConnectionSettings> writers;  // one server per writer
  std::vector<ConnectionSettings> holders;  // every server that must hold the vouchers
  std::vector<double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int each = argc > 1 ? std::atoi(argv[1]) : 500;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  QTemporaryDir dir;
  const ConnectionSettings single = test::TestServer::instance().settings();
  test::TestCluster* cluster = nullptr;
  try {
    cluster = &test::TestCluster::instance();
  } catch (const std::exception& e) {
    std::printf("Küme başlatılamadı: %s\n", e.what());
    return 1;
  }
  std::vector<ConnectionSettings> nodes;
  for (int i = 0; i < test::TestCluster::kNodes; ++i) nodes.push_back(cluster->settings(i));

  std::vector<Path> paths = {
      {"tek sunucu, 1 yazan", {single}, {single}, {}},
      {"küme, 1 yazan (1. sunucuda)", {nodes[0]}, nodes, {}},
      {"küme, 3 yazan (her sunucuda bir)", nodes, nodes, {}},
  };
  bool ok = true;
  // The paths take turns run by run, so that a busy moment of the machine falls on all of them.
  for (int run = 0; run < runs; ++run) {
    for (Path& p : paths) {
      const QString database = prepare(p.writers, static_cast<int>(p.writers.size()));
      cluster->settle();
      const double s = post(p.writers, database, each, dir);
      const int n = each * static_cast<int>(p.writers.size());
      if (s < 0 || !check(p.holders, database, n)) {
        std::printf("HATA: %s, %d. ölçüm: dekontlar eksiksiz kaydedilmedi\n", p.name, run + 1);
        ok = false;
      }
      p.seconds.push_back(s);
    }
  }

  std::printf("\nDekont kayıt hızı, yazan başına %d yeni dekont, %d ölçümün ortancası\n\n", each,
              runs);
  std::printf("| Yol | Dekont | Süre | Dekont/s |\n| --- | ---: | ---: | ---: |\n");
  std::vector<double> rates;
  for (const Path& p : paths) {
    const int n = each * static_cast<int>(p.writers.size());
    const double s = bench::median(p.seconds);
    rates.push_back(n / s);
    std::printf("| %s | %d | %.2f s | %.0f |\n", p.name, n, s, n / s);
  }
  std::printf("\nOran (küme, 3 yazan / tek sunucu, 1 yazan): %.2f×\n", rates[2] / rates[0]);
  std::printf("Oran (küme, 1 yazan / tek sunucu, 1 yazan): %.2f×\n", rates[1] / rates[0]);
  test::TestCluster::stop();
  test::TestServer::stop();
  return ok ? 0 : 1;
}
