// Depot stock on hand: the selection's proposal and transfer, the stock view's balances, its report
// file and the report of tolvek-cli.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include "StockRows.h"
#include "app/TDM.h"
#include "data/TurkishText.h"
#include "stock/DepotStock.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TDepoGor.h"
#include "stock/screens/TSecme.h"
#include "stock/screens/TUrunBilgi.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

struct Depot {
  // The company is added before logging in.
  Depot() {
    test::addCompany(c(), "Yıldız Parke");
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
  }
  test::Shell shell;
  Connection& c() { return shell.connection(); }

  void card(const QString& group, const QString& product, double unit, const QString& name = {},
            double length = 0) {
    c().exec(
        "INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, Tm1, BirimMik) VALUES (:g, :u, :t, :l, :b)",
        {{":g", group}, {":u", product}, {":t", name}, {":l", length}, {":b", unit}});
  }
  // Pieces on hand as movements of several documents, approved or not.
  void stock(const QString& group, const QString& product, double in, double out = 0) {
    test::addDepot(c(), group, product, 11, in, 0, "E");
    if (out != 0) test::addDepot(c(), group, product, 12, 0, out, "H");
  }
  // Returns the proposed pieces (CikAd) of each row, in row order.
  std::vector<double> proposed(const DepotSelection& s) {
    std::vector<double> out;
    for (const DepotStockRow& r : s.rows) out.push_back(r.CikAd);
    return out;
  }
};

}  // namespace

TEST(DepotSelection, ProposalTable) {
  Depot d;
  struct Case {
    const char* what;
    const char* group;
    std::vector<std::tuple<const char*, double, double>> products;  // code, unit, pieces
    double need;
    double MAToplam, IsMiktar;
    std::vector<double> CikAd;
    double CToplam;
  };
  // The stock total is Σ pieces × unit, and each product is offered need/total of its pieces,
  // truncated. Case 1: 10/20 gives 5, 2.5 and 2.5, so 5, 2 and 2, and CToplam 9. Case 4: B and C
  // give 10 × 0.5 + 30 × 0.5 = 20, half gives 5 and 15, and CToplam (5 + 15) × 0.5 = 10. Case 3
  // holds 0.5 + 0.4 = 0.9.
  const Case cases[] = {
      {"each product the same share: 5, 2.5 and 2.5 truncated",
       "P1",
       {{"A", 1, 10}, {"B", 1, 5}, {"C", 1, 5}},
       10,
       20,
       10,
       {5, 2, 2},
       9},
      {"a need above the stock is cut to it, and all of it is taken",
       "P2",
       {{"A", 1, 10}, {"B", 1, 5}, {"C", 1, 5}},
       25,
       20,
       20,
       {10, 5, 5},
       20},
      {"less than 1 on hand: nothing proposed",
       "P3",
       {{"A", 0.1, 5}, {"B", 0.2, 2}},
       2,
       0.9,
       0.9,
       {0, 0},
       0},
      {"a product without a unit quantity is proposed no pieces",
       "P4",
       {{"A", 0, 8}, {"B", 0.5, 10}, {"C", 0.5, 30}},
       10,
       20,
       10,
       {0, 5, 15},
       10},
      {"the need as its box holds it: 9.9996 is the 10 on hand, all of it taken",
       "P5",
       {{"A", 1, 10}},
       9.9996,
       10,
       10,
       {10},
       10},
      {"and 4.9996 is 5: half of it", "P6", {{"A", 1, 10}}, 4.9996, 10, 5, {5}, 5},
  };
  for (const Case& k : cases) {
    for (const auto& [code, unit, pieces] : k.products) {
      d.card(k.group, code, unit);
      // Three pieces go in and out on top of each count, so the out-movements must be subtracted
      // to leave the pieces given.
      d.stock(k.group, code, pieces + 3, 3);
    }
    // Each case uses its own group, so earlier cases' products do not take part.
    const DepotSelection s = depot::startSelection(d.c(), 7, k.group, k.need, QDate(2026, 3, 2));
    EXPECT_DOUBLE_EQ(s.MAToplam, k.MAToplam) << k.what;
    EXPECT_DOUBLE_EQ(s.IsMiktar, k.IsMiktar) << k.what;
    EXPECT_EQ(d.proposed(s), k.CikAd) << k.what;
    EXPECT_DOUBLE_EQ(s.CToplam, k.CToplam) << k.what;
  }
}

