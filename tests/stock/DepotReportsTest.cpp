// The depot inventory and the depot movements: both reports over one small firm as tolvek-cli
// writes them, the movements' report file and printed listing, and the stock panel's two buttons.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/StockRows.h"
#include "stock/screens/TAnaStok.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

struct DepotRow {
  // One tlvkd movement row. The approval defaults to "E", and only the rows that need "H" give it
  // explicitly.
  const char* group;
  const char* product;
  QDate date;
  qint64 number;
  double in;
  double out;
  const char* approved = "E";
};

// Four groups, the period February and March 2026:
// A1  P1000 (unit 2,4) brought 20 forward, then 12 in and 20 out on one day, and a sale after the
//     period; P1200 (unit 1,5) produced and sold on one day, written in reverse; P1500 has no card.
// B2  K0001 took 10 in and sent 10 out: nothing left.
// C3  M0001 moved only before the period.
// D4  S0001 an opening in the period, an unreceived purchase, a dispatched sale.
void depotFirm(Connection& c) {
  // The group names come out as "Grup A1" and so on.
  for (const char* g : {"A1", "B2", "C3", "D4"}) test::addGroup(c, g, QStringLiteral("Grup ") + g);
  struct Card {
    const char* group;
    const char* product;
    double length;
    double unit;
  };
  // P1500 gets no card, so it has no unit quantity.
  for (const Card& k :
       {Card{"A1", "P1000", 1000, 2.4}, Card{"A1", "P1200", 1200, 1.5}, Card{"B2", "K0001", 0, 1},
        Card{"C3", "M0001", 0, 0.5}, Card{"D4", "S0001", 500, 1}}) {
    c.exec(
        "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik, Ek1) "
        "VALUES (:g, :u, :u, :l, :b, '')",
        {{":g", k.group}, {":u", k.product}, {":l", k.length}, {":b", k.unit}});
  }
  // The documents' headers: a purchase, a sale, a production slip, a cash sale.
  test::addPosting(c, test::posting("320.001", QDate(2026, 2, 5), "1", 10, 0, 100));
  test::addPosting(c, test::posting("120.001", QDate(2026, 2, 5), "5", 11, 100, 0));
  test::addPosting(c, test::posting("zzzzz", QDate(2026, 2, 10), "8", 12, 0, 0));
  test::addPosting(c, test::posting("100.01", QDate(2026, 2, 10), "5", 13, 10, 0));
  // P1200's out row (13) comes before its in row (12), and B2's 20th comes before its 3rd. The
  // movements report lists 12 before 13 and the 3rd before the 20th.
  const DepotRow rows[] = {
      {"A1", "P1000", QDate(2026, 1, 10), 0, 20, 0},
      {"A1", "P1000", QDate(2026, 2, 5), 11, 0, 20, "H"},
      {"A1", "P1000", QDate(2026, 2, 5), 10, 12, 0},
      {"A1", "P1000", QDate(2026, 4, 2), 13, 0, 5},
      {"A1", "P1200", QDate(2026, 2, 10), 13, 0, 1},
      {"A1", "P1200", QDate(2026, 2, 10), 12, 4, 0},
      {"A1", "P1500", QDate(2026, 2, 15), 10, 7, 0},
      {"B2", "K0001", QDate(2026, 2, 20), 11, 0, 10},
      {"B2", "K0001", QDate(2026, 2, 3), 10, 10, 0},
      {"C3", "M0001", QDate(2026, 1, 15), 0, 8, 0},
      {"D4", "S0001", QDate(2026, 2, 1), 0, 1, 0},
      {"D4", "S0001", QDate(2026, 3, 1), 10, 5, 0, "H"},
      {"D4", "S0001", QDate(2026, 3, 2), 11, 0, 2},
  };
  // Every row is inserted with Sira 0.
  for (const DepotRow& r : rows) {
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, Cikis, Onay) "
        "VALUES (:g, :u, :t, :no, 0, :gi, :ci, :o)",
        {{":g", r.group},
         {":u", r.product},
         {":t", r.date},
         {":no", r.number},
         {":gi", r.in},
         {":ci", r.out},
         {":o", r.approved}});
  }
}

// The dates are given in ISO form on the command line; the printed headers show them as
// 01.02.2026-31.03.2026.
const QStringList kPeriod = {"--date1", "2026-02-01", "--date2", "2026-03-31"};

// EXPECT is used rather than ASSERT, so a missing file reads as empty and the comparison fails
// with the path printed.
QByteArray readAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

}  // namespace

