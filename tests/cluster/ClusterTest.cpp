// Tolvek on a cluster of three servers, workstations on every node: what one node stores every
// node holds, posting at once on all of them loses nothing, and a node lost mid-run loses no
// document.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <thread>

#include "accounts/Account.h"
#include "app/Company.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/DocumentSave.h"
#include "data/Errors.h"
#include "data/Schema.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/TestCluster.h"
#include "vouchers/Voucher.h"

using namespace tolvek;
using test::TestCluster;

namespace {

// The cluster, or why this machine cannot run one; a cluster that failed to start is not tried
// again by every test.
TestCluster* cluster(std::string& skip) {
  static std::string unavailable;
  static std::string failed;
  if (!failed.empty()) throw std::runtime_error(failed);
  try {
    if (unavailable.empty()) return &TestCluster::instance();
  } catch (const test::ClusterUnavailable& e) {
    unavailable = e.what();
  } catch (const std::runtime_error& e) {
    failed = e.what();
    throw;
  }
  skip = unavailable;
  return nullptr;
}

#define NEED_CLUSTER()                \
  std::string skip;                   \
  TestCluster* nodes = cluster(skip); \
  if (!nodes) GTEST_SKIP() << "no cluster on this machine: " << skip

// A period database made on the first node: the other nodes receive it with its tables.
struct ClusterFirm {
  explicit ClusterFirm(TestCluster& c, int writers = 3)
      : cluster(c), name(QStringLiteral("tlvkdk%1").arg(++count)), connection(c.settings(0)) {
    schema::createDatabase(connection, name);
    test::addCompany(connection, "Küme");
    for (int w = 1; w <= writers; ++w) {
      test::addAccount(connection, QStringLiteral("100.0%1").arg(w), "Kasa", "YTL");
      test::addAccount(connection, QStringLiteral("320.00%1").arg(w), "Satıcı", "YTL");
    }
  }
  ~ClusterFirm() {
    try {
      connection.setDatabase(QString());
      connection.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    } catch (...) {
      // The cluster goes away with the test program anyway.
    }
  }

  // A session on `node` whose reads wait until that node has applied everything the cluster
  // committed before them.
  std::unique_ptr<Connection> on(int node) {
    auto c = std::make_unique<Connection>(cluster.settings(node, name));
    c->exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    return c;
  }

  QStringList cli(int node) const {
    const auto s = cluster.settings(node);
    return {"--host",     s.host, "--port",     QString::number(s.port),
            "--user",     s.user, "--password", s.password,
            "--database", name};
  }

