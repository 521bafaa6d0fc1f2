// A sales line distributed over the depot's products: opened only for an open quantity of at least
// 2, its rows added under the typed instruction with the products' names.
#include <QLineEdit>

#include "DocumentDesk.h"
#include "stock/StockRows.h"
#include "stock/screens/TSecme.h"

using namespace tolvek;
using test::DocumentDesk;
using DCol = DocumentDepotModel::Column;
using LCol = DocumentLinesModel::Column;

TEST(DepotDistribution, OpensFromTwoOpenAndAddsTheChosenRows) {
  DocumentDesk d(DocumentSide::Sale);
  test::addDepot(d.c(), "PMESE14", "B1200", 40, 20, 0);
  test::addDepot(d.c(), "PMESE14", "B1500", 41, 16, 0);
  ASSERT_TRUE(d.show());
  d.pickDate(test::kDay);
  d.screen->TarihClick();
  d.account("120.001");
  d.addLine("PMESE14");
  ASSERT_TRUE(d.typeLine(LCol::Miktar, "10"));
  d.addProduct("B1200");
  // At 0.5 per unit, 18 covers 9 of the line's 10, leaving 1 open, below the 2 needed, so the
  // button below opens nothing.
  ASSERT_TRUE(d.typeDepot(DCol::Miktar, "18"));  // 9 of 10 in the depot

  d.shell.ui.clear();
  d.sales()->ButDepoAraClick();
  EXPECT_FALSE(d.shell.ui.opened.contains("TSecme"));

  // Now 8 are covered, leaving the 2 shown as IsMiktar.
  ASSERT_TRUE(d.typeDepot(DCol::Miktar, "16"));  // 8 of 10
  TSecme& s = *d.shell.program->secme;
  d.shell.ui.onExec("TSecme", [&](QDialog*) {
    EXPECT_EQ(s.IsMiktar->text(), "2,000");
    EXPECT_EQ(s.GrKodu->text(), "PMESE14");
    EXPECT_EQ(s.MAToplam->text(), "20,000");
    // TalNo 5 becomes the Sira of every added row, which is how they are picked out below.
    s.TalNo->setValue(5);
    s.ButAktarClick();
  });
  d.sales()->ButDepoAraClick();
  ASSERT_TRUE(d.shell.ui.opened.contains("TSecme"));

  std::vector<DocumentDepotRow> added;
  for (const DocumentDepotRow& r : d.doc().depot) {
    if (r.Sira == 5) added.push_back(r);
  }
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].UrunKodu, "B1200");
  EXPECT_EQ(added[0].Tanim, "Boy 1200");
  EXPECT_DOUBLE_EQ(added[0].Miktar, 2);
  EXPECT_EQ(added[0].Tarih, test::kDay);
  EXPECT_EQ(added[1].UrunKodu, "B1500");
  EXPECT_EQ(added[1].Tanim, "Boy 1500");
  EXPECT_DOUBLE_EQ(added[1].Miktar, 1);  // 1.6 truncated
  EXPECT_DOUBLE_EQ(added[1].BirimMik, 0.625);
  EXPECT_EQ(d.screen->depotModel()->rowCount(), 3);
  // The total is 16 × 0.5 + 2 × 0.5 + 1 × 0.625 = 9.625.
  EXPECT_EQ(d.screen->DepoTop->text(), "9,625");

  d.screen->ButKayClick();
  // On a sale, the saved depot rows carry the quantity in Cikis and each product's unit in Brmik.
  EXPECT_EQ(test::rowsOf(d.c(),
                         "SELECT UrunKodu, Cikis, Brmik FROM tlvkd WHERE Sira = 5 "
                         "ORDER BY UrunKodu"),
            (QStringList{"B1200|2|0.5", "B1500|1|0.625"}));
}
