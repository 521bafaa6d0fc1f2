// tolvek-cli on one group: its opening posted, then its stock card in every format.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "StockRows.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"

using namespace tolvek;
using test::move;

namespace {

// The database every test here starts from: two groups with their products and unit amounts, four
// MASIF movements of types 1, 5, 2 and 8 in February, and one depot row taking 20 M-90 out under
// document 6, with an empty approval.
struct Firm {
  Firm() {
    test::addCompany(c(), "Yıldız Parke", QDate(2026, 1, 1));
    test::addGroup(c(), "MASIF", "Masif Parke");
    test::addProduct(c(), "MASIF", "M-60", 0.6);
    test::addProduct(c(), "MASIF", "M-90", 0.9);
    test::addGroup(c(), "LAMINE", "Lamine");
    test::addProduct(c(), "LAMINE", "L-1", 1);
    test::addMovement(c(), "MASIF", move("1", 5, 100, 0, 10, 10, QDate(2026, 2, 1)));
    test::addMovement(c(), "MASIF", move("5", 6, 0, 40, 15, 0, QDate(2026, 2, 10)));
    test::addMovement(c(), "MASIF", move("2", 7, 10, 0, 12, 0, QDate(2026, 2, 15)));
    test::addMovement(c(), "MASIF", move("8", 8, 0, 200, 0, 0, QDate(2026, 2, 20)));
    test::addDepot(c(), "MASIF", "M-90", 6, 0, 20, "");
  }
  // Constructed before the constructor body runs, so c() already reaches this database there.
  test::FreshDatabase db;
  Connection& c() { return db.connection(); }
  // Runs post in-process with `json` as standard input; card runs the stock-card report for MASIF
  // with any extra options appended.
  test::CliResult post(const QString& json) { return test::postJson(db.name(), json); }
  test::CliResult card(const QStringList& options = {}) {
    return test::runCliOn(
        QStringList{"--database", db.name(), "report", "stock-card", "--group", "MASIF"} + options);
  }
};

}  // namespace

