// The sales document screen where it differs from the purchase screen: kinds, the address card,
// per-line dates, the dispatch instructions and the approval of depot rows.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "DocumentDesk.h"
#include "accounts/screens/TFormMhr.h"
#include "documents/screens/TTalTarGir.h"

using namespace tolvek;
using test::DocumentDesk;
using DCol = DocumentDepotModel::Column;

namespace {

void addCard(Connection& c, const QString& account, const QString& address, const QString& tax) {
  c.exec(
      "INSERT INTO tlvkf (KARTON, ADRES1, SEHIR, VERGINO, YETKILI) VALUES (:k, :a, 'İzmir', "
      ":v, 'Ayşe Kaya')",
      {{":k", account}, {":a", address}, {":v", tax}});
}

}  // namespace

TEST(SalesScreen, AnAccountWithoutACardClearsTheCardOfTheAccountBefore) {
  DocumentDesk d(DocumentSide::Sale);
  addCard(d.c(), "120.001", "Liman Cad. 5", "1234567890");
  ASSERT_TRUE(d.show());
  d.account("120.001");
  EXPECT_EQ(d.sales()->DBEdit13->text(), "Liman Cad. 5");
  EXPECT_EQ(d.sales()->DBEdit19->text(), "1234567890");
  EXPECT_EQ(d.sales()->DBEdit21->text(), "Ayşe Kaya");
  d.account("ABC");
  EXPECT_EQ(d.header().FIRMAKOD, "ABC");
  EXPECT_EQ(d.sales()->DBEdit13->text(), "");
  EXPECT_EQ(d.sales()->DBEdit19->text(), "");
  EXPECT_EQ(d.header().VERGINO, "");

  // A cancelled search still reads the card of the account on the document.
  d.c().exec("UPDATE tlvkf SET KARTON = 'ABC'");
  d.screen->DBEdit1Click();  // no answer: cancelled
  EXPECT_EQ(d.header().FIRMAKOD, "ABC");
  EXPECT_EQ(d.sales()->DBEdit13->text(), "Liman Cad. 5");

  // The note is as long as its column, and the prices are in the stock currency.
  EXPECT_EQ(d.sales()->DBEdit11->maxLength(), 20);
  EXPECT_EQ(d.screen->LbStDvz->text(), "USD");
}

TEST(SalesScreen, AnOrderKeepsItsKindAndALineItsOwnDate) {
  DocumentDesk d(DocumentSide::Sale);
  ASSERT_TRUE(d.show());
  d.pickDate(test::kDay);
  d.screen->TarihClick();
  d.chooseKind(2);
  EXPECT_EQ(d.header().T, "Z");
  d.account("120.001");
  d.addLine("KCAM50");
  d.addProduct("B3000");
  auto* m = d.screen->linesModel();
  d.screen->SatGrid->setCurrentIndex(m->index(0, m->section(DocumentLinesModel::Column::Tarih)));
  // A date before the document's is ignored; a later one is the line's delivery date.
  d.pickDate(test::kDay.addDays(-1));
  d.screen->SatGridDblClick();
  EXPECT_EQ(d.doc().lines[0].Tarih, test::kDay);
  d.pickDate(test::kDay.addDays(7));
  d.screen->SatGridDblClick();
  EXPECT_EQ(d.doc().lines[0].Tarih, test::kDay.addDays(7));
  d.sales()->Adresg[0]->setText("Şantiye 'B'");
  d.sales()->DBEdit11->setText("İş 42");
  d.screen->ButKayClick();
  const qint64 number = d.header().EVRAK;
  ASSERT_EQ(number, 1);
  EXPECT_EQ(d.c().scalar("SELECT T FROM tlvkc").toString(), "Z");
  EXPECT_EQ(d.c().scalar("SELECT TARIH FROM tlvkc").toDate(), test::kDay);
  EXPECT_EQ(d.c().scalar("SELECT Tarih FROM tlvks").toDate(), test::kDay.addDays(7));
  EXPECT_EQ(d.c().scalar("SELECT Cikis FROM tlvks").toDouble(), 1.0);
  // The row kept the line's date it was added with; without a dispatch date it is dispatched then.
  EXPECT_EQ(d.c().scalar("SELECT Sevk FROM tlvkd").toDate(), test::kDay);

  const QStringList first = d.rows();
  ASSERT_TRUE(d.show(number));
  EXPECT_EQ(d.header().T, "Z");
  EXPECT_EQ(d.sales()->Adresg[0]->text(), "Şantiye 'B'");
  d.screen->ButKayClick();
  EXPECT_EQ(d.rows(), first);
}

