// post kinds of the accounts and rates, and the chart report.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCliOn;

// The two posts of one code leave one card, and the later post wins field by field. The comma in
// "120,001" comes back as a dot, so every later object names the card as 120.001.
TEST(PostAccounts, CardsOpeningsAndRatesAsTheirScreensWriteThem) {
  test::FreshDatabase db;
  // KAPAT 0 leaves the period open. The openings carry no date, and the TARIH expected for them
  // below matches this row's Tarih.
  db.connection().exec("INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT) VALUES ('F', '2026-01-01', 0)");
  const auto r = test::postJson(db.name(), R"([
    {"kind": "account", "HESAPKOD": "120,001", "TANIM": "Ali'nin Dükkânı", "TIP": "usd", "KARTON": "mus"},
    {"kind": "account", "HESAPKOD": "120,001", "TANIM": "Ali'nin Dükkânı", "TIP": "EUR", "LIMITB": 5000},
    {"kind": "address", "KARTON": "120.001", "ADI": "Ali'nin Dükkânı", "SEHIR": "İzmir"},
    {"kind": "opening", "FIRMAKOD": "120.001", "ALACAK": 150.5},
    {"kind": "opening", "FIRMAKOD": "120.001", "BORC": 99},
    {"kind": "rate", "Tarih": "2026-01-05", "Doviz": "USD", "MerkezSat": 35.2},
    {"kind": "rate", "Tarih": "2026-01-05", "Doviz": "USD", "MerkezSat": 35.25, "MerkezAl": 35.1}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out,
            "account 120.001\naccount 120.001\naddress 120.001\nopening 120.001\nopening 120.001\n"
            "rate 2026-01-05 USD\nrate 2026-01-05 USD\n");
  Connection& c = db.connection();
  QSqlQuery a = c.exec("SELECT TANIM, TIP, KARTON, LIMITB, COUNT(*) FROM tlvkh");
  ASSERT_TRUE(a.next());
  EXPECT_EQ(a.value(0).toString(), "Ali'nin Dükkânı");
  EXPECT_EQ(a.value(1).toString(), "EUR");
  // The second account post does not name KARTON, and it comes back empty. An account post
  // replaces the whole card, unlike a company post, which keeps the fields it does not name.
  EXPECT_EQ(a.value(2).toString(), "");
  EXPECT_EQ(a.value(3).toDouble(), 5000);
  EXPECT_EQ(a.value(4).toInt(), 1);
  // Openings are read back as tlvkc rows with EVRAK 0. Of the two openings only the later
  // survives: BORC 99, ALACAK 0, not 150.5.
  QSqlQuery o = c.exec("SELECT BORC, ALACAK, DVZ, TARIH, COUNT(*) FROM tlvkc WHERE EVRAK = 0");
  ASSERT_TRUE(o.next());
  EXPECT_EQ(o.value(0).toDouble(), 99);
  EXPECT_EQ(o.value(1).toDouble(), 0);
  // The opening's currency is the account's TIP after the second post, EUR, not the first post's
  // usd.
  EXPECT_EQ(o.value(2).toString(), "EUR");
  EXPECT_EQ(o.value(3).toDate(), QDate(2026, 1, 1));
  EXPECT_EQ(o.value(4).toInt(), 1);
  // Two rates for one day and currency leave one row, holding the later post's values.
  QSqlQuery k = c.exec("SELECT MerkezAl, MerkezSat, COUNT(*) FROM tlvke");
  ASSERT_TRUE(k.next());
  EXPECT_EQ(k.value(0).toDouble(), 35.1);
  EXPECT_EQ(k.value(1).toDouble(), 35.25);
  EXPECT_EQ(k.value(2).toInt(), 1);
}

TEST(PostAccounts, RefusalsOfTheScreens) {
  struct Case {
    const char* json;
    const char* said;
  };
  const Case cases[] = {
      {R"({"kind": "account", "HESAPKOD": "1", "TANIM": "Kasa", "TIP": "YTL"})", "en az iki"},
      {R"({"kind": "account", "HESAPKOD": "100", "TANIM": "Kasa", "TIP": "XYZ"})",
       "Döviz listeden"},
      {R"({"kind": "account", "HESAPKOD": "10€", "TANIM": "Kasa", "TIP": "YTL"})",
       "\"€\" karakteri"},
      // Longer than the columns, which the card's edits never let through.
      {R"({"kind": "account", "HESAPKOD": "120.000000001", "TANIM": "Kasa", "TIP": "YTL"})",
       "Hesap kodu en çok 12 karakter olabilir."},
      {R"({"kind": "account", "HESAPKOD": "100", "TANIM": "Kasa", "TIP": "YTL", "KARTON": "MÜŞTERİ"})",
       "Karton no en çok 6 karakter olabilir."},
      {R"({"kind": "opening", "FIRMAKOD": "999", "BORC": 5})", "hesap planında yok"},
      {R"({"kind": "rate", "Tarih": "2026-01-05", "Doviz": "ЕВР", "MerkezSat": 1})", "karakteri"},
  };
  for (const Case& c : cases) {
    // Each case gets its own fresh database, so no refusal can hang on rows an earlier case wrote.
    test::FreshDatabase db;
    const auto r = test::postJson(db.name(), QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, 1) << c.json;
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.json << "\n" << r.err.toStdString();
  }

  // The account row is inserted directly, so the refusal can only come from the closed period
  // (KAPAT 1), not from a missing account.
  test::FreshDatabase locked;
  locked.connection().exec("INSERT INTO tlvka (Tarih, KAPAT) VALUES ('2026-01-01', 1)");
  locked.connection().exec("INSERT INTO tlvkh (HESAPKOD, TIP) VALUES ('100', 'YTL')");
  const auto r =
      test::postJson(locked.name(), R"({"kind": "opening", "FIRMAKOD": "100", "BORC": 5})");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("Dönem Kapatıldı")) << r.err.toStdString();
}

TEST(ChartReport, CsvAndHtmlBetweenTwoCodes) {
  test::FreshDatabase db;
  for (const char* code : {"100", "120.001", "320.001"}) {
    db.connection().exec(
        "INSERT INTO tlvkh (HESAPKOD, TANIM, TIP, KARTON) VALUES (:k, 'Ad <x>', 'YTL', 'K')",
        {{":k", code}});
  }
  // The bounds are given reversed and still select by text order between 110 and 320. "100" sorts
  // below 110, and "320.001" sorts after "320", so only 120.001 is listed. CSV keeps "<x>" as it
  // is.
  const auto csv =
      runCliOn({"--database", db.name(), "report", "chart", "--from", "320", "--to", "110"});
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  EXPECT_EQ(csv.out, "HESAP KODU,HESAP ADI,TIP,KARTON\n120.001,Ad <x>,YTL,K\n");
  // With no bounds the chart is asked for in HTML, where the name's angle brackets must come out
  // escaped.
  const auto html = runCliOn({"--database", db.name(), "report", "chart", "--format", "html"});
  ASSERT_EQ(html.status, 0);
  EXPECT_TRUE(html.out.contains("<td>Ad &lt;x&gt;</td>"));
  EXPECT_TRUE(html.out.contains("<title>Cari Hesap Plan")) << html.out.toStdString();
}