TEST(StockCard, PostedOpeningAndTheCardWithItsTotals) {
  Firm f;
  auto r = f.post(R"({"kind": "stock-opening", "GrKodu": "MASIF", "GFiyat": 8, "GToplam": 20,
                      "lines": [{"DepKodu": "M-60", "MevAd": 10}, {"DepKodu": "M-90", "MevAd": 5}]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // On success post prints the kind and the group, nothing more.
  EXPECT_EQ(r.out, "stock-opening MASIF\n");
  // Absent fields keep the stored opening's values: the price and M-90's pieces; M-60 is gone.
  r = f.post(R"({"kind": "stock-opening", "GrKodu": "MASIF", "GToplam": 25,
                 "lines": [{"DepKodu": "M-90"}, {"DepKodu": "M-60", "MevAd": 10}]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Third post: neither price nor total is given and M-60 has no MevAd; the queries below show the
  // earlier 8, 25 and 10 kept.
  r = f.post(R"({"kind": "stock-opening", "GrKodu": "MASIF", "lines": [{"DepKodu": "M-90",
                 "MevAd": 10}, {"DepKodu": "M-60"}]})");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The opening row is dated 2026-01-01, the company date given in Firm, though no post gave a
  // date.
  EXPECT_EQ(test::rowsOf(f.c(), "SELECT DATE(Tarih), Fiyat, Giris FROM tlvks WHERE EvrakNo = 0"),
            QStringList{"2026-01-01|8|25"});
  EXPECT_EQ(test::rowsOf(f.c(),
                         "SELECT UrunKodu, Giris FROM tlvkd WHERE EvrakNo = 0 "
                         "ORDER BY UrunKodu"),
            (QStringList{"M-60|10", "M-90|10"}));

  const QString head = "Tarih,Evrak No,Tip,Fiyat,Giriş,Çıkış,Bakiye,Maliyet,İmalat Maliyeti,!\n";
  // Group totals: in 135 = 25 + 100 + 10, out 240 = 40 + 200. The depot line fits pieces times
  // unit amounts: 10 × 0.6 + 10 × 0.9 = 15 in, 20 × 0.9 = 18 out; Sevk repeats the 18.
  const QString totals =
      ",,Grup,,135.000,240.000,-105.000,0.00,,\n"
      ",,Depo,,15.000,18.000,-3.000,,,\n"
      ",,Sevk,,,,18.000,,,\n";
  // Without --show-prices the cost column reads 1.00 while the balance is positive and 0.00 after,
  // and the type 1 and 8 rows print 1.00 as price; the type 5 and 2 rows keep 15.00 and 12.00. The
  // row that takes the balance below zero ends with !.
  r = f.card();
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, head +
                       "2026-01-01,0,1,1.00,25.000,0.000,25.000,1.00,8.0000,\n"
                       "2026-02-01,5,1,1.00,100.000,0.000,125.000,1.00,8.8000,\n"
                       "2026-02-10,6,5,15.00,0.000,40.000,85.000,1.00,8.8000,\n"
                       "2026-02-15,7,2,12.00,10.000,0.000,95.000,1.00,8.8000,\n"
                       "2026-02-20,8,8,1.00,0.000,200.000,-105.000,0.00,8.8000,!\n" +
                       totals);
  // With prices the type 1 row shows 100 at 10 less 10 as 9.00, and the cost 8.80 is (25 × 8 + 100
  // × 9) / 125 = 1100 / 125, kept through the outgoing rows.
  r = f.card({"--show-prices"});
  EXPECT_EQ(r.out, head +
                       "2026-01-01,0,1,8.00,25.000,0.000,25.000,8.00,8.0000,\n"
                       "2026-02-01,5,1,9.00,100.000,0.000,125.000,8.80,8.8000,\n"
                       "2026-02-10,6,5,15.00,0.000,40.000,85.000,8.80,8.8000,\n"
                       "2026-02-15,7,2,12.00,10.000,0.000,95.000,8.80,8.8000,\n"
                       "2026-02-20,8,8,0.00,0.000,200.000,-105.000,0.00,8.8000,!\n" +
                       totals);

  QTemporaryDir dir;
  // The html format is written to a file with an .xls name and read back as Latin-1.
  r = f.card({"--format", "html", "--output", dir.filePath("k.xls")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QFile html(dir.filePath("k.xls"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(html.readAll());
  EXPECT_TRUE(text.contains("STOK KART")) << text.toStdString();
  EXPECT_TRUE(text.contains("Sevk"));
  r = f.card({"--format", "pdf", "--output", dir.filePath("k.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList pages = test::pdfPages(dir.filePath("k.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Stok Kartı MASIF - Masif Parke")) << pages[0].toStdString();
  // The PDF prints numbers with a decimal comma, -105,000, where the CSV has -105.000.
  EXPECT_TRUE(pages[0].contains("-105,000"));
}

TEST(StockCard, RefusalsOfPostAndReport) {
  Firm f;
  struct Case {
    const char* json;
    const char* said;
  };
  const Case cases[] = {
      {R"({"kind": "stock-opening", "GrKodu": "YOK"})", "Grup kodu bulunamadı: YOK"},
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "lines": [{"DepKodu": "L-1"}]})",
       "Ürün kodu MASIF grubunda yok: L-1"},
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "lines": [{"DepKodu": "M-60"},
          {"DepKodu": "M-60"}]})",
       "2. satır, \"DepKodu\": Mükerrer Ürün Kaydı Girilemez !"},
      // Once stored as given: 10^13 is more than a column keeps to the cent.
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "GFiyat": 1e13})",
       "\"GFiyat\": Devir fiyatı, miktarı ve adetleri en çok 9.999.999.999.999,99 olabilir."},
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "GToplam": 2e13})", "\"GToplam\": Devir"},
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "lines": [{"DepKodu": "M-60"},
          {"DepKodu": "M-90", "MevAd": 1e13}]})",
       "2. satır, \"MevAd\": Devir fiyatı, miktarı ve adetleri en çok"},
      {R"({"kind": "stock-opening", "GrKodu": "MASIF", "Fiyat": 3})", "Bilinmeyen alan: \"Fiyat\""},
  };
  // Every case runs on the same database; each must end with status 1 and its message somewhere in
  // standard error.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    const auto r = f.post(QString::fromUtf8(k.json));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.said))) << r.err.toStdString();
  }
  // Every row of tlvka gets KAPAT = 1; afterwards even a valid post is refused.
  f.c().exec("UPDATE tlvka SET KAPAT = 1");
  auto r = f.post(R"({"kind": "stock-opening", "GrKodu": "MASIF", "GToplam": 3})");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("Dönem Kapatıldı. Bu işlemi için yetkiniz yok !"));
  // No opening row exists: neither the refused cases above nor this post stored one.
  EXPECT_TRUE(test::rowsOf(f.c(), "SELECT * FROM tlvks WHERE EvrakNo = 0").isEmpty());
  // The report refuses an unknown group with the same message the post gives.
  r = test::runCliOn({"--database", f.db.name(), "report", "stock-card", "--group", "YOK"});
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.err.contains("Grup kodu bulunamadı: YOK")) << r.err.toStdString();
}