TEST(DepotReports, InventoryListsWhatIsLeftPerProductWithGroupSubtotals) {
  test::FreshDatabase db;
  depotFirm(db.connection());
  // B2 came back to 0 and has neither its product nor a subtotal; P1500 has no card; the sale
  // after the period is not read.
  const auto r =
      test::runCliOn(QStringList{"--database", db.name(), "report", "depot-inventory"} + kPeriod);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // P1000: 20 + 12 − 20 = 12 left, and 12 × 2.4 = 28.8. D4's 6 in counts the "H" purchase. A1's
  // subtotal sums the columns, with Toplam 28.8 + 4.5 = 33.3. The last row carries only the grand
  // Toplam, 33.3 + 4 + 4 = 41.3.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Boy,Stok,Giriş,Çıkış,Bakiye,Birim Mik,Toplam\n"
            "P1000,1000,20,12,20,12,2.400,28.800\n"
            "P1200,1200,0,4,1,3,1.500,4.500\n"
            "*** A1,0,20,16,21,15,0.000,33.300\n"
            "M0001,0,8,0,0,8,0.500,4.000\n"
            "*** C3,0,8,0,0,8,0.000,4.000\n"
            "S0001,500,0,6,2,4,1.000,4.000\n"
            "*** D4,0,0,6,2,4,0.000,4.000\n"
            ",0,0,0,0,0,0.000,41.300\n");
}

