/*
 * Starts and owns one private Galera MariaDB cluster of kNodes local servers, built on first use
 * by instance() and torn down by stop() or at program end. start() checks for the wsrep library
 * and rsync tools, gives each node its own folder and four free ports, installs data only for the
 * first node, then launches node 0 as a new cluster and each other node joining it, one at a time.
 * Readiness is read from each node's wsrep status over SQL: waitReady for one node, settle for
 * all. kill and restart let tests take a node down and bring it back.
 */
#include "support/TestCluster.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <cstdio>

#include "data/Errors.h"
#include "support/ServerTools.h"

namespace tolvek::test {

namespace {

// Checked before anything is created; its absence makes the cluster unavailable rather than a
// failed start.
const QString kProvider = QStringLiteral("/usr/lib/galera/libgalera_smm.so");

// The program's one cluster: instance() fills it, and stop() empties it and so runs the
// destructor.
std::unique_ptr<TestCluster>& slot() {
  static std::unique_ptr<TestCluster> cluster;
  return cluster;
}

// A node that starts from nothing copies the whole data directory from another one: with 64M of
// buffer pool and three servers on two cores, that and the joins take a while.
constexpr int kStartSeconds = 120;

// Output and errors are merged so a failure message carries both; a crash, non-zero exit or more
// than 120 s throws std::runtime_error, which instance() retries once.
void run(const QString& program, const QStringList& args, const QString& what) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    throw std::runtime_error(what.toStdString() + " failed: " + p.readAll().toStdString());
  }
}

// The node's wsrep status values by name; empty when it does not answer.
QHash<QString, QString> status(const ConnectionSettings& s) {
  QHash<QString, QString> values;
  // A node that refuses connections yields an empty map, which neither waitReady nor synced
  // accepts, so their loops simply poll again.
  try {
    Connection c(s);
    QSqlQuery q = c.exec(QStringLiteral(
        "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_ready', 'wsrep_cluster_size', "
        "'wsrep_local_state_comment', 'wsrep_local_recv_queue', 'wsrep_cluster_status')"));
    while (q.next()) values.insert(q.value(0).toString(), q.value(1).toString());
  } catch (const DbError&) {
  }
  return values;
}

// Stricter than waitReady: the node must also see the Primary component with all kNodes members
// and an empty receive queue.
bool synced(const QHash<QString, QString>& v) {
  return v.value(QStringLiteral("wsrep_ready")) == QLatin1String("ON") &&
         v.value(QStringLiteral("wsrep_cluster_status")) == QLatin1String("Primary") &&
         v.value(QStringLiteral("wsrep_cluster_size")).toInt() == TestCluster::kNodes &&
         v.value(QStringLiteral("wsrep_local_state_comment")) == QLatin1String("Synced") &&
         v.value(QStringLiteral("wsrep_local_recv_queue")) == QLatin1String("0");
}

