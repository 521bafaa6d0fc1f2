// The demo firm: its cards, rates and documents over the year, books that read as a firm's, the
// same firm for the same seed and day.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/Connection.h"
#include "documents/WaitingLists.h"
#include "support/CliRunner.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCliOn;

TEST(Demo, TheDemoFirmHasItsAccountsCardsOpeningsAndDocumentsUpToTodayWithTheirRates) {
  const QDate today(2026, 12, 12);
  const auto r = runCliOn({"--database", "tlvkddemo5", "demo", "--today", "2026-12-12"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  Connection c(test::TestServer::instance().settings("tlvkddemo5"));
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkh").toInt(), 40);
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT TIP) FROM tlvkh").toInt(), 3);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkf").toInt(), 25);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE T = 'D' AND EVRAK = 0").toInt(), 15);
  EXPECT_EQ(
      c.scalar("SELECT COUNT(*) FROM tlvkc WHERE FIRMAKOD NOT IN (SELECT HESAPKOD FROM tlvkh) AND "
               "FIRMAKOD <> 'zzzzz'")
          .toInt(),
      0);

  // The catalogue: parquet, timber, goods and service groups with products by length, stock
  // openings for most goods (depot pieces matching each group quantity), none for services.
  // 25 catalogue groups, the four of the production chain and the five of the stock reports'
  // trade.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku").toInt(), 34);
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT Takip) FROM tlvku").toInt(), 4);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkp WHERE UrunKodu = 'B1200' AND GrupKodu = "
                     "'PMESE14' AND ABS(BirimMik - 1.824) < 1e-9")
                .toInt(),
            1);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvks WHERE EvrakNo = 0 AND EvrakTip = '1'").toInt(),
            12);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvks S JOIN tlvku U ON U.GrupKodu = S.GrupKodu "
                     "WHERE U.Takip = 'H'")
                .toInt(),
            0);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvks S WHERE EvrakNo = 0 AND ABS(Giris - (SELECT "
                     "SUM(D.Giris * P.BirimMik) FROM tlvkd D JOIN tlvkp P ON P.GrupKodu = "
                     "D.GrupKodu AND P.UrunKodu = D.UrunKodu WHERE D.EvrakNo = 0 AND D.GrupKodu "
                     "= S.GrupKodu)) > 0.001")
                .toInt(),
            0);

  // January's documents: all five kinds in every state, sales with a delivery address, the
  // instructions partly dispatched.
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT T, OK) FROM tlvkc WHERE T IN ('1', '2', '5', '6', "
                     "'Z') AND MONTH(TARIH) = 1")
                .toInt(),
            25);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc C LEFT JOIN tlvkg G ON G.EvrakNo = C.EVRAK "
                     "WHERE C.T IN ('5', '6', 'Z') AND (G.Adres1 IS NULL OR G.Adres1 = '')")
                .toInt(),
            0);
  EXPECT_EQ(
      c.scalar("SELECT COUNT(DISTINCT Onay) FROM tlvkd WHERE EvrakNo > 0 AND Onay <> ''").toInt(),
      2);
  // Lines still waiting for allocation and rows for dispatch, and a product sold below its stock.
  EXPECT_GT(waiting::allocationWaiting(c).table.rowCount(), 0);
  EXPECT_GT(waiting::dispatchWaiting(c).table.rowCount(), 0);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM (SELECT 1 FROM tlvkd GROUP BY GrupKodu, UrunKodu "
                     "HAVING SUM(Giris) - SUM(Cikis) < 0) below")
                .toInt(),
            1);

  // The stock reports' trade: accounting codes shared by timber and by accessories, a group
  // without one, documents in the months after January, and a cash sale.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku WHERE HesTip = '150.01' AND Takip = 'K'").toInt(),
            2);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku WHERE HesTip = '153.02' AND Takip = 'M'").toInt(),
            2);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvku WHERE HesTip = ''").toInt(), 1);
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT MONTH(S.Tarih)) FROM tlvks S JOIN tlvku U ON "
                     "U.GrupKodu = S.GrupKodu WHERE U.HesTip = '150.01' AND S.EvrakNo > 0")
                .toInt(),
            11);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkc C JOIN tlvks S ON S.EvrakNo = C.EVRAK WHERE "
                     "C.FIRMAKOD = '100.01' AND C.T = '5'")
                .toInt(),
            2);
  const auto movements =
      runCliOn({"--database", "tlvkddemo5", "report", "group-movements", "--from", "ASUPURGELIK",
                "--to", "KKAYINBUH50", "--date2", "2026-12-12"});
  ASSERT_EQ(movements.status, 0) << movements.err.toStdString();
  for (const char* seen : {",Devir,", ",İmalat,", ",Z,", "..........Toplam"}) {
    EXPECT_TRUE(movements.out.contains(QString::fromUtf8(seen))) << seen;
  }

  // Stock comes in before it goes out: no group's quantity runs below zero along its history.
  QSqlQuery below = c.exec(
      "SELECT GrupKodu, MIN(balance) FROM (SELECT GrupKodu, SUM(Giris - Cikis) OVER (PARTITION BY "
      "GrupKodu ORDER BY Tarih, EvrakTip, EvrakNo, Sira ROWS UNBOUNDED PRECEDING) AS balance FROM "
      "tlvks WHERE EvrakTip BETWEEN '0' AND '9') running GROUP BY GrupKodu HAVING MIN(balance) < "
      "-0.0009");
  while (below.next()) {
    ADD_FAILURE() << below.value(0).toString().toStdString() << " runs down to "
                  << below.value(1).toDouble();
  }
  // A purchase brings into its group what its depot rows hold: pieces times unit quantity.
  QSqlQuery unlike = c.exec(
      "SELECT S.GrupKodu, S.EvrakNo, S.Giris, (SELECT SUM(D.Giris * P.BirimMik) FROM tlvkd D JOIN "
      "tlvkp P ON P.GrupKodu = D.GrupKodu AND P.UrunKodu = D.UrunKodu WHERE D.EvrakNo = "
      "S.EvrakNo AND D.GrupKodu = S.GrupKodu) AS depot FROM tlvks S WHERE S.EvrakTip = '1' AND "
      "S.EvrakNo > 0 HAVING depot IS NULL OR ABS(S.Giris - depot) > 0.001");
  while (unlike.next()) {
    ADD_FAILURE() << "purchase " << unlike.value(1).toLongLong() << " brings "
                  << unlike.value(2).toDouble() << " of "
                  << unlike.value(0).toString().toStdString() << ", its depot rows "
                  << unlike.value(3).toDouble();
  }

  // Production: four machines, slips done, approved and closed, every one priced (none had to be
  // left unpriced in state "0"), and a timber purchase entered after the slips under an early
  // date, which the cost update prices in.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkb").toInt(), 4);
  // The chain's 40 and the one that makes skirting from beech.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE T = '8'").toInt(), 41);
  EXPECT_EQ(
      c.scalar("SELECT GROUP_CONCAT(DISTINCT OK ORDER BY OK) FROM tlvkc WHERE T = '8'").toString(),
      "1,2,X");
  const auto repriced = runCliOn({"--database", "tlvkddemo5", "cost-update", "--from", "1"});
  ASSERT_EQ(repriced.status, 0) << repriced.err.toStdString();
  EXPECT_TRUE(repriced.out.contains(" 2\n")) << repriced.out.toStdString();

  // Daily rates from the opening date to today, and none missing for a day any row uses.
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT Tarih) FROM tlvke").toInt(),
            QDate(2026, 1, 1).daysTo(today) + 1);
  EXPECT_EQ(
      c.scalar("SELECT COUNT(*) FROM (SELECT TARIH AS day FROM tlvkc UNION "
               "SELECT VALOR FROM tlvkc) used, (SELECT TIP AS code FROM tlvkh WHERE TIP <> "
               "'YTL' UNION SELECT Doviz FROM tlvke) currency WHERE NOT EXISTS (SELECT 1 FROM "
               "tlvke WHERE tlvke.Tarih = used.day AND tlvke.Doviz = currency.code)")
          .toInt(),
      0);
  QSqlQuery span = c.exec(
      "SELECT MIN(TARIH), MAX(TARIH), MAX(VALOR), COUNT(DISTINCT MONTH(TARIH)) FROM tlvkc "
      "WHERE EVRAK > 0");
  ASSERT_TRUE(span.next());
  EXPECT_GE(span.value(0).toDate(), QDate(2026, 1, 1));
  EXPECT_LE(span.value(0).toDate(), QDate(2026, 1, 7));
  EXPECT_GE(span.value(1).toDate(), today.addDays(-7));
  EXPECT_LE(span.value(2).toDate(), today);
  EXPECT_EQ(span.value(3).toInt(), 12);

  // Dollar and euro invoices are valued 15 to 60 days on, and the analyses find every rate they
  // need; customers carry a few due-date accruals.
  QSqlQuery revalued = c.exec(
      "SELECT MIN(DATEDIFF(VALOR, TARIH)), MAX(DATEDIFF(VALOR, TARIH)), COUNT(*), MIN(FIRMAKOD) "
      "FROM tlvkc JOIN tlvkh ON HESAPKOD = FIRMAKOD WHERE DVZ <> TIP AND VALOR > TARIH "
      "AND TIP <> 'YTL' AND EVRAK > 0 AND VALOR < :today",
      {{":today", today}});
  ASSERT_TRUE(revalued.next());
  EXPECT_GE(revalued.value(0).toInt(), 15);
  EXPECT_LE(revalued.value(1).toInt(), 60);
  EXPECT_GE(revalued.value(2).toInt(), 10);
  EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE T = 'L'").toInt(), 2);
  const auto analysis =
      runCliOn({"--database", "tlvkddemo5", "report", "exchange-due-difference", "--account",
                revalued.value(3).toString(), "--date2", "2026-12-12", "--rate", "24"});
  EXPECT_EQ(analysis.status, 0);
  EXPECT_EQ(analysis.err, "");
  EXPECT_GE(analysis.out.count('\n'), 5);

  // The panel opens on the last 90 days: most accounts that have vouchers show some there.
  const Params window = {{":from", today.addDays(-90)}, {":to", today}};
  const int withVouchers =
      c.scalar("SELECT COUNT(DISTINCT FIRMAKOD) FROM tlvkc WHERE EVRAK > 0").toInt();
  const int shown = c.scalar(
                         "SELECT COUNT(DISTINCT FIRMAKOD) FROM tlvkc WHERE EVRAK > 0 AND "
                         "TARIH BETWEEN :from AND :to",
                         window)
                        .toInt();
  EXPECT_GE(shown * 4, withVouchers * 3) << shown << " of " << withVouchers;
}

