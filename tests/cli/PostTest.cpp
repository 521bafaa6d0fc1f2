// post: JSON objects in, one line per posted object out, the first refusal stops the run.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/Connection.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;
using test::runCliOn;

TEST(Post, CompanyAndUsers) {
  test::FreshDatabase db;
  const auto r = test::postJson(db.name(), R"([
    {"kind": "company", "FIRMAADI": "Ege Parke", "Tarih": "2026-01-01", "stokdvz": "usd", "KSTUT": 2},
    {"kind": "user", "User_Name": "AYŞE", "User_Pass": "a", "User_Works": "2222000000000000", "User_Account": "120;320"}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "company Ege Parke\nuser AYŞE\n");
  Connection& c = db.connection();
  EXPECT_EQ(c.scalar("SELECT stokdvz FROM tlvka").toString(), "USD");
  EXPECT_EQ(c.scalar("SELECT User_Account FROM tlvko").toString(), "120;320");

  // A second company post changes the one row and keeps the fields it does not name.
  ASSERT_EQ(test::postJson(db.name(), R"({"kind": "company", "SEHIR": "İzmir"})").status, 0);
  QSqlQuery q = c.exec("SELECT FIRMAADI, SEHIR, COUNT(*) FROM tlvka");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Ege Parke");
  EXPECT_EQ(q.value(1).toString(), "İzmir");
  EXPECT_EQ(q.value(2).toInt(), 1);
}