// Sorted because QHash order varies, so failure messages list the values the same way each time.
QString describe(const QHash<QString, QString>& v) {
  if (v.isEmpty()) return QStringLiteral("no answer");
  QStringList parts;
  for (auto it = v.begin(); it != v.end(); ++it) parts << it.key() + '=' + it.value();
  parts.sort();
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// ClusterUnavailable, a missing library or tool, is caught first and rethrown at once; another
// std::runtime_error gets one more attempt. The failed cluster is destroyed at continue, which
// stops its started nodes and removes its folder, and the new one asks for fresh ports.
TestCluster& TestCluster::instance() {
  // A second try on fresh ports: another test program may have taken one of the dozen between
  // our asking and the node's listening.
  for (int attempt = 1; !slot(); ++attempt) {
    auto cluster = std::unique_ptr<TestCluster>(new TestCluster());
    try {
      cluster->start();
    } catch (const ClusterUnavailable&) {
      throw;
    } catch (const std::runtime_error& e) {
      if (attempt == 2) throw;
      std::fprintf(stderr, "The test cluster did not start; trying once more. %s\n", e.what());
      continue;
    }
    slot() = std::move(cluster);
  }
  return *slot();
}

void TestCluster::stop() { slot().reset(); }

TestCluster::TestCluster() = default;

// Each node gets 60 s to stop after terminate before being killed; nodes never launched or already
// stopped are skipped.
TestCluster::~TestCluster() {
  // The joiners first, the node that began the cluster last: each leaves a cluster that stays.
  for (int i = kNodes - 1; i >= 0; --i) {
    QProcess* p = nodes_[i].process.get();
    if (!p || p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(60000)) p->kill();
    p->waitForFinished(5000);
  }
}

QString TestCluster::clusterAddress() const {
  QStringList members;
  for (const Node& n : nodes_) members << QStringLiteral("127.0.0.1:%1").arg(n.groupPort);
  return QStringLiteral("gcomm://") + members.join(QLatin1Char(','));
}

void TestCluster::start() {
  if (!QFileInfo::exists(kProvider)) {
    throw ClusterUnavailable("the cluster library " + kProvider.toStdString() +
                             " is missing (Debian package galera-4)");
  }
  for (const char* tool : {"rsync", "wsrep_sst_rsync"}) {
    try {
      findProgram({QString::fromLatin1(tool)});
    } catch (const std::runtime_error&) {
      throw ClusterUnavailable(std::string(tool) +
                               " is missing: a joining node copies its data with it (Debian "
                               "packages rsync, mariadb-server)");
    }
  }
  // Running as root decides the --user=mysql option and the chown of the node folders below.
  root_ = ::geteuid() == 0;
  dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tolvek-cluster-XXXXXX"));
  const QString base = dir_->path();
  // The state transfer runs as the server's own unprivileged user when we are root; it must reach
  // its node's folder.
  QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                  QFileDevice::ExeOther);
  // Four ports per node, each different from every port freePort handed out before in this
  // program.
  for (int i = 0; i < kNodes; ++i) {
    Node& n = nodes_[i];
    n.dir = base + QStringLiteral("/node%1").arg(i + 1);
    QDir().mkpath(n.dir + QStringLiteral("/data"));
    QDir().mkpath(n.dir + QStringLiteral("/tmp"));
    n.sqlPort = freePort();
    n.groupPort = freePort();
    n.istPort = freePort();
    n.sstPort = freePort();
  }

  // Only the first node is made here; the others receive its data when they join.
  QStringList installArgs = {QStringLiteral("--no-defaults"),
                             QStringLiteral("--datadir=") + nodes_[0].dir + QStringLiteral("/data"),
                             QStringLiteral("--auth-root-authentication-method=normal"),
                             QStringLiteral("--skip-test-db"),
                             QStringLiteral("--innodb-log-file-size=16M"),
                             QStringLiteral("--innodb-buffer-pool-size=64M")};
  if (root_) installArgs << QStringLiteral("--user=mysql");
  run(findProgram({QStringLiteral("mariadb-install-db"), QStringLiteral("mysql_install_db")}),
      installArgs, QStringLiteral("mariadb-install-db"));
  {
    // Closed at the end of this block, before any server reads it; only the bootstrapping node is
    // given it.
    QFile f(base + QStringLiteral("/init.sql"));
    f.open(QIODevice::WriteOnly);
    f.write(
        "CREATE USER IF NOT EXISTS 'tolvek'@'127.0.0.1' IDENTIFIED BY 'tolvek';\n"
        "GRANT ALL PRIVILEGES ON *.* TO 'tolvek'@'127.0.0.1' WITH GRANT OPTION;\n");
  }
  // After the install and before any launch, so the mysql user owns everything a node writes.
  if (root_) {
    for (const Node& n : nodes_) {
      run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("mysql:mysql"), n.dir},
          QStringLiteral("chown"));
    }
  }

  // Each node must be ready before the next starts, so a joiner finds a synced node to copy its
  // data from.
  for (int i = 0; i < kNodes; ++i) {
    launch(i, i == 0);
    waitReady(i);
  }
  // waitReady looked at one node at a time; settle checks that all of them see the full cluster.
  settle();
}

void TestCluster::launch(int node, bool bootstrap) {
  Node& n = nodes_[node];
  const QString base = dir_->path();
  QStringList args = {
      QStringLiteral("--no-defaults"),
      QStringLiteral("--datadir=") + n.dir + QStringLiteral("/data"),
      QStringLiteral("--tmpdir=") + n.dir + QStringLiteral("/tmp"),
      QStringLiteral("--socket=") + n.dir + QStringLiteral("/sock"),
      QStringLiteral("--pid-file=") + n.dir + QStringLiteral("/pid"),
      QStringLiteral("--log-error=") + n.dir + QStringLiteral("/error.log"),
      QStringLiteral("--port=%1").arg(n.sqlPort),
      QStringLiteral("--bind-address=127.0.0.1"),
      QStringLiteral("--skip-name-resolve"),
      QStringLiteral("--innodb-log-file-size=16M"),
      QStringLiteral("--innodb-buffer-pool-size=64M"),
      QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
      QStringLiteral("--innodb-doublewrite=0"),
      QStringLiteral("--max-connections=300"),
      // What the cluster asks of every node.
      QStringLiteral("--binlog-format=ROW"),
      QStringLiteral("--default-storage-engine=InnoDB"),
      QStringLiteral("--innodb-autoinc-lock-mode=2"),
      QStringLiteral("--wsrep-on=ON"),
      QStringLiteral("--wsrep-provider=") + kProvider,
      QStringLiteral("--wsrep-cluster-name=tolvek-test"),
      QStringLiteral("--wsrep-cluster-address=") + clusterAddress(),
      QStringLiteral("--wsrep-node-name=node%1").arg(node + 1),
      QStringLiteral("--wsrep-node-address=127.0.0.1:%1").arg(n.groupPort),
      QStringLiteral("--wsrep-node-incoming-address=127.0.0.1:%1").arg(n.sqlPort),
      QStringLiteral("--wsrep-sst-method=rsync"),
      QStringLiteral("--wsrep-sst-receive-address=127.0.0.1:%1").arg(n.sstPort),
      // The cluster's own timeouts as Debian ships them: a node starved of the processor for a
      // few seconds, while other test programs run beside it, must not be taken for dead.
      QStringLiteral("--wsrep-provider-options=gmcast.listen_addr=tcp://127.0.0.1:%1;"
                     "ist.recv_addr=127.0.0.1:%2;gcache.size=64M")
          .arg(n.groupPort)
          .arg(n.istPort),
  };
  // Only node 0's first launch creates the cluster and runs init.sql; restart passes false, so a
  // restarted node 0 joins the others.
  if (bootstrap) {
    args << QStringLiteral("--wsrep-new-cluster")
         << QStringLiteral("--init-file=") + base + QStringLiteral("/init.sql");
  }
  if (root_) args << QStringLiteral("--user=mysql");
  n.process = std::make_unique<QProcess>();
  n.process->setProcessChannelMode(QProcess::MergedChannels);
  // Append keeps the output of earlier runs of this node across restarts.
  n.process->setStandardOutputFile(n.dir + QStringLiteral("/stdout.log"), QIODevice::Append);
  n.process->start(findProgram({QStringLiteral("mariadbd"), QStringLiteral("mysqld")}), args);
  // This only confirms that the process began; readiness is left to waitReady.
  if (!n.process->waitForStarted(30000)) {
    throw std::runtime_error(QStringLiteral("cluster node %1: mariadbd did not start: %2")
                                 .arg(node + 1)
                                 .arg(n.process->errorString())
                                 .toStdString());
  }
}

