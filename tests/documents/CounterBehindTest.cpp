// A firm's database whose document counter is behind its stored numbers (a restore, an older
// program, a hand edit): every new document, from post and from the screens, takes a number that
// holds nothing, and the documents stored before stay whole.
#include <QTest>

#include "../stock/StockRows.h"
#include "DocumentDesk.h"
#include "production/screens/SlipGrids.h"
#include "production/screens/TFabImGiris.h"
#include "production/screens/TMakGir.h"
#include "support/CliRunner.h"

using namespace tolvek;
using test::DocumentDesk;
using Col = DocumentLinesModel::Column;

namespace {

// The documents of the firm, number by number: kind and row counts of every table.
QStringList documentsStored(Connection& c) {
  // Returns one '|'-joined row per positive number found in tlvkc or tlvks. Each row holds the
  // number, its tlvkc T values sorted and comma-joined, then the row counts in tlvkx, tlvkg, tlvks
  // and tlvkd. For example, '4|8|1|1|2|2' is one tlvkc row of kind 8, one tlvkx row, one tlvkg
  // row, and two rows each in tlvks and tlvkd.
  return test::rowsOf(
      c,
      "SELECT N.n, (SELECT GROUP_CONCAT(T ORDER BY T) FROM tlvkc WHERE EVRAK = N.n), "
      "(SELECT COUNT(*) FROM tlvkx WHERE Evrak = N.n), "
      "(SELECT COUNT(*) FROM tlvkg WHERE EvrakNo = N.n), "
      "(SELECT COUNT(*) FROM tlvks WHERE EvrakNo = N.n), "
      "(SELECT COUNT(*) FROM tlvkd WHERE EvrakNo = N.n) "
      "FROM (SELECT EVRAK AS n FROM tlvkc UNION SELECT EvrakNo FROM tlvks) AS N "
      "WHERE N.n > 0 ORDER BY N.n");
}

// Every row of the documents numbered up to `last`, to show they were not touched.
QStringList rowsUpTo(Connection& c, int last) {
  // Returns every column of every row, sorted by the listed keys so that two snapshots compare in
  // a fixed order.
  const QString n = QString::number(last);
  return test::rowsOf(
             c, "SELECT * FROM tlvkc WHERE EVRAK BETWEEN 1 AND " + n + " ORDER BY EVRAK, BORC") +
         test::rowsOf(c, "SELECT * FROM tlvkx WHERE Evrak <= " + n + " ORDER BY Evrak") +
         test::rowsOf(c, "SELECT * FROM tlvkg WHERE EvrakNo <= " + n + " ORDER BY EvrakNo") +
         test::rowsOf(c, "SELECT * FROM tlvks WHERE EvrakNo BETWEEN 1 AND " + n +
                             " ORDER BY EvrakNo, GrupKodu") +
         test::rowsOf(c, "SELECT * FROM tlvkd WHERE EvrakNo BETWEEN 1 AND " + n +
                             " ORDER BY EvrakNo, GrupKodu, UrunKodu");
}

// Sets up one machine, two groups with a product each, and an opening stock of K0001 in KERESTE;
// the production slips below consume K0001, produce L0001 and take PLN as the first machine row.
const char* kFirm = R"([
  {"kind": "machine", "MakKodu": "PLN", "MakAdi": "Planya", "MakFiyat": 1},
  {"kind": "group", "GrupKodu": "KERESTE", "Tanim": "Kereste"},
  {"kind": "group", "GrupKodu": "LAMEL", "Tanim": "Lamel"},
  {"kind": "product", "GrupKodu": "KERESTE", "UrunKodu": "K0001", "Tanim": "Boy 2 m",
   "BirimMik": 0.5},
  {"kind": "product", "GrupKodu": "LAMEL", "UrunKodu": "L0001", "Tanim": "Lamel 40",
   "BirimMik": 0.1},
  {"kind": "stock-opening", "GrKodu": "KERESTE", "GFiyat": 8, "GToplam": 500,
   "lines": [{"DepKodu": "K0001", "MevAd": 1000}]}
])";

// One document of each kind, as post takes them.
const char* kDocuments = R"([
  {"kind": "voucher", "ETarih": "2026-03-10", "BorKod": "120.001", "BRTut": 100,
   "AlKod": "ABC"},
  {"kind": "purchase", "FIRMAKOD": "120.001", "TARIH": "2026-03-10",
   "lines": [{"GrupKodu": "PMESE14", "Fiyat": 8, "Miktar": 5,
              "depot": [{"UrunKodu": "B1200", "Miktar": 10}]}]},
  {"kind": "sale", "FIRMAKOD": "120.001", "TARIH": "2026-03-10",
   "lines": [{"GrupKodu": "PMESE14", "Fiyat": 9, "Miktar": 1,
              "depot": [{"UrunKodu": "B1200", "Miktar": 2}]}]},
  {"kind": "production", "ETarih": "2026-03-10", "CTarih": "2026-03-10", "GTarih": "2026-03-10",
   "Makine": "PLN",
   "CikG": [{"GrupKodu": "KERESTE", "lines": [{"UrunKodu": "K0001", "Cikis": 20}]}],
   "GirG": [{"GrupKodu": "LAMEL", "lines": [{"UrunKodu": "L0001", "Giris": 100}]}]}
])";

}  // namespace