TEST(Post, TheFirstRefusalStopsTheRunAndEarlierObjectsStay) {
  test::FreshDatabase db;
  // One object per line; the third repeats a user name.
  const auto r = test::postJson(db.name(),
                                "{\"kind\": \"user\", \"User_Name\": \"A\"}\n"
                                "{\"kind\": \"user\", \"User_Name\": \"B\"}\n"
                                "{\"kind\": \"user\", \"User_Name\": \"A\"}\n"
                                "{\"kind\": \"user\", \"User_Name\": \"C\"}\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "user A\nuser B\n");
  EXPECT_TRUE(r.err.startsWith("3. nesne (user): ")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("zaten kayıtlı")) << r.err.toStdString();
  EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM tlvko").toInt(), 2);
}

TEST(Post, BadObjectsAreRefusedWithTheirReason) {
  struct Case {
    const char* json;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {R"({"kind": "fatura"})", 1, "Bilinmeyen kayıt türü"},
      {R"({"kind": "user", "User_Name": 5})", 1, "\"User_Name\" alanı metin olmalı"},
      {R"({"kind": "user", "User_Nmae": "X"})", 1, "Bilinmeyen alan: \"User_Nmae\""},
      {R"({"kind": "user", "User_Name": "X", "User_Works": "9"})", 1, "User_Works"},
      {R"({"kind": "company", "Tarih": "01.01.2026"})", 1, "YYYY-AA-GG"},
      {R"({"kind": "company", "FIRMAADI": "Fiyat €"})", 1, "\"€\" karakteri"},
      // Lengths are the program's own refusal, naming the field and its limit.
      {R"({"kind": "company", "POSTA": "1234567"})", 1, "\"POSTA\" en çok 6 karakter"},
      {R"({"kind": "user", "User_Name": "ABCDEFGHIJKLMNOPQRSTU"})", 1, "\"User_Name\" en çok"},
      {R"({"kind": "address", "KARTON": "120.001", "YETKILI": "\u0007"})", 1,
       "denetim karakteri (U+0007)"},
      {"{bozuk", 2, "JSON"},
      // The parser's complaint in Turkish, never its English.
      {"{\"kind\" \"user\"}", 2, "Satır 1 bir JSON nesnesi değil: alan adından sonra \":\" eksik"},
  };
  for (const Case& c : cases) {
    test::FreshDatabase db;
    const auto r = test::postJson(db.name(), QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, c.status) << c.json << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << c.json << "\n" << r.err.toStdString();
  }
}

// Whatever is wrong with an object, codes included, is that object's refusal: the objects before
// it stay posted, and the refusal says where the fault is, as the object names it.
TEST(Post, ARefusalNamesTheObjectItsKindTheFieldAndTheLine) {
  test::FreshDatabase db;
  const auto setUp = test::postJson(db.name(), R"([
    {"kind": "company", "FIRMAADI": "Ege Parke", "Tarih": "2026-01-01"},
    {"kind": "account", "HESAPKOD": "100.01", "TANIM": "Kasa", "TIP": "YTL"},
    {"kind": "account", "HESAPKOD": "320.001", "TANIM": "Hanse", "TIP": "YTL"},
    {"kind": "group", "GrupKodu": "PMESE", "Tanim": "Meşe"},
    {"kind": "product", "GrupKodu": "PMESE", "UrunKodu": "B1000", "Tanim": "Boy", "BirimMik": 1},
    {"kind": "machine", "MakKodu": "PLN", "MakAdi": "Planya"}
  ])");
  ASSERT_EQ(setUp.status, 0) << setUp.err.toStdString();
  const struct {
    const char* json;  // the second object
    const char* said;  // how standard error begins
  } cases[] = {
      // Once a code the tables cannot hold stopped the run before its first object.
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001😀", "BRTut": 5})",
       "2. nesne (voucher): \"AlKod\" alanı: \"😀\" karakteri (U+1F600) kaydedilemez"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001😀", "lines": [{"GrupKodu": "PMESE"}]})",
       "2. nesne (purchase): \"FIRMAKOD\" alanı: \"😀\" karakteri"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE"},
          {"GrupKodu": "P😀"}]})",
       "2. nesne (purchase): 2. satır, \"GrupKodu\" alanı: \"😀\" karakteri"},
      {R"({"kind": "sale", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B1000"}, {"UrunKodu": "B😀"}]}]})",
       "2. nesne (sale): 1. satır, 2. depo satırı, \"UrunKodu\" alanı: \"😀\" karakteri"},
      {R"({"kind": "production", "CikG": [{"GrupKodu": "PMESE",
          "lines": [{"UrunKodu": "B😀", "Cikis": 1}]}]})",
       "2. nesne (production): 1. CikG grubu, 1. satır, \"UrunKodu\" alanı: \"😀\" karakteri"},
      {R"({"kind": "stock-opening", "GrKodu": "PMESE", "lines": [{"DepKodu": "B1000"},
          {"DepKodu": "B😀"}]})",
       "2. nesne (stock-opening): 2. satır, \"DepKodu\" alanı: \"😀\" karakteri"},
      {R"({"kind": "voucher", "BorKod": "100.01", "AlKod": "320.001", "BRTut": 5,
          "MakIzahat": ["", "5 €"]})",
       "2. nesne (voucher): 2. satır, \"MakIzahat\" alanı: \"€\" karakteri"},
      {R"({"kind": "group", "GrupKodu": "😀"})", "2. nesne (group): \"GrupKodu\" alanı: \"😀\""},
      // A kind that is no text has no kind to name.
      {R"({"kind": 5})", "2. nesne: \"kind\" alanı metin olmalı."},
      // The reader keeps the last of two equal keys: the first would be lost without a word.
      {R"({"kind": "user", "User_Name": "A", "User_Name": "B"})",
       "2. nesne (user): \"User_Name\" alanı iki kez verilmiş."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "Miktar": 1, "Miktar": 2}]})",
       "2. nesne (purchase): 1. satır, \"Miktar\" alanı iki kez verilmiş."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B1000", "Urun\u004bodu": "B1000"}]}]})",
       "2. nesne (purchase): 1. satır, 1. depo satırı, \"UrunKodu\" alanı iki kez verilmiş."},
      // Only a day is a date: the hour would be dropped without a word.
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "TARIH": "2026-01-05T10:00",
          "lines": [{"GrupKodu": "PMESE"}]})",
       "2. nesne (purchase): \"TARIH\" alanı YYYY-AA-GG biçiminde bir tarih (saatsiz) olmalı."},
      {R"({"kind": "sale", "FIRMAKOD": "320.001", "TARIH": "2026-01-05",
          "lines": [{"GrupKodu": "PMESE", "Tarih": "2026-01-06 10:00"}]})",
       "2. nesne (sale): 1. satır, \"Tarih\" alanı YYYY-AA-GG biçiminde bir tarih"},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "Fiyat": "10"}]})",
       "2. nesne (purchase): 1. satır, \"Fiyat\" alanı sayı olmalı."},
      {R"({"kind": "purchase", "FIRMAKOD": "320.001", "lines": [{"GrupKodu": "PMESE",
          "depot": [{"UrunKodu": "B1000", "Adet": 2}]}]})",
       "2. nesne (purchase): 1. satır, 1. depo satırı, Bilinmeyen alan: \"Adet\""},
  };
  int day = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.json);
    ++day;
    const QString rate =
        QStringLiteral(
            R"({"kind": "rate", "Tarih": "2026-02-%1", "Doviz": "USD", "MerkezSat": 30})")
            .arg(day, 2, 10, QChar('0'));
    const auto r = test::postJson(db.name(), "[" + rate + ",\n" + QString::fromUtf8(k.json) + "]");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QStringLiteral("rate 2026-02-%1 USD\n").arg(day, 2, 10, QChar('0')));
    EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(k.said))) << r.err.toStdString();
  }
  Connection& c = db.connection();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvke").toInt(), day);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 0);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvko").toInt(), 0);
}
