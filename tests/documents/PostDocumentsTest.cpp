// post's purchase and sale kinds: documents as their screens post them.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/Connection.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

namespace {
// Each test builds its own Shop, so every test starts from an empty database. The database holds
// one company, a EUR account (320.001) and a YTL account (120.001), one EUR rate of 38.5 on
// 2026-01-05, two groups and two products.
struct Shop {
  Shop() {
    Connection& c = db.connection();
    test::addCompany(c, "Firma");
    test::addAccount(c, "320.001", "Hanse Parkett", "EUR");
    test::addAccount(c, "120.001", "Akdeniz Yapı", "YTL");
    test::addRate(c, QDate(2026, 1, 5), "EUR", 38.5);
    // The catalogue is itself posted through post. Group PMESE carries KDV 20, which the purchase
    // below takes as its VAT because its line gives none.
    const auto r = post(R"([
      {"kind": "group", "GrupKodu": "PMESE", "Tanim": "Meşe", "Takip": "P", "Tm2": 100, "Tm3": 10,
       "KDV": 20},
      {"kind": "group", "GrupKodu": "PKAYIN", "Tanim": "Kayın", "KDV": 20},
      {"kind": "product", "GrupKodu": "PMESE", "UrunKodu": "B1000", "Tanim": "Boy 1000", "Tm1": 1000},
      {"kind": "product", "GrupKodu": "PMESE", "UrunKodu": "B1200", "Tanim": "Boy 1200", "Tm1": 1200}
    ])");
    // On failure the CLI's stderr is printed, so a broken setup shows why before any test
    // assertion runs.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
  }
  // Runs the post command against this fresh database by name and returns its exit status, stdout
  // and stderr.
  test::CliResult post(const QString& json) { return test::postJson(db.name(), json); }
  test::FreshDatabase db;
};
}  // namespace