TEST(DepotStock, BalancesOfTheSelectionAndTheView) {
  Depot d;
  d.card("PM", "A", 0.5, "Boy 1200", 1200);
  d.card("PM", "B", 0.5);
  d.card("PM", "C", 0.25);
  d.card("DIGER", "A", 1);
  // A has 10 − 4 − 1 = 5 pieces, counting the extra row below, and 5 × 0.5 = 2.5.
  d.stock("PM", "A", 10, 4);    // 6 on hand
  d.stock("PM", "B", 5, 5);     // balanced out
  d.stock("PM", "C", 2, 5);     // sold below zero
  d.stock("PM", "KARTSIZ", 7);  // no card
  d.stock("DIGER", "A", 100);
  // A row without an approval text counts like any other.
  d.c().exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, EvrakNo, Giris, Cikis) VALUES ('PM', 'A', 13, 0, 1)");

  // The selection keeps A only. B balances to 0, C is below zero, KARTSIZ has no card, and DIGER
  // is another group.
  const auto selection = depot::onHand(d.c(), "PM");
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(selection[0].DepKodu, "A");
  EXPECT_EQ(selection[0].Tanim, "Boy 1200");
  EXPECT_DOUBLE_EQ(selection[0].Boy, 1200);
  EXPECT_DOUBLE_EQ(selection[0].MevAd, 5);
  EXPECT_DOUBLE_EQ(selection[0].MevMik, 2.5);

  auto& view = *d.shell.program->depoGor;
  std::vector<DepotStockRow> rows;
  QString total;
  int gridRows = 0;
  d.shell.ui.onExec("TDepoGor", [&](QDialog*) {
    rows = view.rows();
    total = view.CToplam->text();
    gridRows = view.DBGrid1->model()->rowCount();
  });
  // The view also shows C (−3 × 0.25 = −0.75) and KARTSIZ (7 pieces at unit 0). Its total is 2.5 −
  // 0.75 + 0 = 1.75.
  view.open("PM");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].DepKodu, "A");
  EXPECT_DOUBLE_EQ(rows[0].MevAd, 5);
  EXPECT_EQ(rows[1].DepKodu, "C");
  EXPECT_DOUBLE_EQ(rows[1].MevAd, -3);
  EXPECT_DOUBLE_EQ(rows[1].MevMik, -0.75);
  EXPECT_EQ(rows[2].DepKodu, "KARTSIZ");
  EXPECT_DOUBLE_EQ(rows[2].BirimMik, 0);
  EXPECT_DOUBLE_EQ(rows[2].MevAd, 7);
  EXPECT_DOUBLE_EQ(rows[2].MevMik, 0);
  EXPECT_EQ(total, "1,750");
  EXPECT_EQ(gridRows, 3);
  EXPECT_EQ(view.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Miktar/Ad");
}