  TestCluster& cluster;
  QString name;
  Connection connection;
  static inline int count = 0;
};

QString voucherLine(qint64 number, int writer, int i) {
  return QStringLiteral(
             R"({"kind":"voucher","ENo":%1,"ETarih":"2026-03-%2","BorKod":"100.0%3",)"
             R"("BRTut":%4,"AlKod":"320.00%3","ALTut":%4,"MakIzahat":["yazan %3 kayıt %5"]})")
      .arg(number)
      .arg(1 + i % 28, 2, 10, QChar('0'))
      .arg(writer)
      .arg(1000 * writer + i + 1)
      .arg(i);
}

// A workstation posting a file of vouchers through tolvek-cli, as a batch job would.
struct Writer {
  Writer(const ClusterFirm& firm, int node, int writer, int count, qint64 number,
         const QTemporaryDir& dir) {
    const QString path =
        dir.filePath(QStringLiteral("yazan-%1-%2-%3.jsonl").arg(writer).arg(node).arg(number));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (int i = 0; i < count; ++i) f.write(voucherLine(number, writer, i).toUtf8() + '\n');
    f.close();
    process = std::make_unique<QProcess>();
    process->start(QStringLiteral(TOLVEK_CLI_PROGRAM), firm.cli(node) + QStringList{"post", path});
  }
  test::CliResult finish() {
    test::CliResult r;
    if (!process->waitForFinished(600000)) {
      ADD_FAILURE() << "tolvek-cli did not finish";
      process->kill();
      process->waitForFinished();
      return r;
    }
    r.status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    r.out = QString::fromUtf8(process->readAllStandardOutput());
    r.err = QString::fromUtf8(process->readAllStandardError());
    return r;
  }
  std::unique_ptr<QProcess> process;
};

int count(Connection& c, const QString& sql) { return c.scalar(sql).toInt(); }

// Vouchers that are not whole: a number without exactly one debit and one credit row of one
// amount, or without its one explanation row.
int torn(Connection& c) {
  return count(c,
               "SELECT COUNT(*) FROM (SELECT EVRAK FROM tlvkc GROUP BY EVRAK "
               "HAVING COUNT(*) <> 2 OR SUM(BORC > 0) <> 1 OR SUM(ALACAK > 0) <> 1 "
               "OR SUM(BORC) <> SUM(ALACAK)) t") +
         count(c,
               "SELECT COUNT(*) FROM (SELECT EVRAK FROM tlvkx GROUP BY EVRAK "
               "HAVING COUNT(*) <> 1) t") +
         count(c, "SELECT COUNT(*) FROM tlvkx WHERE EVRAK NOT IN (SELECT EVRAK FROM tlvkc)") +
         count(c, "SELECT COUNT(*) FROM tlvkc WHERE EVRAK NOT IN (SELECT EVRAK FROM tlvkx)");
}

// Every table of the database with its checksum, the invisible row keys included.
QStringList checksums(Connection& c) {
  QStringList tables;
  QSqlQuery q = c.exec(QStringLiteral("SHOW TABLES"));
  while (q.next()) tables << q.value(0).toString();
  QStringList sums;
  for (const QString& t : tables) {
    QSqlQuery s = c.exec(QStringLiteral("CHECKSUM TABLE `%1`").arg(t));
    sums << t + QLatin1Char('=') + (s.next() ? s.value(1).toString() : QStringLiteral("?"));
  }
  return sums;
}

// After the cluster settles, every node answers the same rows as the first.
void expectSameOnEveryNode(ClusterFirm& firm) {
  firm.cluster.settle();
  const QStringList first = checksums(*firm.on(0));
  EXPECT_EQ(first.size(), 15) << first.join(' ').toStdString();
  for (int node = 1; node < TestCluster::kNodes; ++node) {
    EXPECT_EQ(checksums(*firm.on(node)), first) << "node " << node + 1;
  }
}

QList<qint64> numbersPosted(const QString& out) {
  QList<qint64> numbers;
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    numbers << line.section(' ', 1).toLongLong();
  }
  return numbers;
}

}  // namespace

TEST(Cluster, WritersOnEveryNodeAtOnceStoreEveryVoucherWholeUnderANumberOfItsOwn) {
  NEED_CLUSTER();
  ClusterFirm firm(*nodes);
  // The number the re-savers write over and over, given out before they start.
  ASSERT_EQ(test::runCli(firm.cli(0) + QStringList{"post", "-"}, voucherLine(0, 1, 0)).out,
            "voucher 1\n");

  constexpr int kEach = 200;
  constexpr int kResaves = 40;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<Writer>> writers;
  for (int node = 0; node < TestCluster::kNodes; ++node) {
    writers.push_back(std::make_unique<Writer>(firm, node, node + 1, kEach, 0, dir));
  }
  // Two workstations on two nodes saving one document again and again.
  writers.push_back(std::make_unique<Writer>(firm, 1, 2, kResaves, 1, dir));
  writers.push_back(std::make_unique<Writer>(firm, 2, 3, kResaves, 1, dir));
  QList<qint64> given;
  for (std::size_t w = 0; w < writers.size(); ++w) {
    const auto r = writers[w]->finish();
    EXPECT_EQ(r.status, 0) << "writer " << w + 1 << ": " << r.err.toStdString();
    if (w < TestCluster::kNodes) given += numbersPosted(r.out);
  }

  constexpr int kAll = 1 + TestCluster::kNodes * kEach;
  for (int node = 0; node < TestCluster::kNodes; ++node) {
    SCOPED_TRACE(testing::Message() << "node " << node + 1);
    const auto c = firm.on(node);
    EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM tlvkx"), kAll);
    EXPECT_EQ(count(*c, "SELECT COUNT(DISTINCT EVRAK) FROM tlvkc"), kAll);
    EXPECT_EQ(count(*c, "SELECT MAX(EVRAK) FROM tlvkc"), kAll);
    EXPECT_EQ(lastNumber(*c), kAll);
    EXPECT_EQ(torn(*c), 0);
    // The re-saved number is the whole of one save: its explanation names the amount's writer.
    const auto v = vouchers::load(*c, 1).voucher;
    ASSERT_TRUE(v);
    const int w = v->debit.code.right(1).toInt();
    const int i = static_cast<int>(v->debit.amount) - 1000 * w - 1;
    EXPECT_EQ(v->credit.code, QStringLiteral("320.00%1").arg(w));
    EXPECT_EQ(v->explanations[0], QStringLiteral("yazan %1 kayıt %2").arg(w).arg(i));
  }
  std::sort(given.begin(), given.end());
  EXPECT_EQ(given.size(), kAll - 1);
  EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "a number given twice";
  expectSameOnEveryNode(firm);
}