TEST(PostDocuments, APurchaseAndASaleWithTheirLinesDepotRowsRatesAndAReplacement) {
  Shop s;
  // One PMESE line at price 10, quantity 22, split into two depot rows of 10 (B1000 and B1200);
  // the second row has dispatch number 3.
  auto r = s.post(R"({"kind": "purchase", "FIRMAKOD": "320.001", "TARIH": "2026-01-05",
      "BELGE": "F-1", "IZAHAT": "İlk 'parti'", "lines": [{"GrupKodu": "PMESE", "Fiyat": 10,
      "Miktar": 22, "depot": [{"UrunKodu": "B1000", "Miktar": 10},
                               {"UrunKodu": "B1200", "Miktar": 10, "Sira": 3}]}]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The CLI prints the kind and the number it assigned; an empty database hands out 1 first.
  EXPECT_EQ(r.out, "purchase 1\n");
  Connection& c = s.db.connection();
  // Prices in the stock currency (YTL, rate 1), the account in EUR at 38.5 that day: the amount
  // converted into euros; VAT from the group.
  QSqlQuery h = c.exec("SELECT HESKUR, KUR, ALACAK, BELGE, VALOR FROM tlvkc WHERE EVRAK = 1");
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.value(0).toDouble(), 38.5);
  EXPECT_EQ(h.value(1).toDouble(), 1);
  // Worked: 22 × 10 = 220, plus 20 % VAT = 264, at stock rate 1 into EUR at 38.5 ≈ 6.857, written
  // as ALACAK (credit) on a purchase.
  EXPECT_NEAR(h.value(2).toDouble(), 22 * 10 * 1.2 / 38.5, 1e-9);
  EXPECT_EQ(h.value(3).toString(), "F-1");
  EXPECT_EQ(h.value(4).toDate(), QDate(2026, 1, 5));
  EXPECT_EQ(c.scalar("SELECT Kdv FROM tlvks WHERE EvrakNo = 1").toDouble(), 20);
  // The two depot rows, each weighted by its product's unit factor, add up to the line's quantity
  // of 22.
  EXPECT_EQ(c.scalar("SELECT SUM(Giris * Brmik) FROM tlvkd WHERE EvrakNo = 1").toDouble(), 22);

  // A sale of kind Z with rates given by hand (HESKUR 1, KUR 2), VAT 0 on the line, a line date of
  // Jan 9 and a depot row dispatched on Jan 2.
  r = s.post(R"({"kind": "sale", "T": "Z", "FIRMAKOD": "120.001", "TARIH": "2026-01-05",
      "HESKUR": 1, "KUR": 2, "Adresg1": "Şantiye", "lines": [{"GrupKodu": "PMESE",
      "Tarih": "2026-01-09", "Fiyat": 50, "Kdv": 0, "depot": [{"UrunKodu": "B1000",
      "Miktar": 4, "Onay": "E", "Sevk": "2026-01-02"}]}]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "sale 2\n");
  // A sale is written as BORC (debit): price 50 at stock rate 2 into an account at rate 1 gives
  // 100.
  EXPECT_EQ(c.scalar("SELECT BORC FROM tlvkc WHERE EVRAK = 2").toDouble(), 100);  // 50 at 2
  EXPECT_EQ(c.scalar("SELECT T FROM tlvkc WHERE EVRAK = 2").toString(), "Z");
  // The header's Adresg1 is stored in the tlvkg row as Adres1.
  EXPECT_EQ(c.scalar("SELECT Adres1 FROM tlvkg WHERE EvrakNo = 2").toString(), "Şantiye");
  QSqlQuery d = c.exec("SELECT Tarih, Cikis, Onay, Sevk FROM tlvkd WHERE EvrakNo = 2");
  ASSERT_TRUE(d.next());
  EXPECT_EQ(d.value(0).toDate(), QDate(2026, 1, 9));  // the line's date
  EXPECT_EQ(d.value(1).toDouble(), 4);
  EXPECT_EQ(d.value(2).toString(), "E");
  // The Sevk of Jan 2 lies before the line's date, so it is raised to Jan 9.
  EXPECT_EQ(d.value(3).toDate(), QDate(2026, 1, 9));  // dispatched before its date: its date

  // Under its number again: what is not given stays, the lines given replace the old ones.
  r = s.post(R"({"kind": "purchase", "EVRAK": 1, "OK": "X",
      "lines": [{"GrupKodu": "PMESE", "Fiyat": 12, "Miktar": 1}]})");
  // Reposting under EVRAK 1 updates that document in place: only OK and the lines are given.
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(c.scalar("SELECT BELGE FROM tlvkc WHERE EVRAK = 1").toString(), "F-1");
  EXPECT_EQ(c.scalar("SELECT OK FROM tlvkc WHERE EVRAK = 1").toString(), "X");
  // Zero because the replacing line lists no depot rows, and the old rows of document 1 went with
  // the old line.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkd WHERE EvrakNo = 1").toInt(), 0);
  // The stored rate is not recomputed when the header omits HESKUR.
  EXPECT_EQ(c.scalar("SELECT HESKUR FROM tlvkc WHERE EVRAK = 1").toDouble(), 38.5);
}