TEST(DepotSelection, RefusalsThenRowsUnderTheTypedInstruction) {
  Depot d;
  d.card("PM", "A", 0.5, "Boy 1200");
  d.card("PM", "B", 0.625, "Boy 1500");
  d.stock("PM", "A", 10);
  d.stock("PM", "B", 8);
  TSecme& s = *d.shell.program->secme;
  // Writes text into the CikAd cell through the model. setData answers false when the text is not
  // a number.
  auto type = [&s](int row, const QString& text) {
    QAbstractItemModel* m = s.DBGrid1->model();
    return m->setData(m->index(row, TSecme::kCikAdColumn), text, Qt::EditRole);
  };
  d.shell.ui.onExec("TSecme", [&](QDialog*) {
    // MAToplam is 10 × 0.5 + 8 × 0.625 = 10. A need of 4 is 0.4 of it, so A gets 4 and B gets 3.2,
    // truncated to 3. CToplam is 4 × 0.5 + 3 × 0.625 = 3.875.
    EXPECT_EQ(s.EvNo->text(), "117");
    EXPECT_EQ(s.GrKodu->text(), "PM");
    EXPECT_EQ(s.MAToplam->text(), "10,000");
    EXPECT_EQ(s.IsMiktar->text(), "4,000");
    EXPECT_EQ(s.CToplam->text(), "3,875");  // 4 of A and 3 of B (3.2 truncated)
    s.TalNo->setValue(0);
    s.ButAktarClick();
    EXPECT_EQ(d.shell.ui.lastText(), "Talimat Numarası geçersiz !");
    s.TalNo->setValue(7);
    ASSERT_TRUE(type(0, "0"));
    ASSERT_TRUE(type(1, "1"));  // 0.625: less than 1 chosen
    s.ButAktarClick();
    EXPECT_EQ(d.shell.ui.lastText(), "Ürün Seçimi Yok !");
    EXPECT_EQ(d.shell.ui.messages.back().caption, "H A T A");
    EXPECT_FALSE(type(1, "bir"));
    // Typed counts are the choice without "Hesapla" first.
    ASSERT_TRUE(type(1, "2"));
    ASSERT_TRUE(type(0, "3"));
    s.ButAktarClick();
  });
  // Each chosen row carries the instruction number 7 as Sira, the date passed in and the pieces
  // typed, with no approval. Rows with 0 pieces are left out.
  const auto chosen = s.choose(117, "PM", 4, QDate(2026, 3, 20));
  ASSERT_TRUE(chosen);
  ASSERT_EQ(chosen->size(), 2u);
  const DocumentDepotRow& a = (*chosen)[0];
  EXPECT_EQ(a.GrupKodu, "PM");
  EXPECT_EQ(a.UrunKodu, "A");
  EXPECT_EQ(a.Tanim, "Boy 1200");
  EXPECT_EQ(a.Sira, 7);
  EXPECT_EQ(a.Tarih, QDate(2026, 3, 20));
  EXPECT_DOUBLE_EQ(a.Miktar, 3);
  EXPECT_DOUBLE_EQ(a.BirimMik, 0.5);
  EXPECT_TRUE(a.Onay.isEmpty());
  EXPECT_EQ((*chosen)[1].UrunKodu, "B");
  EXPECT_EQ((*chosen)[1].Tanim, "Boy 1500");
  EXPECT_DOUBLE_EQ((*chosen)[1].Miktar, 2);

  // The instruction number stays for the next line; giving up adds nothing.
  d.shell.ui.onExec("TSecme", [&](QDialog*) {
    EXPECT_EQ(s.TalNo->value(), 7);
    // Cancelling gives no answer and empties the selection's rows.
    s.ButIptal->click();
  });
  EXPECT_FALSE(s.choose(117, "PM", 4, QDate(2026, 3, 20)));
  EXPECT_TRUE(s.selection().rows.empty());
}

TEST(DepotStock, ViewOpensFromTheChooserAndThePanel) {
  Depot d;
  test::addGroup(d.c(), "PM", "Parke");
  d.card("PM", "A", 1);
  d.stock("PM", "A", 4);
  auto& view = *d.shell.program->depoGor;
  QString shown;
  // Records the group shown and the stock total while the view is open.
  auto seen = [&](QDialog*) { shown = view.GrKodu->text() + "|" + view.CToplam->text(); };

  TUrunBilgi& chooser = *d.shell.program->urunBilgi;
  d.shell.ui.onExec("TUrunBilgi", [&](QDialog*) {
    EXPECT_TRUE(chooser.But_Depolar->isEnabled());
    d.shell.ui.onExec("TDepoGor", seen);
    chooser.But_Depolar->click();
  });
  // Opened with no group, the chooser stands on PM, the only group, and its Depolar button shows
  // PM's 4 × 1 = 4,000.
  chooser.openModal();
  EXPECT_EQ(shown, "PM|4,000");

  shown.clear();
  TAnaStok& panel = *d.shell.program->anaStok;
  ASSERT_TRUE(panel.FormShow());
  d.shell.ui.onExec("TDepoGor", seen);
  // A double-click on the panel's grid opens the view for the current group.
  panel.DBGrid1DblClick();
  EXPECT_EQ(shown, "PM|4,000");
  panel.FormClose();
}