// Both sizes read as a firm's books: every customer owes, every supplier is owed, and no till,
// bank or cheque account pays out more than it holds on any day. The large one is big enough to
// feel: tens of thousands of vouchers, one customer with thousands of rows.
TEST(Demo, CustomersOweSuppliersAreOwedAndNoTillIsOverdrawn) {
  struct Case {
    const char* size;
    const char* seed;
    const char* scale;  // of the large firm, to keep the test short
    int vouchers;       // at least
    int busiestRows;    // rows of the busiest customer, at least
  };
  const Case cases[] = {{"small", "1", nullptr, 300, 40}, {"large", "7", "10", 15000, 2000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    const QString database = QStringLiteral("tlvkdbooks%1").arg(QLatin1String(k.size));
    QStringList demo = {"--database", database, "demo",    "--size",    k.size,
                        "--seed",     k.seed,   "--today", "2026-11-20"};
    if (k.scale) demo << "--scale" << k.scale;
    const auto r = runCliOn(demo);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    Connection c(test::TestServer::instance().settings(database));
    EXPECT_GE(c.scalar("SELECT COUNT(*) FROM tlvkx").toInt(), k.vouchers);
    EXPECT_GE(c.scalar("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM tlvkc WHERE FIRMAKOD LIKE "
                       "'120.%' GROUP BY FIRMAKOD) customers")
                  .toInt(),
              k.busiestRows);

    QSqlQuery balances = c.exec(
        "SELECT HESAPKOD, SUM(BORC) - SUM(ALACAK) FROM tlvkh LEFT JOIN tlvkc ON FIRMAKOD = "
        "HESAPKOD WHERE HESAPKOD LIKE '120.%' OR HESAPKOD LIKE '320.%' GROUP BY HESAPKOD");
    int firms = 0;
    while (balances.next()) {
      ++firms;
      const QString code = balances.value(0).toString();
      const double balance = balances.value(1).toDouble();
      if (code.startsWith("120.")) {
        EXPECT_GT(balance, 0.005) << code.toStdString() << " should owe us";
      } else {
        EXPECT_LT(balance, -0.005) << code.toStdString() << " should be owed";
      }
    }
    EXPECT_GE(firms, 25);

    // The balance at the end of every day with movements.
    QSqlQuery lowest = c.exec(
        "SELECT HESAPKOD, MIN(balance) FROM tlvkh JOIN (SELECT FIRMAKOD, SUM(SUM(BORC - ALACAK)) "
        "OVER (PARTITION BY FIRMAKOD ORDER BY TARIH) AS balance FROM tlvkc GROUP BY FIRMAKOD, "
        "TARIH) days ON FIRMAKOD = HESAPKOD WHERE KARTON IN ('KASA', 'BANKA') OR HESAPKOD LIKE "
        "'101.%' GROUP BY HESAPKOD");
    int tills = 0;
    while (lowest.next()) {
      ++tills;
      EXPECT_GE(lowest.value(1).toDouble(), -0.01) << lowest.value(0).toString().toStdString();
    }
    EXPECT_EQ(tills, 7);
  }
}

// The seed and the day are the only inputs: the program run on its own makes the same firm as
// the command run here.
TEST(Demo, TheSameSeedAndDayMakeTheSameFirm) {
  const QStringList demo = {"demo", "--seed", "5", "--today", "2026-06-30"};
  ASSERT_EQ(runCliOn(QStringList{"--database", "tlvkdsame1"} + demo).status, 0);
  const auto r = test::runCliProgramOn(QStringList{"--database", "tlvkdsame2"} + demo);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  Connection c(test::TestServer::instance().settings());
  for (const char* table :
       {"tlvka", "tlvkc", "tlvke", "tlvkf", "tlvkh", "tlvkk", "tlvko", "tlvkq", "tlvkx"}) {
    auto checksum = [&](const char* database) {
      QSqlQuery q = c.exec(QStringLiteral("CHECKSUM TABLE %1.%2")
                               .arg(QLatin1String(database), QLatin1String(table)));
      return q.next() ? q.value(1).toLongLong() : -1;
    };
    EXPECT_EQ(checksum("tlvkdsame1"), checksum("tlvkdsame2")) << table;
  }
}

TEST(Demo, TheDemoFirmHasNoBrokenDocumentsInTheIntegrityLists) {
  const auto r = runCliOn({"--database", "tlvkddemo7", "demo", "--today", "2026-12-12"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  Connection c(test::TestServer::instance().settings("tlvkddemo7"));
  ASSERT_GT(c.scalar("SELECT COUNT(*) FROM tlvkd WHERE EvrakNo > 0").toInt(), 0);
  for (const char* list : {"depot", "groups", "vouchers"}) {
    SCOPED_TRACE(list);
    const auto listed =
        runCliOn({"--database", "tlvkddemo7", "report", "integrity", "--list", list});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out.count('\n'), 1) << listed.out.toStdString();  // the caption line only
  }
}