TEST(PostDocuments, Refusals) {
  Shop s;
  // This sale takes number 1, so the EVRAK 1 purchase case below collides with a record of another
  // kind, and the final count has exactly one document to find.
  ASSERT_EQ(s.post(R"({"kind": "sale", "FIRMAKOD": "120.001", "TARIH": "2026-01-05",
      "lines": [{"GrupKodu": "PMESE"}]})")
                .status,
            0);
  // Each case pairs an input with text that must appear in stderr; the place prefix ("1. satır",
  // "2. depo satırı") is part of the expected text.
  const struct {
    const char* json;
    const char* said;
  } cases[] = {
      {R"({"kind": "purchase", "FIRMAKOD": "999", "lines": [{"GrupKodu": "PMESE"}]})",
       "\"FIRMAKOD\": Hesap kodu hesap planında yok: 999"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "YOKYOK"}]})",
       "1. satır, \"GrupKodu\": Ürün grubu bulunamadı: YOKYOK"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B9999"}]}]})",
       "1. satır, 1. depo satırı, \"UrunKodu\": Ürün bulunamadı: PMESE B9999"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE"},
          {"GrupKodu": "PMESE"}]})",
       "2. satır, \"GrupKodu\": Mükerrer Ürün Kaydı Girilemez !"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B1000"}, {"UrunKodu": "B1000"}]}]})",
       "1. satır, 2. depo satırı, \"UrunKodu\": Mükerrer Ürün Kaydı Girilemez !"},
      // Lines are checked as the screen checks them, and named by their place in the object.
      // Once a line without a group was stored under an empty code, and a discount of 150 %
      // saved a purchase with an amount below nothing.
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE"},
          {"Fiyat": 5}]})",
       "2. satır, \"GrupKodu\": Ürün grubu seçilmedi."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "Fiyat": 10, "Indirim": 150}]})",
       "1. satır, \"Indirim\": İndirim yüzdesi 0 ile 100 arasında olmalı."},
      {R"({"kind": "sale", "FIRMAKOD": "120.001", "lines": [{"GrupKodu": "PMESE",
          "Fiyat": 10, "Indirim": -5}]})",
       "1. satır, \"Indirim\": İndirim yüzdesi 0 ile 100 arasında olmalı."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "Miktar": 1e13}]})",
       "1. satır, \"Miktar\": Satırda çok büyük bir değer var: PMESE"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "HESKUR": 1, "KUR": 1,
          "lines": [{"GrupKodu": "PMESE", "Fiyat": 1e12, "Miktar": 100}]})",
       "1. satır, \"Tutar\": Kur ya da tutar çok büyük."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "HESKUR": 1e13,
          "lines": [{"GrupKodu": "PMESE"}]})",
       "\"HESKUR\": Kur ya da tutar çok büyük."},
      // Each line fits; their sum does not.
      {R"({"kind": "sale", "FIRMAKOD": "120.001", "HESKUR": 1, "KUR": 1, "lines": [
          {"GrupKodu": "PMESE", "Fiyat": 6e12, "Kdv": 0},
          {"GrupKodu": "PKAYIN", "Fiyat": 6e12, "Kdv": 0}]})",
       "\"BORC\": Kur ya da tutar çok büyük."},
      {R"({"kind": "sale", "FIRMAKOD": "120.001", "Adresg2": "12345678901234567890123456789012345678901",
          "lines": [{"GrupKodu": "PMESE"}]})",
       "\"Adresg2\" en çok 40 karakter"},
      {R"({"kind": "purchase", "T": "5", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE"}]})",
       "\"T\": Bu belgede evrak tipi \"5\" olamaz."},
      {R"({"kind": "sale", "OK": "Y", "FIRMAKOD": "120.001", "lines": [{"GrupKodu": "PMESE"}]})",
       "\"OK\": Evrak durumu \"Y\" olamaz."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001"})", "\"lines\": Evrakta mal satırı yok."},
      {R"({"kind": "purchase", "lines": [{"GrupKodu": "PMESE"}]})",
       "\"FIRMAKOD\": Hesap kodu verilmedi."},
      {R"({"kind": "purchase", "EVRAK": 1, "FIRMAKOD": "320.001"})",
       "\"EVRAK\": Bu Evrak Nosu Farklı bir Kayıtta Kullanılıyor !"},
      {R"({"kind": "sale", "EVRAK": 9})", "\"EVRAK\": Evrak No Geçersiz !"},
      {R"({"kind": "sale", "FIRMAKOD": "120.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B1000", "Onay": "Q"}]}]})",
       "1. satır, 1. depo satırı, \"Onay\": Sevk onayı \"E\" ya da \"H\" olur."},
  };
  // SCOPED_TRACE prints the JSON of whichever case fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto r = s.post(QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, 1);
    // contains rather than equality, so stderr may carry more than the expected sentence.
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
  }
  // Still one header row: no refused post wrote anything, and the EVRAK 1 purchase left the sale
  // in place.
  EXPECT_EQ(s.db.connection().scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 1);
}
