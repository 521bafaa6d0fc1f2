// The command line contract: connection options, exit statuses, init-db and demo.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/Connection.h"
#include "data/Schema.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCli;
using test::runCliOn;

namespace {
// Opens a connection to the named database on the shared test server and returns it by value.
Connection on(const QString& database) {
  return Connection(test::TestServer::instance().settings(database));
}
}  // namespace

// The period and firm name the database: 2031 and 07 give tlvkd203107, which is printed on
// standard output.
TEST(Cli, InitDbBuildsTheWholePeriodDatabase) {
  const auto r = runCliOn({"--period", "2031", "--firm", "07", "init-db", "--company",
                           "Yıldız Parke A.Ş.", "--admin", "MUDUR", "--admin-password", "gizli"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "init-db tlvkd203107\n");

  Connection c(test::TestServer::instance().settings("tlvkd203107"));
  // The fifteenth table holds the lock rows of saves.
  EXPECT_EQ(
      c.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")
          .toInt(),
      15);  // the fourteen and the lock rows of saves
  QSqlQuery a = c.exec("SELECT FIRMAADI, Tarih, stokdvz, KAPAT FROM tlvka");
  ASSERT_TRUE(a.next());
  EXPECT_EQ(col::text(a, 0), "Yıldız Parke A.Ş.");
  EXPECT_EQ(col::date(a, 1), QDate(2031, 1, 1));
  EXPECT_EQ(col::text(a, 2), "YTL");
  EXPECT_EQ(col::whole(a, 3), 0);
  EXPECT_FALSE(a.next());
  // init-db leaves exactly one counter row, and it starts at zero.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkq WHERE SIRA = 0").toInt(), 1);
  QSqlQuery u = c.exec("SELECT User_Name, User_Pass, User_Works FROM tlvko");
  ASSERT_TRUE(u.next());
  EXPECT_EQ(col::text(u, 0), "MUDUR");
  EXPECT_EQ(col::text(u, 1), "gizli");
  // The admin user is stored with the name and password given on the command line and the rights
  // value shown.
  EXPECT_EQ(col::text(u, 2), "3333333333000000");

  // The same again is refused and leaves the database as it was.
  c.exec("INSERT INTO tlvkh (HESAPKOD) VALUES ('100')");
  // Naming the database directly reaches the same database as --period and --firm did.
  const auto again = runCliOn({"--database", "tlvkd203107", "init-db"});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(again.err.contains("zaten var")) << again.err.toStdString();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkh").toInt(), 1);
}

TEST(Cli, InitDbOptions) {
  const auto r = runCliOn({"--database", "tlvkdopt", "init-db", "--opening-date", "2026-03-01",
                           "--stock-currency", "EUR"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  auto c = on("tlvkdopt");
  QSqlQuery a = c.exec("SELECT Tarih, stokdvz FROM tlvka");
  ASSERT_TRUE(a.next());
  EXPECT_EQ(col::date(a, 0), QDate(2026, 3, 1));
  EXPECT_EQ(col::text(a, 1), "EUR");
}

TEST(Cli, ExitStatusesAndMessages) {
  struct Case {
    QStringList args;
    int status;
    const char* said;
  };
  // The test server's real port lets the wrong-password and unknown-database cases reach a live
  // server, while port 1 stands for an unreachable host.
  const auto s = test::TestServer::instance().settings();
  const QString port = QString::number(s.port);
  // Each case only needs its fragment to appear somewhere in standard error. All of them exit with
  // 2, whether the cause is a connection failure, an unknown command or option, a malformed date,
  // a bad database name or a currency outside the list.
  const QList<Case> cases = {
      {{"--host", "127.0.0.1", "--port", "1", "--user", "tolvek", "--password", "tolvek",
        "--database", "tlvkd99x", "init-db"},
       2,
       "bağlanılamadı"},
      {{"--host", "127.0.0.1", "--port", port, "--user", "tolvek", "--password", "yanlis",
        "--database", "tlvkd99x", "init-db"},
       2,
       "Kullanıcı adı ya da şifre hatalı."},
      {{"--host", "127.0.0.1", "--port", port, "--user", "tolvek", "--password", "tolvek",
        "--database", "tlvkd_yok", "post", "-"},
       2,
       "Unknown database"},
      {{"yoket"}, 2, "Bilinmeyen komut: yoket"},
      {{"--database", "tlvkd99x", "init-db", "--renk", "mavi"}, 2, "Bilinmeyen seçenek: --renk"},
      {{"init-db"}, 2, "--period"},
      {{"--database", "tlvkd99x", "init-db", "--opening-date", "1.1.2026"}, 2, "YYYY-AA-GG"},
      {{}, 2, "Komut verilmedi"},
      // Only names the login can reach, and a stock currency of the list.
      {{"--period", "20265", "--firm", "01", "init-db"}, 2, "--period 1 ile 4 arası"},
      {{"--period", "2026", "--firm", "0-1", "init-db"}, 2, "--firm 1 ile 4 arası"},
      {{"--database", "tlvkd_yok", "init-db"}, 2, "\"tlvkd\" + dönem + firma kodu"},
      {{"--database", "tlvkd99x", "init-db", "--stock-currency", "XYZ"}, 2, "döviz listesinden"},
  };
  for (const Case& c : cases) {
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.args.join(' ').toStdString() << "\n"
                                                           << r.err.toStdString();
  }
  // Help is the only input here that ends with 0.
  EXPECT_EQ(runCli({"--help"}).status, 0);
}

// The program itself, run as cron runs it (no XDG_RUNTIME_DIR), where Qt has notes of its own.
TEST(Cli, StandardErrorHoldsOnlyTheToolsOwnMessage) {
  // The account X does not exist in a fresh database, so the report fails with 1. Standard error
  // must hold exactly the tool's one line and nothing the toolkit adds.
  test::FreshDatabase db;
  const auto r =
      test::runCliProgramOn({"--database", db.name(), "report", "statement", "--account", "X"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.toStdString(), "Hesap kodu bulunamadı: X\n");
}

// The user with an empty password must be accepted: an empty value after --password counts as a
// password, not as a missing option.
TEST(Cli, AnEmptyPasswordIsAValidPassword) {
  const auto s = test::TestServer::instance().settings();
  const auto r = runCli({"--host", "127.0.0.1", "--port", QString::number(s.port), "--user", "bos",
                         "--password", "", "--database", "tlvkdbos", "init-db"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
}

// With seed 3 and no --today, the demo firm still gets the ADMIN user with password admin and an
// opening date of 2026-01-01.
TEST(Cli, DemoCreatesTheDemoFirm) {
  const auto r = runCliOn({"--database", "tlvkddemo", "demo", "--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  auto c = on("tlvkddemo");
  EXPECT_EQ(c.scalar("SELECT User_Pass FROM tlvko WHERE User_Name = 'ADMIN'").toString(), "admin");
  EXPECT_EQ(c.scalar("SELECT Tarih FROM tlvka").toDate(), QDate(2026, 1, 1));
}