TEST(SalesScreen, AnInstructionChangesEveryRowWithItsNumberInEveryLine) {
  DocumentDesk d(DocumentSide::Sale);
  ASSERT_TRUE(d.show());
  d.pickDate(test::kDay);
  d.screen->TarihClick();
  d.account("120.001");
  d.addLine("KCAM50");
  d.addProduct("B3000");
  d.typeDepot(DCol::Sira, "1");
  d.addLine("PMESE14");
  d.addProduct("B1200");
  d.typeDepot(DCol::Sira, "1");
  d.addProduct("B1500");
  d.typeDepot(DCol::Sira, "2");
  ASSERT_EQ(d.doc().depot.size(), 3u);

  // A line without depot rows: nothing opens.
  d.screen->insertLine();
  d.shell.ui.clear();
  d.sales()->ButTalTarClick();
  EXPECT_TRUE(d.shell.ui.opened.isEmpty());
  d.screen->deleteLine();

  d.selectLine("PMESE14");
  d.screen->selectDepotRow(1);  // B1200, instruction 1, after the row of KCAM50
  ASSERT_EQ(d.doc().depot[1].UrunKodu, "B1200");
  d.shell.ui.onExec("TTalTarGir", [&](QDialog* dialog) {
    auto* t = static_cast<TTalTarGir*>(dialog);
    EXPECT_EQ(t->TalNo->text(), "1");
    EXPECT_EQ(t->ComboOnay->currentText(), "H");
    EXPECT_EQ(t->TTarih->text(), "10.03.2026");
    // Every row of the document shows while the instruction is set.
    EXPECT_EQ(d.screen->depotModel()->rowCount(), 3);
    t->Tarih->setText("15.03.2026");
    t->TTarih->setText("14.03.2026");
    t->ComboOnay->setCurrentText("E");
    dialog->accept();
  });
  d.sales()->ButTalTarClick();
  for (const DocumentDepotRow& r : d.doc().depot) {
    SCOPED_TRACE(r.UrunKodu.toStdString());
    EXPECT_EQ(r.Onay, r.Sira == 1 ? "E" : "");
    EXPECT_EQ(r.Sevk, r.Sira == 1 ? QDate(2026, 3, 15) : QDate());
    EXPECT_EQ(r.Tarih, r.Sira == 1 ? QDate(2026, 3, 14) : test::kDay);
  }
  EXPECT_EQ(d.screen->depotModel()->rowCount(), 2);  // the line's rows again

  // A dispatched row stays until its approval is taken back.
  d.shell.ui.clear();
  d.screen->deleteDepotRow();
  EXPECT_EQ(d.shell.ui.lastText(), "Önce Depo Sevk Onayını Kaldırmanız Gerekir !");
  EXPECT_EQ(d.doc().depot.size(), 3u);
  d.screen->ButKayClick();
  EXPECT_EQ(
      d.c().scalar("SELECT COUNT(*) FROM tlvkd WHERE Onay = 'E' AND Sevk = '2026-03-15'").toInt(),
      2);
}

TEST(SalesScreen, TheGoodsGridWaitsForAnAccountOfAnyCode) {
  DocumentDesk d(DocumentSide::Sale);
  ASSERT_TRUE(d.show());
  d.screen->show();
  QApplication::setActiveWindow(d.screen);
  d.screen->ButKay->setFocus();
  d.screen->SatGridEnter();
  EXPECT_EQ(QApplication::focusWidget(), d.screen->DBEdit1);
  d.account("ABC");  // letters sort above "9999": still an account
  d.screen->ButKay->setFocus();
  d.screen->SatGridEnter();
  EXPECT_EQ(QApplication::focusWidget(), d.screen->ButKay);
  d.screen->hide();
}

TEST(SalesScreen, ThePanelsOpenTheDocumentsOfTheirRows) {
  DocumentDesk d(DocumentSide::Sale);
  Document sale = documents::emptyDocument(DocumentSide::Sale, test::kDay);
  sale.header.FIRMAKOD = "120.001";
  sale.lines = {{"KCAM50", test::kDay, 0, "", 1, 10, 0, 8, 0, ""}};
  documents::save(d.c(), sale, "TEST");
  Document purchase = documents::emptyDocument(DocumentSide::Purchase, test::kDay);
  purchase.header.FIRMAKOD = "120.001";
  purchase.lines = {{"KCAM50", test::kDay, 0, "", 2, 10, 0, 8, 0, ""}};
  documents::save(d.c(), purchase, "TEST");
  Program& p = *d.shell.program;

  d.shell.ui.clear();
  p.formMhr->ButGirClick();
  p.formMhr->ButSipClick();
  EXPECT_EQ(d.shell.ui.opened, (QStringList{"TMalAlis", "TMalSatis"}));
  EXPECT_EQ(p.malSatis->requestedNumber(), 0);

  // The statement of the account: a double-click opens the row's document under its number.
  ASSERT_TRUE(p.formMhr->FormShow());
  for (int i = 0; i < static_cast<int>(p.formMhr->accounts().size()); ++i) {
    if (p.formMhr->accounts()[i].account.HESAPKOD == "120.001") p.formMhr->selectAccount(i);
  }
  p.formMhr->setDates(test::kDay.addDays(-1), test::kDay.addDays(1));
  p.formMhr->Refresh();
  ASSERT_EQ(p.formMhr->rows().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    d.shell.ui.clear();
    p.formMhr->selectRow(i);
    const StatementRow row = p.formMhr->rows()[i];
    p.formMhr->DBGrid2DblClick();
    const bool sold = row.T == "5";
    EXPECT_EQ(d.shell.ui.opened, QStringList{sold ? "TMalSatis" : "TMalAlis"});
    EXPECT_EQ((sold ? static_cast<DocumentScreen*>(p.malSatis) : p.malAlis)->requestedNumber(),
              row.EVRAK);
    EXPECT_EQ(p.formMhr->rows()[p.formMhr->currentRow()].EVRAK, row.EVRAK);
  }
  p.formMhr->FormClose();
}