TEST(DepotReports, InventoryOfNothingIsItsTotalsRow) {
  test::FreshDatabase db;
  // With no period arguments and no rows, the output is the header and an all-zero totals row.
  const auto r = test::runCliOn({"--database", db.name(), "report", "depot-inventory"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Boy,Stok,Giriş,Çıkış,Bakiye,Birim Mik,Toplam\n"
            ",0,0,0,0,0,0.000,0.000\n");
}

TEST(DepotReports, MovementsShowEachProductBetweenWhatItBroughtAndItsTotal) {
  test::FreshDatabase db;
  depotFirm(db.connection());
  const QStringList base =
      QStringList{"--database", db.name(), "report", "depot-movements"} + kPeriod;
  // The document type of the depot parameters plays no part.
  for (const QStringList& extra : {QStringList{}, QStringList{"--type", "5"}}) {
    const auto r = test::runCliOn(base + extra);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Each line's Miktar is (in − out) × unit: P1000 brought 20 × 2.4 = 48, and its total is (32 −
    // 20) × 2.4 = 28.8. P1500 and B2 appear here though the inventory omits them. M0001 shows only
    // its total, 8 × 0.5 = 4. A blank row follows each group total.
    EXPECT_EQ(r.out.toStdString(),
              "Ürün Kodu,Tarih,Evrak,Firma,Giriş,Çıkış,Sv,Miktar\n"
              " P1000,Önceki,0,,20.000,0.000,,48.000\n"
              " P1000,2026-02-05,10,320.001,12.000,0.000,,28.800\n"
              " P1000,2026-02-05,11,120.001,0.000,20.000,!,-48.000\n"
              " P1000,,0,Ürün Toplamı,32.000,20.000,,28.800\n"
              " P1200,2026-02-10,12,zzzzz,4.000,0.000,,6.000\n"
              " P1200,2026-02-10,13,,0.000,1.000,,-1.500\n"
              " P1200,,0,Ürün Toplamı,4.000,1.000,,4.500\n"
              " P1500,2026-02-15,10,320.001,7.000,0.000,,0.000\n"
              " P1500,,0,Ürün Toplamı,7.000,0.000,,0.000\n"
              " A1,,0,Grup Toplamı,43.000,21.000,,33.300\n"
              ",,0,,0.000,0.000,,0.000\n"
              " K0001,2026-02-03,10,320.001,10.000,0.000,,10.000\n"
              " K0001,2026-02-20,11,120.001,0.000,10.000,,-10.000\n"
              " K0001,,0,Ürün Toplamı,10.000,10.000,,0.000\n"
              " B2,,0,Grup Toplamı,10.000,10.000,,0.000\n"
              ",,0,,0.000,0.000,,0.000\n"
              " M0001,,0,Ürün Toplamı,8.000,0.000,,4.000\n"
              " C3,,0,Grup Toplamı,8.000,0.000,,4.000\n"
              ",,0,,0.000,0.000,,0.000\n"
              " S0001,2026-02-01,0,Devir,1.000,0.000,,1.000\n"
              " S0001,2026-03-01,10,320.001,5.000,0.000,,5.000\n"
              " S0001,2026-03-02,11,120.001,0.000,2.000,,-2.000\n"
              " S0001,,0,Ürün Toplamı,6.000,2.000,,4.000\n"
              " D4,,0,Grup Toplamı,6.000,2.000,,4.000\n"
              ",,0,,0.000,0.000,,0.000\n"
              ",,0,,0.000,0.000,,41.300\n");
  }
}

TEST(DepotReports, MovementsReportFileAndListing) {
  test::FreshDatabase db;
  depotFirm(db.connection());
  // The range A to C9 leaves out D4.
  const QStringList base = QStringList{"--database", db.name(), "report", "depot-movements",
                                       "--from",     "A",       "--to",   "C9"} +
                           kPeriod;
  QTemporaryDir dir;
  const QString html = dir.filePath("depohareket.xls");
  auto r = test::runCliOn(base + QStringList{"--format", "html", "--output", html});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The HTML file is compared byte for byte with the stored copy in the tests' expected folder.
  EXPECT_EQ(readAll(html),
            readAll(QStringLiteral(TOLVEK_TESTS_DIR "/stock/expected/depohareket.xls")));

  const QString pdf = dir.filePath("depohareket.pdf");
  r = test::runCliOn(base + QStringList{"--format", "pdf", "--output", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList pages = test::pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  QStringList lines;
  // simplified() folds runs of spaces, so only the text and its order are compared, not the column
  // alignment.
  for (const QString& l : pages[0].split(QLatin1Char('\n'))) {
    if (!l.simplified().isEmpty()) lines << l.simplified();
  }
  // Separators and the closing row print as "=" lines; the grand quantity is left out.
  const QString rule(30, QLatin1Char('='));
  // The listing prints decimals with commas and whole counts for in and out. A document without a
  // Firma, such as P1200's 13, just loses that field when spaces are folded.
  EXPECT_EQ(lines, (QStringList{"A-C9 Ürünleri Depo Dökümü Tarih: 01.02.2026-31.03.2026 Sayfa : 1",
                                "Depo Hesap Kodu Tarih Evrak Firma Giriş Çıkış Miktar",
                                "P1000 Önceki 0 20 0 48,000",
                                "P1000 05.02.2026 10 320.001 12 0 28,800",
                                "P1000 05.02.2026 11 120.001 0 20 ! -48,000",
                                "P1000 0 Ürün Toplamı 32 20 28,800",
                                "P1200 10.02.2026 12 zzzzz 4 0 6,000",
                                "P1200 10.02.2026 13 0 1 -1,500",
                                "P1200 0 Ürün Toplamı 4 1 4,500",
                                "P1500 15.02.2026 10 320.001 7 0 0,000",
                                "P1500 0 Ürün Toplamı 7 0 0,000",
                                "A1 0 Grup Toplamı 43 21 33,300",
                                rule,
                                "K0001 03.02.2026 10 320.001 10 0 10,000",
                                "K0001 20.02.2026 11 120.001 0 10 -10,000",
                                "K0001 0 Ürün Toplamı 10 10 0,000",
                                "B2 0 Grup Toplamı 10 10 0,000",
                                rule,
                                "M0001 0 Ürün Toplamı 8 0 4,000",
                                "C3 0 Grup Toplamı 8 0 4,000",
                                rule,
                                rule}))
      << pages[0].toStdString();
}

// Position 6 of the rights opens both reports (refusals are in the panel's gate table); each
// opens only when its parameter screen returns OK.
TEST(DepotReports, StockPanelOpensThemAfterTheirParameters) {
  test::Shell shell;
  test::addCompany(shell.connection(), "Yıldız Parke");
  depotFirm(shell.connection());
  // In these rights, position 6 holds '3'.
  ASSERT_TRUE(shell.loginAs("1303313333000000"));
  TAnaStok* panel = shell.program->anaStok;

  // No handler answers the parameter screens yet, so neither returns OK and no report opens after
  // them.
  panel->SpeedButton1Click();
  panel->SpeedHareketClick();
  EXPECT_EQ(shell.ui.opened, (QStringList{"TStokFlt", "TDpStokFlt"}));

  // Types the period as dd.MM.yyyy and confirms the parameter screen.
  auto period = [](QDialog* d) {
    auto* f = static_cast<TStokFlt*>(d);
    f->Edit3->setText("01.02.2026");
    f->Edit4->setText("31.03.2026");
    f->ButOkClick();
  };
  QStringList seen;
  shell.ui.onExec("TStokFlt", period);
  shell.ui.onExec("TDepEnv", [&](QDialog* d) {
    auto* r = static_cast<TReportForm*>(d);
    EXPECT_EQ(r->windowTitle(), "Depo Envanter");
    // The inventory grid holds 8 rows: P1000, P1200, A1, M0001, C3, S0001, D4 and the totals row.
    seen << r->Label1->text() << QString::number(r->output().table.rowCount());
    // The search runs over the group codes.
    r->Edit1->setText("C");
    // Typing "C" puts the current row on M0001, the row of group C3.
    seen << r->output().table.text(r->currentRow(), "Urun Kodu");
  });
  shell.ui.onExec("TDpStokFlt", period);
  shell.ui.onExec("TDepoDok", [&](QDialog* d) {
    auto* r = static_cast<TReportForm*>(d);
    EXPECT_EQ(r->windowTitle(), "Depo Hareketleri Dökümü");
    // The movements grid holds 26 rows, the same as the lines of the CLI output after its header.
    seen << r->Label1->text() << QString::number(r->output().table.rowCount());
  });
  shell.ui.clear();
  panel->SpeedButton1Click();
  panel->SpeedHareketClick();
  EXPECT_EQ(shell.ui.opened, (QStringList{"TStokFlt", "TDepEnv", "TDpStokFlt", "TDepoDok"}));
  // The range fields are left untouched and both titles read 00 to ZZZ. The inventory title puts
  // spaces around its dashes; the movements title does not.
  EXPECT_EQ(seen, (QStringList{"00 - ZZZ Hesapları Depo Envanteri Tarih: 01.02.2026 - 31.03.2026",
                               "8", "M0001",
                               "00-ZZZ Ürünleri Depo Dökümü Tarih: 01.02.2026-31.03.2026", "26"}));
  EXPECT_TRUE(shell.ui.messages.empty());
}
