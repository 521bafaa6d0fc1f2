// post and report on a period database as a tool without keys made it, before any upgrade.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/Connection.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCliOn;

TEST(OldDatabasePost, PostsAndReportsOnMyIsamTablesWithoutKeysWarningOnceAndSucceeding) {
  const QString name = QStringLiteral("tlvkdeskipost");
  test::createWithoutKeys(name);
  Connection c(test::TestServer::instance().settings(name));
  test::addCompany(c, "Firma");
  test::addAccount(c, "100.01", "Merkez Kasa", "YTL");
  test::addAccount(c, "320.001", "Hanse Parkett", "EUR");
  test::addRate(c, QDate(2026, 1, 5), "EUR", 38.5);
  for (const char* sql : {
           // Two address cards of one account: legal, and what the readers must take in their
           // stride.
           "INSERT INTO tlvkf (KARTON, ADI) VALUES ('320.001', 'Merkez'), ('320.001', 'Şube')",
           // A posting of an account the chart does not hold, and the counter where that tool
           // left it.
           "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, BORC, ALACAK, DVZ, HESKUR, KUR) "
           "VALUES ('999.99', '2026-01-02', 'K', 50, 7, 0, 'YTL', 1, 1)",
           "INSERT INTO tlvkq (SIRA) VALUES (50)",
       }) {
    c.exec(QLatin1String(sql));
  }

  const auto posted = test::postJson(name, R"([
    {"kind": "group", "GrupKodu": "PMESE", "Tanim": "Meşe", "Takip": "P", "Tm2": 100, "Tm3": 10,
     "KDV": 20},
    {"kind": "product", "GrupKodu": "PMESE", "UrunKodu": "B1000", "Tanim": "Boy 1000", "Tm1": 1000},
    {"kind": "voucher", "ETarih": "2026-01-05", "ComETip": "N", "BorKod": "100.01", "BRTut": 1000,
     "AlKod": "320.001", "MakIzahat": ["Avans"]},
    {"kind": "purchase", "FIRMAKOD": "320.001", "TARIH": "2026-01-05", "BELGE": "F-1",
     "lines": [{"GrupKodu": "PMESE", "Fiyat": 10, "Miktar": 22,
                "depot": [{"UrunKodu": "B1000", "Miktar": 22}]}]}
  ])");
  ASSERT_EQ(posted.status, 0) << posted.err.toStdString();
  EXPECT_EQ(posted.out.toStdString(),
            "group PMESE\nproduct PMESE B1000\nvoucher 51\npurchase 52\n");
  // Said once for the run, not once per object.
  EXPECT_EQ(posted.err.count("Uyarı: "), 1) << posted.err.toStdString();
  EXPECT_TRUE(posted.err.contains("tek parça halinde yapılamaz")) << posted.err.toStdString();
  EXPECT_TRUE(posted.err.contains("tlvkc")) << posted.err.toStdString();

  // The save's own lock table was made beside the old tables, in an engine that locks rows.
  EXPECT_EQ(c.scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                     "DATABASE() AND TABLE_NAME = 'tlvkk'")
                .toString(),
            "InnoDB");
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = 51").toInt(), 2);
  EXPECT_NEAR(c.scalar("SELECT ALACAK FROM tlvkc WHERE EVRAK = 52").toDouble(),
              22 * 10 * 1.2 / 38.5, 1e-9);
  EXPECT_EQ(c.scalar("SELECT SUM(Giris * Brmik) FROM tlvkd WHERE EvrakNo = 52").toDouble(), 22);
  EXPECT_EQ(c.scalar("SELECT SIRA FROM tlvkq").toInt(), 52);

  // Posted again under its number, the voucher replaces its rows whole, keys or not.
  const auto again = test::postJson(name, R"({"kind": "voucher", "ENo": 51, "ETarih": "2026-01-05",
      "BorKod": "100.01", "BRTut": 770, "AlKod": "320.001"})");
  ASSERT_EQ(again.status, 0) << again.err.toStdString();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = 51").toInt(), 2);
  EXPECT_EQ(c.scalar("SELECT BORC FROM tlvkc WHERE EVRAK = 51 AND BORC > 0").toDouble(), 770);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkf").toInt(), 2);

  // Reports read it as it is, and a read has nothing to warn about.
  const auto statement = runCliOn({"--database", name, "report", "statement", "--account",
                                   "320.001", "--date1", "2026-01-01", "--date2", "2026-01-31"});
  ASSERT_EQ(statement.status, 0) << statement.err.toStdString();
  EXPECT_TRUE(statement.err.isEmpty()) << statement.err.toStdString();
  EXPECT_TRUE(statement.out.contains(",L,2026-01-05,51,YTL,38.5000,1.0000,0.00,20.00,"))
      << statement.out.toStdString();
  EXPECT_TRUE(statement.out.contains(",1,2026-01-05,52,")) << statement.out.toStdString();

  const auto trial = runCliOn({"--database", name, "report", "trial-balance", "--date1",
                               "2026-01-01", "--date2", "2026-01-31"});
  ASSERT_EQ(trial.status, 0) << trial.err.toStdString();
  // The account of two address cards counted once; the orphan posting listed without a name.
  EXPECT_EQ(trial.out.count(",320.001,"), 1) << trial.out.toStdString();
  EXPECT_TRUE(trial.out.contains(",999.99,,,7.00,0.00,")) << trial.out.toStdString();

  // The other writing command says it too, and goes on.
  const auto cost = runCliOn({"--database", name, "cost-update", "--from", "1"});
  EXPECT_EQ(cost.status, 0) << cost.err.toStdString();
  EXPECT_EQ(cost.err.count("Uyarı: "), 1) << cost.err.toStdString();
}