TEST(CounterBehind, NewDocumentsFromPostAndTheScreensTakeFreeNumbersAndLeaveTheStoredWhole) {
  // Runs the whole scenario once with the tables as created and once after converting them to
  // MyISAM; each pass builds its own DocumentDesk.
  for (const bool myIsam : {false, true}) {
    SCOPED_TRACE(myIsam ? "MyISAM" : "InnoDB");
    DocumentDesk d(DocumentSide::Purchase);
    Connection& c = d.c();
    if (myIsam) {
      // Converts every table except tlvkk.
      for (const char* t : {"tlvka", "tlvkb", "tlvkc", "tlvkd", "tlvke", "tlvkf", "tlvkg", "tlvkh",
                            "tlvko", "tlvkp", "tlvkq", "tlvks", "tlvku", "tlvkx"}) {
        c.exec(QStringLiteral("ALTER TABLE %1 ENGINE=MyISAM").arg(QLatin1String(t)));
      }
    }
    ASSERT_EQ(test::postJson(d.shell.db.name(), kFirm).status, 0);
    auto r = test::postJson(d.shell.db.name(), kDocuments);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // In a fresh database, post numbers the four documents 1 to 4 in file order.
    EXPECT_EQ(r.out, "voucher 1\npurchase 2\nsale 3\nproduction 4\n");
    const QStringList stored = rowsUpTo(c, 4);
    // Setting SIRA in tlvkq to 1 puts the counter behind every stored number; each later step
    // calls this again first.
    auto behind = [&] { c.exec("UPDATE tlvkq SET SIRA = 1"); };

    // From post: the counter moves past the highest stored number once.
    behind();
    r = test::postJson(d.shell.db.name(), kDocuments);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // With the counter at 1 and 4 as the highest stored number, the batch takes 5 to 8.
    EXPECT_EQ(r.out, "voucher 5\npurchase 6\nsale 7\nproduction 8\n");

    // From the screens, each meeting the counter behind again.
    behind();
    TDekont* v = d.shell.program->dekont;
    v->openModal();
    v->ButYeniClick();
    // The new number, 9 (past the stored 8), is shown as soon as a new voucher is started, before
    // it is saved.
    EXPECT_EQ(v->ENo->text(), "9");
    d.saveVoucher("120.001", "ABC", 100);
    EXPECT_EQ(d.shell.ui.lastText(), "Evrak Kaydedildi !");
    v->reject();

    for (const DocumentSide side : {DocumentSide::Purchase, DocumentSide::Sale}) {
      behind();
      // The cast gives the conditional one pointer type, since the purchase and sales screens have
      // different types.
      d.screen = side == DocumentSide::Purchase
                     ? static_cast<DocumentScreen*>(d.shell.program->malAlis)
                     : d.shell.program->malSatis;
      d.side = side;
      ASSERT_TRUE(d.show());
      d.account("120.001");
      d.addLine("PMESE14");
      d.typeLine(Col::Fiyat, "10");
      d.typeLine(Col::Miktar, "1");
      d.screen->ButKayClick();
      // After another reset, the purchase takes 10 and the sale 11.
      EXPECT_EQ(d.header().EVRAK, side == DocumentSide::Purchase ? 10 : 11);
    }

    behind();
    TFabImGiris* w = d.shell.program->fabImGiris;
    // A value of 0 asks for a new slip rather than a stored one.
    d.shell.dm->requestedSlip = 0;
    ASSERT_TRUE(w->FormShow());
    // Each date field's picker is answered with kDay before its click handler opens it.
    for (auto pick :
         {&TFabImGiris::ETarihClick, &TFabImGiris::CTarihClick, &TFabImGiris::GTarihClick}) {
      test::answerDatePicker(d.shell, test::kDay);
      (w->*pick)();
    }
    d.shell.ui.onExec("TMakGir", [](QDialog* dialog) {
      auto* list = static_cast<TMakGir*>(dialog);
      list->selectRow(0);
      list->ButOkClick();
    });
    w->MakineDblClick();
    // For each side, the first chooser answer picks the group for the new group row and the second
    // picks the product for its line; Adet 4 is then typed into that line's view row.
    for (const auto& [side, group, product] : {std::tuple{SlipSide::Consumed, "KERESTE", "K0001"},
                                               std::tuple{SlipSide::Produced, "LAMEL", "L0001"}}) {
      test::answerProductChooser(d.shell, group);
      w->insertGroup(side);
      test::answerProductChooser(d.shell, group, product);
      w->insertLine(side);
      SlipLinesModel* m = w->linesModel(side);
      m->setData(m->index(m->viewRow(w->currentLine(side)), SlipLinesModel::Adet), "4",
                 Qt::EditRole);
    }
    w->ButKaydetClick();
    EXPECT_EQ(w->slip().ENo, 12) << d.shell.ui.texts().join('\n').toStdString();

    // Documents 1 to 4 are unchanged row for row, so no later save wrote over them.
    EXPECT_EQ(rowsUpTo(c, 4), stored);
    // Numbers 1 to 12 each hold exactly one document; 10 and 11 show 0 in tlvkd because the screen
    // documents got no depot rows.
    EXPECT_EQ(documentsStored(c),
              (QStringList{"1|L,L|1|0|0|0", "2|1|1|0|1|1", "3|5|1|1|1|1", "4|8|1|1|2|2",
                           "5|L,L|1|0|0|0", "6|1|1|0|1|1", "7|5|1|1|1|1", "8|8|1|1|2|2",
                           "9|L,L|1|0|0|0", "10|1|1|0|1|0", "11|5|1|1|1|0", "12|8|1|1|2|2"}))
        << documentsStored(c).join('\n').toStdString();
  }
}