TEST(Cluster, ANodeKilledMidRunLosesNoDocumentAndRejoins) {
  NEED_CLUSTER();
  ClusterFirm firm(*nodes);
  constexpr int kEach = 150;
  constexpr int kVictim = 2;
  QTemporaryDir dir;
  std::vector<std::unique_ptr<Writer>> writers;
  for (int node = 0; node < TestCluster::kNodes; ++node) {
    writers.push_back(std::make_unique<Writer>(firm, node, node + 1, kEach, 0, dir));
  }
  // The power goes on the third node while all three are posting.
  {
    const auto watch = firm.on(0);
    QElapsedTimer timer;
    timer.start();
    while (count(*watch, "SELECT COUNT(*) FROM tlvkx") < 60 && timer.elapsed() < 120000) {
      QThread::msleep(20);
    }
  }
  nodes->kill(kVictim);

  QList<qint64> announced;
  QString victimSaid;
  for (int node = 0; node < TestCluster::kNodes; ++node) {
    const auto r = writers[node]->finish();
    if (node == kVictim) {
      // A connection error, said in Turkish, and what became of the voucher it was writing.
      EXPECT_EQ(r.status, 2) << r.err.toStdString();
      EXPECT_TRUE(r.err.contains(QStringLiteral("Veritabanı sunucusu")) &&
                  r.err.contains(QStringLiteral("bağlan")))
          << r.err.toStdString();
      victimSaid = r.err;
    } else {
      EXPECT_EQ(r.status, 0) << "writer on node " << node + 1 << ": " << r.err.toStdString();
    }
    announced += numbersPosted(r.out);
  }

  const auto survivor = firm.on(0);
  EXPECT_EQ(torn(*survivor), 0);
  // Every voucher a writer was told is stored stands on the nodes that stayed.
  for (qint64 n : announced) {
    EXPECT_EQ(
        count(*survivor, QStringLiteral("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = %1").arg(n)), 2)
        << "voucher " << n;
  }
  EXPECT_GE(announced.size(), 2 * kEach);
  // A voucher the dead node's writer was told is not written is on no node.
  const auto writing =
      QRegularExpression(QStringLiteral("Dekont (\\d+)-\\d+ kaydedilirken")).match(victimSaid);
  if (writing.hasMatch() && victimSaid.contains(QStringLiteral("tamamlanmadı"))) {
    EXPECT_EQ(
        count(
            *survivor,
            QStringLiteral("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = %1").arg(writing.captured(1))),
        0)
        << victimSaid.toStdString();
  }
  EXPECT_EQ(count(*survivor, "SELECT COUNT(*) FROM tlvkx"),
            count(*survivor, "SELECT COUNT(DISTINCT EVRAK) FROM tlvkc"));

  nodes->restart(kVictim);
  const auto back = firm.on(kVictim);
  EXPECT_EQ(torn(*back), 0);
  EXPECT_EQ(count(*back, "SELECT COUNT(*) FROM tlvkx"),
            count(*survivor, "SELECT COUNT(*) FROM tlvkx"));
  expectSameOnEveryNode(firm);
}

