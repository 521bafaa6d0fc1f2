// post's group and product kinds: the cards as their screens save them.
#include <gtest/gtest.h>

#include "stock/Catalogue.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

// Posting through the CLI upper-cases codes, Takip and Dvz. A second post of an existing card
// changes only the fields it gives: PRK01 keeps its Tanim and Tm2 but takes Fiyat 20, and B1000
// keeps Tm1 1000 from the first post while taking the second Tanim.
TEST(PostStock, GroupsAndProductsKeepWhatIsNotGivenAndTakeTheUnitQuantityFromTheGroup) {
  test::FreshDatabase db;
  // An open period (KAPAT 0) is needed before any card is posted; the refusal test closes it to
  // see posts refused.
  db.connection().exec("INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT) VALUES ('F', '2026-01-01', 0)");
  const auto r = test::postJson(db.name(), R"([
    {"kind": "group", "GrupKodu": "prk01", "Tanim": "Meşe 'Lamine'", "Takip": "p", "Tm1": 14,
     "Tm2": 70, "Tm3": 10, "Birim": "m2", "KDV": 18, "Dvz": "usd", "Fiyat": 12.345},
    {"kind": "group", "GrupKodu": "PRK01", "Fiyat": 20},
    {"kind": "product", "GrupKodu": "PRK01", "UrunKodu": "b1000", "Tanim": "Boy \"1000\"", "Tm1": 1000},
    {"kind": "product", "GrupKodu": "PRK01", "UrunKodu": "B1000", "Tanim": "Boy 1000 mm"},
    {"kind": "group", "GrupKodu": "MAL01", "Tanim": "Mal"},
    {"kind": "product", "GrupKodu": "MAL01", "UrunKodu": "M0001", "Tanim": "Kutu", "Tm1": 1, "BirimMik": 0.123456789}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Each item gives one line with its kind and upper-cased codes, in input order, repeats
  // included.
  EXPECT_EQ(r.out,
            "group PRK01\ngroup PRK01\nproduct PRK01 B1000\nproduct PRK01 B1000\ngroup MAL01\n"
            "product MAL01 M0001\n");
  Connection& c = db.connection();
  const auto g = stock::findGroup(c, "PRK01");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Tanim, "Meşe 'Lamine'");
  EXPECT_EQ(g->Takip, "P");
  EXPECT_EQ(g->Dvz, "USD");
  EXPECT_EQ(g->Tm2, 70);
  EXPECT_EQ(g->Fiyat, 20);
  const auto p = stock::findProduct(c, "PRK01", "B1000");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Tanim, "Boy 1000 mm");
  EXPECT_EQ(p->Tm1, 1000);
  EXPECT_EQ(p->BirimMik, 0.7);  // the length times the parquet factor
  // A given BirimMik is stored rounded to eight decimals: 0.123456789 becomes 0.12345679.
  EXPECT_EQ(stock::findProduct(c, "MAL01", "M0001")->BirimMik, 0.12345679);
  // A group posted without Takip keeps it empty.
  EXPECT_EQ(stock::findGroup(c, "MAL01")->Takip, "");

  const auto priced = test::postJson(
      db.name(), R"({"kind": "group", "GrupKodu": "FYT01", "Tanim": "F", "Fiyat": 12.345})");
  ASSERT_EQ(priced.status, 0) << priced.err.toStdString();
  // Fiyat is rounded to two decimals, so 12.345 becomes 12.35.
  EXPECT_EQ(stock::findGroup(c, "FYT01")->Fiyat, 12.35);
}

// Each faulty card is refused with status 1 and a message naming the problem. Afterwards the group
// posted beforehand is the only row in tlvku and tlvkp has no rows, so no refused card was
// written.
TEST(PostStock, RefusalsOfTheCards) {
  struct Case {
    const char* json;
    const char* said;
  };
  const Case cases[] = {
      {R"({"kind": "group", "GrupKodu": "PRK1", "Tanim": "Parke"})",
       "Grup kodu en az 5 karakter olmalı."},
      {R"({"kind": "group", "GrupKodu": "PRK02"})", "Grup adı boş olamaz."},
      {R"({"kind": "group", "GrupKodu": "PRK02", "Tanim": "P", "Tm3": -1})", "0 ile 999999"},
      {R"({"kind": "product", "GrupKodu": "YOK01", "UrunKodu": "A0001", "Tanim": "x"})",
       "Ürün grubu tanımlı değil: YOK01"},
      {R"({"kind": "product", "GrupKodu": "PRK01", "UrunKodu": "A00001", "Tanim": "x"})",
       "Ürün kodu 5 karakter olmalı."},
      {R"({"kind": "product", "GrupKodu": "PRK01", "UrunKodu": "A0001"})", "Ürün adı boş olamaz."},
      {R"({"kind": "product", "GrupKodu": "PRK01", "UrunKodu": "A0001", "Tanim": "x", "Tm1": 1.5})",
       "\"Boy\" 0 ile 999999"},
  };
  test::FreshDatabase db;
  db.connection().exec("INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT) VALUES ('F', '2026-01-01', 0)");
  // PRK01 must exist first so that the product cases fail for their own reason rather than at the
  // group lookup.
  ASSERT_EQ(
      test::postJson(db.name(), R"({"kind": "group", "GrupKodu": "PRK01", "Tanim": "P"})").status,
      0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    const auto r = test::postJson(db.name(), k.json);
    EXPECT_EQ(r.status, 1);
    // Only part of the message is compared, so the error text may carry more around it.
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.said))) << r.err.toStdString();
  }
  EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM tlvku").toInt(), 1);
  EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM tlvkp").toInt(), 0);

  // A closed period refuses as the screen's "Yeni Grup" does.
  db.connection().exec("UPDATE tlvka SET KAPAT = 1");
  const auto closed =
      test::postJson(db.name(), R"({"kind": "group", "GrupKodu": "PRK03", "Tanim": "P"})");
  EXPECT_EQ(closed.status, 1);
  EXPECT_TRUE(closed.err.contains("İşlem Yapılamaz !")) << closed.err.toStdString();
}
