// Machines of production posted, kept and refused.
#include <gtest/gtest.h>

#include "production/Machines.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

TEST(Machines, PostedInCapitalsKeptWhereNotGivenAndRefusedWhenBad) {
  test::FreshDatabase db;
  test::addCompany(db.connection(), "Yıldız Parke");
  auto r = test::postJson(db.name(), R"([
    {"kind": "machine", "MakKodu": "pln", "MakAdi": "Planya 'B'", "MakFiyat": 2.5, "MakEkS": "x"},
    {"kind": "machine", "MakKodu": "PLN", "MakFiyat": 3},
    {"kind": "machine", "MakKodu": "çil", "MakAdi": "Cila hattı"}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "machine PLN\nmachine PLN\nmachine ÇİL\n");
  const auto all = production::machines(db.connection());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].MakKodu, "PLN");
  EXPECT_EQ(all[0].MakAdi, "Planya 'B'");  // kept, the quote intact
  EXPECT_EQ(all[0].MakFiyat, 3);
  EXPECT_EQ(all[0].MakEkS, "x");
  EXPECT_EQ(all[1].MakKodu, "ÇİL");

  const struct {
    const char* json;
    const char* said;
  } cases[] = {
      {R"({"kind": "machine", "MakKodu": ""})", "Makine kodu boş olamaz"},
      {R"({"kind": "machine", "MakKodu": "ABCD"})", "en çok 3 karakter"},
      {R"({"kind": "machine", "MakKodu": "AB", "MakFiyat": -1})", "0 ya da daha büyük"},
      {R"({"kind": "machine", "MakKodu": "AB", "MakAdi": "Fiyat €"})", "\"€\" karakteri"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    r = test::postJson(db.name(), QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
  }
  EXPECT_EQ(production::machines(db.connection()).size(), 2u);
}