TEST(Cluster, AReportOnAnotherNodeShowsWhatWasJustPosted) {
  NEED_CLUSTER();
  ClusterFirm firm(*nodes, 1);
  const QStringList statement = {"report",  "statement",  "--account", "100.01",
                                 "--date1", "2026-03-01", "--date2",   "2026-03-31"};
  for (int i = 0; i < 5; ++i) {
    const int writeNode = i % TestCluster::kNodes;
    const int readNode = (i + 1) % TestCluster::kNodes;
    const auto posted =
        test::runCli(firm.cli(writeNode) + QStringList{"post", "-"}, voucherLine(0, 1, i));
    ASSERT_EQ(posted.status, 0) << posted.err.toStdString();
    const auto read = test::runCli(firm.cli(readNode) + statement);
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    // The statement's rows: one per voucher so far, each found on the node that did not write it.
    EXPECT_TRUE(read.out.contains(QStringLiteral("yazan 1 kayıt %1").arg(i)))
        << "written on node " << writeNode + 1 << ", read on node " << readNode + 1 << ":\n"
        << read.out.toStdString();
  }
}

// The node goes while the save is committing: no server is left to ask, so the clerk is told the
// outcome is unknown and to look, never that nothing was written.
TEST(Cluster, ASaveWhoseNodeDiesAtTheCommitSaysItsOutcomeIsUnknown) {
  NEED_CLUSTER();
  ClusterFirm firm(*nodes);
  constexpr int kVictim = 1;
  Connection c(nodes->settings(kVictim, firm.name));
  const DocumentSave save{
      documentLockKey(5), "Evrak 5 kaydedilirken",
      [&] {
        test::addAccount(c, "770.01", "Genel Yönetim", "YTL");
        nodes->kill(kVictim);
      },
      [&] {
        return c.scalar("SELECT COUNT(*) FROM tlvkh WHERE HESAPKOD = '770.01'").toInt() == 1;
      }};
  try {
    saveDocument(c, save);
    ADD_FAILURE() << "a save on a dead node must fail";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.lostConnection()) << e.code();
    EXPECT_TRUE(e.text().startsWith("Evrak 5 kaydedilirken: ")) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains("bilinmiyor")) << e.text().toStdString();
  }
  nodes->restart(kVictim);
  EXPECT_EQ(count(*firm.on(0), "SELECT COUNT(*) FROM tlvkh WHERE HESAPKOD = '770.01'"), 0);
  expectSameOnEveryNode(firm);
}

// Two workstations on two nodes writing one card or one setting again and again: every collision
// is run again until it goes through, and the nodes end with one row each, the same everywhere.
TEST(Cluster, UpdateOrInsertOfOneRowOnTwoNodesAtOnce) {
  NEED_CLUSTER();
  struct Case {
    const char* name;
    std::function<void(Connection&, int writer, int i)> write;
    const char* rows;  // the rows that must end up single
  };
  const Case cases[] = {
      {"account card",
       [](Connection& c, int writer, int i) {
         accounts::save(c, {"120.001", "YTL", "",
                            QStringLiteral("Müşteri %1-%2").arg(writer).arg(i), "", 0, 0});
       },
       "SELECT COUNT(*) FROM tlvkh WHERE HESAPKOD = '120.001'"},
      {"period lock", [](Connection& c, int, int i) { company::setPeriodLock(c, i % 2); },
       "SELECT COUNT(*) FROM tlvka"},
  };
  constexpr int kTimes = 25;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClusterFirm firm(*nodes, 0);
    std::vector<QString> failures(2);
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w) {
      threads.emplace_back([&, w] {
        Connection c(nodes->settings(w + 1, firm.name));
        try {
          for (int i = 0; i < kTimes; ++i) k.write(c, w, i);
        } catch (const Failure& e) {
          failures[w] = e.text();
        }
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, std::vector<QString>(2));
    for (int node = 0; node < TestCluster::kNodes; ++node) {
      EXPECT_EQ(count(*firm.on(node), QString::fromUtf8(k.rows)), 1) << "node " << node + 1;
    }
    expectSameOnEveryNode(firm);
  }
}
