/*
 * Starts one private MariaDB server for a test program in a temporary folder and hands out
 * connection settings for it. instance() creates the server on first use and runs start(), which
 * installs a fresh data directory (up to three tries), writes an init file that creates two
 * logins, launches the server on a free port with its socket, pid and logs in the folder, then
 * polls until a connection opens. The server is held in a function-local static unique_ptr, so
 * stop() can end it early. The destructor asks the process to end and kills it if it lingers.
 */
#include "support/TestServer.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <stdexcept>

#include "data/Errors.h"
#include "support/ServerTools.h"

namespace tolvek::test {

namespace {

// Function-local static shared by instance() and stop(): the server lives until stop() resets it
// or the program exits.
std::unique_ptr<TestServer>& slot() {
  static std::unique_ptr<TestServer> server;
  return server;
}

}  // namespace

TestServer& TestServer::instance() {
  if (!slot()) {
    // The server enters the slot only after start() returns; if start() throws, this local
    // unique_ptr destroys it, the slot stays empty, and the next instance() call starts over.
    auto server = std::unique_ptr<TestServer>(new TestServer());
    server->start();
    slot() = std::move(server);
  }
  return *slot();
}

// Resetting runs the destructor, which ends the server process; with no server this does nothing,
// and a later instance() starts a new one.
void TestServer::stop() { slot().reset(); }

TestServer::TestServer() = default;

// First a normal terminate with up to 30 s for shutdown, then a hard kill, then up to 5 s more so
// the process has ended before its folder is removed.
TestServer::~TestServer() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(30000)) process_.kill();
    process_.waitForFinished(5000);
  }
}

void TestServer::start() {
  // Qt replaces the XXXXXX with unique characters; the folder and everything in it go when dir_ is
  // destroyed.
  dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/tolvek-test-XXXXXX"));
  const QString base = dir_->path();
  const QString data = base + QStringLiteral("/data");
  // When the tests run as root, both installer and server get --user=root, since the server
  // otherwise declines to run as root.
  const bool root = ::geteuid() == 0;
  // A temporary folder of its own: test programs that start servers side by side must not meet
  // in each other's temporary tables.
  const QString tmp = base + QStringLiteral("/tmp");
  QDir().mkpath(tmp);
  // The same sizing and temporary folder go to the installer and to the server, so both see the
  // same InnoDB settings.
  const QStringList tuning = {QStringLiteral("--innodb-log-file-size=16M"),
                              QStringLiteral("--innodb-buffer-pool-size=64M"),
                              QStringLiteral("--tmpdir=") + tmp};

  // --no-defaults keeps option files elsewhere on the machine out of both the install and the
  // server.
  QStringList installArgs = {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                             QStringLiteral("--auth-root-authentication-method=normal"),
                             QStringLiteral("--skip-test-db")};
  if (root) installArgs << QStringLiteral("--user=root");
  installArgs << tuning;
  const QString installer =
      findProgram({QStringLiteral("mariadb-install-db"), QStringLiteral("mysql_install_db")});
  QString installLog;
  // Each try starts from an empty data directory, so files left by a failed try cannot spoil the
  // next; the third failure throws with the installer's merged output.
  for (int attempt = 0; attempt < 3; ++attempt) {
    QDir(data).removeRecursively();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(installer, installArgs);
    // A timeout after 120 s also counts as failure; the exit code is only trusted once the process
    // has finished.
    const bool done = install.waitForFinished(120000) && install.exitCode() == 0;
    installLog = QString::fromUtf8(install.readAll());
    if (done) break;
    if (attempt == 2)
      throw std::runtime_error("mariadb-install-db failed: " + installLog.toStdString());
  }

  const QString init = base + QStringLiteral("/init.sql");
  {
    QFile f(init);
    f.open(QIODevice::WriteOnly);
    f.write(
        "CREATE USER 'tolvek'@'127.0.0.1' IDENTIFIED BY 'tolvek';\n"
        "GRANT ALL PRIVILEGES ON *.* TO 'tolvek'@'127.0.0.1' WITH GRANT OPTION;\n"
        "CREATE USER 'bos'@'127.0.0.1' IDENTIFIED BY '';\n"
        "GRANT ALL PRIVILEGES ON *.* TO 'bos'@'127.0.0.1';\n");
  }

  port_ = freePort();
  QStringList args = {QStringLiteral("--no-defaults"),
                      QStringLiteral("--datadir=") + data,
                      QStringLiteral("--socket=") + base + QStringLiteral("/sock"),
                      QStringLiteral("--port=%1").arg(port_),
                      QStringLiteral("--bind-address=127.0.0.1"),
                      QStringLiteral("--skip-name-resolve"),
                      QStringLiteral("--init-file=") + init,
                      QStringLiteral("--pid-file=") + base + QStringLiteral("/pid"),
                      QStringLiteral("--log-error=") + base + QStringLiteral("/error.log"),
                      QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
                      QStringLiteral("--innodb-doublewrite=0"),
                      QStringLiteral("--max-connections=300")};
  args << tuning;
  if (root) args << QStringLiteral("--user=root");
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // Everything the process prints goes to stdout.log; the server's own messages go to error.log,
  // which the failure text quotes.
  process_.setStandardOutputFile(base + QStringLiteral("/stdout.log"));
  process_.start(findProgram({QStringLiteral("mariadbd"), QStringLiteral("mysqld")}), args);
  // waitForStarted only proves the process launched, not that it accepts connections; the loop
  // below waits for that.
  if (!process_.waitForStarted(30000)) throw std::runtime_error("mariadbd did not start");

  // Ready when the built-in login gets through.
  for (int i = 0; i < 600; ++i) {
    // A server that exited will never answer, so stop polling and fail at once with its error log.
    if (process_.state() == QProcess::NotRunning) break;
    try {
      // The first successful open means the init file has run and the login works; a DbError means
      // not yet, so wait 50 ms. Up to 600 tries is about 30 s plus the time of each attempt.
      Connection c(settings());
      c.open();
      return;
    } catch (const DbError&) {
      QThread::msleep(50);
    }
  }
  // Reached when the process exited or all 600 tries failed.
  throw std::runtime_error("mariadbd did not become ready: " +
                           readAll(base + QStringLiteral("/error.log")).toStdString());
}

// The library defaults with host and port pointed at this server; the database is whatever the
// caller passes.
ConnectionSettings TestServer::settings(const QString& database) const {
  ConnectionSettings s = ConnectionSettings::defaults();
  s.host = QStringLiteral("127.0.0.1");
  s.port = port_;
  s.database = database;
  return s;
}

// Same server, but as 'bos', the login the init file created with an empty password.
ConnectionSettings TestServer::emptyPasswordSettings() const {
  ConnectionSettings s = settings();
  s.user = QStringLiteral("bos");
  s.password = QString();
  return s;
}

}  // namespace tolvek::test