TEST(DepotStock, ReportFileByteForByteAndTheCliReport) {
  Depot d;
  d.card("PMEŞE", "B1200", 0.5);
  d.card("PMEŞE", "B900", 0.25);
  d.card("PMEŞE", "SIFIR", 1);
  test::addGroup(d.c(), "PMEŞE", "Meşe");
  d.stock("PMEŞE", "B1200", 1500, 10);
  d.stock("PMEŞE", "B900", 2, 5);
  d.stock("PMEŞE", "SIFIR", 3, 3);
  // This product has no card, and its code holds characters that HTML must escape.
  d.stock("PMEŞE", "X&<1>", 4);
  QTemporaryDir dir;
  const QString path = dir.filePath("depo.xls");
  auto& view = *d.shell.program->depoGor;
  d.shell.ui.onExec("TDepoGor", [&](QDialog*) {
    // The save dialog is answered with this path. The default name it was offered is checked after
    // the run.
    d.shell.ui.saveNames.push_back(path);
    view.But_ExcelClick();
  });
  view.open("PMEŞE");
  EXPECT_EQ(d.shell.ui.savedDefaultName, "depomevcut.xls");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // B1200 holds 1500 − 10 = 1490 pieces, and 1490 × 0.5 = 745. B900 holds −3, and −3 × 0.25 =
  // −0.75. SIFIR balances to 0 and is left out. The total is 744.25. Numbers use Turkish
  // separators: "1.490" and "745,000".
  const QString expected = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'><head><meta "
      "http-equiv=Content-Type content='text/html; charset=iso-8859-9'></head>"
      "<title>Satış Raporu</title><body><h3>DEPO MEVCUT RAPORU</h3><h3>PMEŞE</h3>"
      "<table border=1><th>Ürün Kodu</th><th align=right>Miktar/Adet</th>"
      "<th align=right>Mevcut Adet</th><th align=right>Mevcut Miktar</th>"
      "<tr><td>B1200</td><td align=right>0,500</td><td align=right>1.490</td>"
      "<td align=right>745,000</td></tr>"
      "<tr><td>B900</td><td align=right>0,250</td><td align=right>-3</td>"
      "<td align=right>-0,750</td></tr>"
      "<tr><td>X&amp;&lt;1&gt;</td><td align=right>0,000</td><td align=right>4</td>"
      "<td align=right>0,000</td></tr>"
      "<tr><td> </td><td align=right> </td><td align=right> </td><td align=right>744,250</td>"
      "</tr></table></body>");
  // The bytes are Latin-5, the ISO-8859-9 that the file's meta tag declares.
  EXPECT_EQ(f.readAll(), latin5::encode(expected));
  // The written file is then opened once.
  EXPECT_EQ(d.shell.ui.openedFiles, QStringList{path});

  const QStringList base{"--database",  d.shell.db.name(), "report",
                         "depot-stock", "--group",         "PMEŞE"};
  auto r = test::runCliOn(base);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The CLI's CSV uses dot decimals with no thousands separator, and it leaves the code unescaped.
  EXPECT_EQ(r.out,
            "Ürün Kodu,Miktar/Adet,Mevcut Adet,Mevcut Miktar\n"
            "B1200,0.500,1490,745.000\n"
            "B900,0.250,-3,-0.750\n"
            "X&<1>,0.000,4,0.000\n"
            ",,,744.250\n");
  const QString html = dir.filePath("cli.xls");
  r = test::runCliOn(base + QStringList{"--format", "html", "--output", html});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QFile g(html);
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  // The CLI's HTML is byte for byte the same as the view's file.
  EXPECT_EQ(g.readAll(), latin5::encode(expected));
  // This report has no printed form, so asking for PDF exits with status 2 and writes no file.
  r = test::runCliOn(base + QStringList{"--format", "pdf", "--output", dir.filePath("x.pdf")});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.contains("basılı dökümü yok")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}