void TestCluster::waitReady(int node) {
  Node& n = nodes_[node];
  QElapsedTimer timer;
  timer.start();
  QHash<QString, QString> last;
  while (timer.elapsed() < kStartSeconds * 1000) {
    // A node that died while starting fails at once with its exit code and error log instead of
    // waiting out the timeout.
    if (n.process->state() == QProcess::NotRunning) {
      throw std::runtime_error(QStringLiteral("cluster node %1 stopped while starting (exit %2). "
                                              "Its error log:\n%3")
                                   .arg(node + 1)
                                   .arg(n.process->exitCode())
                                   .arg(errorLog(node))
                                   .toStdString());
    }
    // Polled every 200 ms for up to kStartSeconds; ready and Synced on this node alone is enough.
    last = status(settings(node));
    if (last.value(QStringLiteral("wsrep_ready")) == QLatin1String("ON") &&
        last.value(QStringLiteral("wsrep_local_state_comment")) == QLatin1String("Synced")) {
      return;
    }
    QThread::msleep(200);
  }
  throw std::runtime_error(QStringLiteral("cluster node %1 not ready after %2 s (%3). Its error "
                                          "log:\n%4")
                               .arg(node + 1)
                               .arg(kStartSeconds)
                               .arg(describe(last), errorLog(node))
                               .toStdString());
}

void TestCluster::settle() {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    int behind = -1;
    QHash<QString, QString> v;
    // Stops at the first node not synced, so v and behind describe that node when the timeout
    // message is built.
    for (int i = 0; i < kNodes && behind < 0; ++i) {
      v = status(settings(i));
      if (!synced(v)) behind = i;
    }
    if (behind < 0) return;
    if (timer.elapsed() > kStartSeconds * 1000) {
      throw std::runtime_error(QStringLiteral("cluster node %1 did not settle (%2). Its error "
                                              "log:\n%3")
                                   .arg(behind + 1)
                                   .arg(describe(v), errorLog(behind))
                                   .toStdString());
    }
    QThread::msleep(100);
  }
}

void TestCluster::kill(int node) {
  QProcess* p = nodes_[node].process.get();
  if (!p || p->state() == QProcess::NotRunning) return;
  // SIGKILL with no clean shutdown; the process object is kept, so running() reports false and
  // restart can launch the node again.
  p->kill();
  p->waitForFinished(30000);
}

void TestCluster::restart(int node) {
  // Does nothing for a running node; otherwise relaunches it without bootstrap and waits until it
  // is Synced again.
  if (running(node)) return;
  launch(node, false);
  waitReady(node);
}

bool TestCluster::running(int node) const {
  const QProcess* p = nodes_[node].process.get();
  return p && p->state() != QProcess::NotRunning;
}

QString TestCluster::errorLog(int node) const {
  QString log = readAll(nodes_[node].dir + QStringLiteral("/error.log"));
  // The end says why; the whole log of a node that copied its data runs long.
  constexpr int kTail = 12000;
  // Only the last 12000 characters are kept, marked with a leading ellipsis.
  if (log.size() > kTail) log = QStringLiteral("…") + log.right(kTail);
  return log;
}

ConnectionSettings TestCluster::settings(int node, const QString& database) const {
  // Defaults with only host, port and database replaced, so every node is reached with the same
  // login.
  ConnectionSettings s = ConnectionSettings::defaults();
  s.host = QStringLiteral("127.0.0.1");
  s.port = nodes_[node].sqlPort;
  s.database = database;
  return s;
}

}  // namespace tolvek::test
