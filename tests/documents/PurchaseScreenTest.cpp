// The purchase document screen driven as a clerk drives it: rights and lock, the choices and their
// refusals, dates, rates, the save and the delete.
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "DocumentDesk.h"

using namespace tolvek;
using test::DocumentDesk;
using Col = DocumentLinesModel::Column;
using DCol = DocumentDepotModel::Column;

namespace {

// A purchase typed on the screen: one line of oak with two products.
qint64 enterPurchase(DocumentDesk& d) {
  // show() without a number opens an empty purchase. Each pickDate sets the day the next date
  // dialog returns: the first feeds TarihClick (document date), the second ValorEditDblClick
  // (value date).
  EXPECT_TRUE(d.show());
  d.pickDate(test::kDay);
  d.screen->TarihClick();
  d.pickDate(test::kDay);
  d.screen->ValorEditDblClick();
  d.account("320.001");
  // One PMESE14 line at price 100 with 10 % discount, Kalitein 50 and quantity 2. B1200 then gets
  // depot quantity 3, while B1500 keeps its default of 1.
  d.addLine("PMESE14");
  d.typeLine(Col::Fiyat, "100");
  d.typeLine(Col::Indirim, "10");
  d.typeLine(Col::Kalitein, "50");
  d.typeLine(Col::Miktar, "2");
  d.addProduct("B1200");
  d.typeDepot(DCol::Miktar, "3");
  d.addProduct("B1500");
  d.screen->Izahat[0]->setText("Fatura 'Mart'");
  d.screen->DBEdit22->setText("A-1234");
  // Save, then read back the number the save assigned.
  d.screen->ButKayClick();
  return d.header().EVRAK;
}

}  // namespace

TEST(PurchaseScreen, ATypedPurchaseIsSavedAndSavedAgainUnchangedWritesTheSameRows) {
  DocumentDesk d(DocumentSide::Purchase);
  const qint64 number = enterPurchase(d);
  ASSERT_EQ(number, 1);
  // The success message comes with caption "O N A Y"; failures in later tests use "H A T A".
  EXPECT_EQ(d.shell.ui.messages.back().caption, "O N A Y");
  EXPECT_EQ(d.shell.ui.lastText(), "Evrak Kayıt İşlemi Tamamlandı !");
  // Screen amounts are formatted with a decimal comma, unlike the dot in the stored rows below.
  EXPECT_EQ(d.screen->GTutar->text(), "196,20");
  EXPECT_EQ(d.screen->Evrak->text(), "1");
  const QStringList first = d.rows();
  // rows() flattens the header, explanation, line and depot rows into pipe-joined strings, so
  // comparing whole lists pins every stored column, including the user TEST and the A-1234
  // document number.
  EXPECT_EQ(first, (QStringList{"320.001|2026-03-10|1|1|1|EUR|1|0|196.2|TEST|2026-03-10|0|A-1234|",
                                "1|Fatura 'Mart'||||",
                                "PMESE14|2026-03-10|1|1|0|320.001||100|2|0|10|18|50",
                                "PMESE14|B1200|2026-03-10|1|0|320.001|0.5|3|0|E|2026-03-10",
                                "PMESE14|B1500|2026-03-10|1|0|320.001|0.625|1|0|E|2026-03-10"}))
      << first.join('\n').toStdString();

  // Opened again as a panel opens it, and saved without a change.
  DocumentDesk& again = d;
  // Reloads the saved document by number into the same desk, as a panel would, and checks that the
  // line, its discount and both depot rows come back.
  ASSERT_TRUE(again.show(number));
  EXPECT_EQ(again.doc().lines.size(), 1u);
  EXPECT_EQ(again.doc().lines[0].Indirim, 10);
  EXPECT_EQ(again.screen->depotModel()->rowCount(), 2);
  again.screen->ButKayClick();
  // A second save of a loaded document reuses its number and rewrites the same rows.
  EXPECT_EQ(again.header().EVRAK, number);  // no new number
  EXPECT_EQ(again.rows(), first);
}

TEST(PurchaseScreen, RightsAndTheLockSpeakOrStaySilentOperationByOperation) {
  // One row of the table below per operation, run on a fresh desk against a saved document. said
  // and opened are compared as whole strings, so an extra message or dialog fails the case.
  struct Case {
    const char* what;
    DocumentSide side;
    const char* rights;
    bool closed;
    bool lockedDocument;
    std::function<void(DocumentScreen*)> run;
    const char* said;    // empty: no message
    const char* opened;  // the dialog that opened, empty: none
  };
  auto tarih = [](DocumentScreen* s) { s->TarihClick(); };
  auto kur = [](DocumentScreen* s) { s->BurKurClick(); };
  auto group = [](DocumentScreen* s) { s->SatGridDblClick(); };
  auto kind = [](DocumentScreen* s) { s->EvTipClick(); };
  auto state = [](DocumentScreen* s) { s->DBEdit23DblClick(); };
  auto save = [](DocumentScreen* s) { s->ButKayClick(); };
  auto remove = [](DocumentScreen* s) { s->ButKaySilClick(); };
  auto fresh = [](DocumentScreen* s) { s->ButYeniClick(); };
  auto account = [](DocumentScreen* s) { s->DBEdit1Click(); };
  auto aktar = [](DocumentScreen* s) { s->ButAktarClick(); };
  // Plain refusal text; save adds a prefix naming the closed period or the lock.
  const char* refused = "Bu işlemi için yetkiniz yok !";
  const DocumentSide P = DocumentSide::Purchase;
  const DocumentSide S = DocumentSide::Sale;
  // The same operation may speak on one side and stay silent on the other, so each case fixes the
  // side, the rights, the period and the lock together.
  const Case cases[] = {
      {"purchase date, low rights: silent", P, "3133333333000000", false, false, tarih, "", ""},
      {"sale date, low rights: spoken", S, "3331333333000000", false, false, tarih, refused, ""},
      {"date, locked: silent", S, "3333333333000000", false, true, tarih, "", ""},
      {"date allowed", P, "3233333333000000", false, false, tarih, "", "TBrDateForm"},
      {"purchase rates, closed: spoken", P, "3333333333000000", true, false, kur, refused, ""},
      {"sale rates, closed: silent", S, "3333333333000000", true, false, kur, "", ""},
      {"purchase group, locked: spoken", P, "3333333333000000", false, true, group, refused, ""},
      {"sale group, locked: silent", S, "3333333333000000", false, true, group, "", ""},
      {"group, low rights: spoken", S, "3331333333000000", false, false, group, refused, ""},
      {"purchase kind, low: silent", P, "3133333333000000", false, false, kind, "", ""},
      {"sale kind, low: spoken", S, "3331333333000000", false, false, kind, refused, ""},
      {"state, locked, user type 2: silent", P, "2333333333000000", false, true, state, "", ""},
      {"state, locked, user type 3", P, "3333333333000000", false, true, state, "", "TEvIslem"},
      {"state, closed: silent", P, "3333333333000000", true, false, state, "", ""},
      {"sale state, low: spoken", S, "3331333333000000", false, false, state, refused, ""},
      {"purchase save, closed", P, "3333333333000000", true, false, save,
       "Dönem Kapatıldı. Bu işlemi için yetkiniz yok !", ""},
      {"purchase save, locked", P, "2333333333000000", false, true, save,
       "Evrak Kilitli. Bu işlemi için yetkiniz yok !", ""},
      {"sale save, closed: silent", S, "3333333333000000", true, false, save, "", ""},
      {"sale save, locked: silent", S, "2333333333000000", false, true, save, "", ""},
      {"save, low rights", S, "3331333333000000", false, false, save, refused, ""},
      {"delete, locked: silent", P, "3333333333000000", false, true, remove, "", ""},
      {"delete, low rights", P, "3233333333000000", false, false, remove, refused, ""},
      {"new, low rights", P, "3133333333000000", false, false, fresh, refused, ""},
      {"account, low rights: silent", S, "3331333333000000", false, false, account, "", ""},
      {"account, locked: silent", P, "3333333333000000", false, true, account, "", ""},
      {"copy total, low rights", P, "3133333333000000", false, false, aktar, refused, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentDesk d(c.side, c.rights);
    qint64 number = 0;
    // The document of the case's side is saved directly with one KCAM50 line. OK "X" makes it
    // locked, as the check on locked() below confirms for each case.
    Document saved = documents::emptyDocument(c.side, test::kDay);
    saved.header.FIRMAKOD = "120.001";
    saved.header.OK = c.lockedDocument ? "X" : "0";
    saved.lines = {{"KCAM50", test::kDay, 0, "", 1, 10, 0, 8, 0, ""}};
    documents::save(d.c(), saved, "TEST");
    number = saved.header.EVRAK;
    ASSERT_TRUE(d.show(number));
    EXPECT_EQ(d.screen->locked(), c.lockedDocument);
    // The period is closed only after show(), so it affects the operation alone and not the
    // opening.
    d.shell.dm->periodClosed = c.closed ? 1 : 0;
    // Clears messages from opening, so lastText and opened reflect only c.run.
    d.shell.ui.clear();
    c.run(d.screen);
    EXPECT_EQ(d.shell.ui.lastText(), QString::fromUtf8(c.said));
    EXPECT_EQ(d.shell.ui.opened.join(' '), QString::fromUtf8(c.opened));
  }
}

TEST(PurchaseScreen, WithoutPurchaseRightsTheScreenClosesAndAnOtherKindsNumberIsNeverOverwritten) {
  // These rights refuse the purchase screen: show() returns false.
  DocumentDesk low(DocumentSide::Purchase, "3033333333000000");
  EXPECT_FALSE(low.show());

  DocumentDesk d(DocumentSide::Purchase);
  // A sale saved first takes number 1.
  Document sale = documents::emptyDocument(DocumentSide::Sale, test::kDay);
  sale.header.FIRMAKOD = "120.001";
  sale.lines = {{"KCAM50", test::kDay, 0, "", 1, 10, 0, 8, 0, ""}};
  documents::save(d.c(), sale, "TEST");
  const QStringList before = d.rows();
  // Opening the purchase screen on the sale's number is refused with a message and leaves the
  // header unnumbered (0).
  ASSERT_TRUE(d.show(sale.header.EVRAK));
  EXPECT_EQ(d.shell.ui.lastText(), "Bu Evrak Nosu Farklı bir Kayıtta Kullanılıyor !");
  EXPECT_EQ(d.header().EVRAK, 0);
  d.account("320.001");
  d.addLine("PMESE14");
  d.screen->ButKayClick();
  // The new purchase draws the next number, 2, instead of writing over the sale's 1.
  EXPECT_EQ(d.header().EVRAK, 2);  // a number of its own
  // The sale is still there.
  EXPECT_EQ(d.c().scalar("SELECT T FROM tlvkc WHERE EVRAK = 1").toString(), "5");
  // The sale's header still has kind "5", and its single line remains.
  EXPECT_EQ(d.c().scalar("SELECT COUNT(*) FROM tlvks WHERE EvrakNo = 1").toInt(), 1);

  // A number above the counter: said, and the screen keeps what it shows.
  EXPECT_TRUE(d.show(2));
  // The number dialog answers 99, which is above the counter.
  d.shell.ui.onExec("TEvrak_No", [](QDialog* dialog) {
    static_cast<TEvrak_No*>(dialog)->Ev_No->setText("99");
    dialog->accept();
  });
  // The read is refused and the screen stays on document 2.
  d.screen->ButOkuClick();
  EXPECT_EQ(d.shell.ui.lastText(), "Evrak No Geçersiz !");
  EXPECT_EQ(d.header().EVRAK, 2);
  // The purchase's prices are in the stock currency, as on sales.
  EXPECT_EQ(d.screen->LbStDvz->text(), "USD");
}

TEST(PurchaseScreen, LinesAndDepotRowsRefuseWhatWouldBreakTheDocument) {
  // Steps below run in order on one desk: each leaves its state for the next.
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("PMESE14");
  d.addProduct("B1200");
  ASSERT_EQ(d.doc().depot.size(), 1u);
  // A product added to the depot starts with quantity 1.
  EXPECT_EQ(d.doc().depot[0].Miktar, 1);

  struct Step {
    const char* what;
    std::function<void()> run;
    const char* said;
  };
  // Each step must be refused with its own text under the caption "H A T A".
  const Step steps[] = {
      {"the same product again without a dispatch number", [&] { d.addProduct("B1200"); },
       "Mükerrer Ürün Kaydı Girilemez !"},
      {"a product chosen onto a row that has one",
       [&] {
         d.screen->selectDepotRow(0);
         d.screen->DepoGridDblClick();
         // Checked inside the step: the refusal comes before any chooser dialog.
         EXPECT_TRUE(d.shell.ui.opened.isEmpty());  // refused before the chooser opens
       },
       "Önce depo çıkışını iptal edin !"},
      {"another group for a line with depot rows",
       [&] {
         d.screen->SatGridDblClick();
         EXPECT_TRUE(d.shell.ui.opened.isEmpty());
       },
       "Önce depo çıkışlarını iptal edin !"},
      {"deleting a line with depot rows", [&] { d.screen->deleteLine(); },
       "Önce Depo Hareketlerini Silmeniz Gerekir !"},
      {"a second line of a group already on the document", [&] { d.addLine("PMESE14"); },
       "Mükerrer Ürün Kaydı Girilemez !"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    d.shell.ui.clear();
    s.run();
    EXPECT_EQ(d.shell.ui.lastText(), QString::fromUtf8(s.said));
    EXPECT_EQ(d.shell.ui.messages.back().caption, "H A T A");
  }
  // The line the refused group was meant for stays empty until it is deleted.
  d.screen->deleteLine();
  // Back on the surviving line, so the depot edits below apply to it.
  d.selectLine("PMESE14");
  EXPECT_EQ(d.doc().lines.size(), 1u);
  EXPECT_EQ(d.doc().depot.size(), 1u);
  EXPECT_EQ(d.doc().depot[0].UrunKodu, "B1200");

  // With a dispatch number the same product may come again; the copy sets the line's quantity.
  d.screen->selectDepotRow(0);
  // Dispatch number 4 on the existing row lets a second B1200 be added without the duplicate
  // refusal.
  d.typeDepot(DCol::Sira, "4");
  d.typeDepot(DCol::Miktar, "3");
  EXPECT_EQ(d.doc().depot[0].Sira, 4);
  d.addProduct("B1200");
  EXPECT_EQ(d.doc().depot.size(), 2u) << d.shell.ui.texts().join('\n').toStdString();
  EXPECT_EQ(d.screen->DepoTop->text(), "2,000");  // 3 × 0,5 + 1 × 0,5
  // ButAktarClick copies the depot total into the line's quantity: 2.
  d.screen->ButAktarClick();
  EXPECT_EQ(d.doc().lines[0].Miktar, 2);

  // The depot rows go first, then the line.
  while (!d.doc().depot.empty()) {
    d.screen->selectDepotRow(0);
    d.screen->deleteDepotRow();
  }
  d.shell.ui.clear();
  d.screen->deleteLine();
  EXPECT_TRUE(d.shell.ui.messages.empty());
  EXPECT_TRUE(d.doc().lines.empty());
}

TEST(PurchaseScreen, TheDocumentDateMovesEveryLineAndTheValueDateFollows) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("PMESE14");
  d.addProduct("B1200");
  d.addLine("KCAM50");
  // Two lines with one depot row each, so the date change below has four rows to move.
  d.addProduct("B3000");
  d.pickDate(test::kDay);
  d.screen->ValorEditDblClick();  // earlier than the document date, for now
  EXPECT_EQ(d.header().VALOR, test::kDay);
  d.pickDate(test::kDay.addDays(20));
  // The document date moves to +20 days: every line, every depot row and the value date follow.
  d.screen->TarihClick();
  for (const DocumentLine& l : d.doc().lines) EXPECT_EQ(l.Tarih, test::kDay.addDays(20));
  for (const DocumentDepotRow& r : d.doc().depot) EXPECT_EQ(r.Tarih, test::kDay.addDays(20));
  EXPECT_EQ(d.header().VALOR, test::kDay.addDays(20));

  // A value date picked before the document date stays until the save raises it.
  d.shell.ui.onExec("TBrDateForm", [](QDialog* dialog) {
    static_cast<TBrDateForm*>(dialog)->setDate(test::kDay);
    dialog->accept();
  });
  d.screen->ValorEditDblClick();
  EXPECT_EQ(d.header().VALOR, test::kDay);
  // Only the save raises the stored VALOR to the document date; the screen kept the earlier day
  // until then.
  d.screen->ButKayClick();
  EXPECT_EQ(d.c().scalar("SELECT VALOR FROM tlvkc").toDate(), test::kDay.addDays(20));
}

TEST(PurchaseScreen, KurTakesTheRatesOfTheDayAndTheAmountFollowsThem) {
  DocumentDesk d(DocumentSide::Purchase);
  // Rates for the account's EUR and the stock currency USD on kDay.
  test::addRate(d.c(), test::kDay, "EUR", 40);
  test::addRate(d.c(), test::kDay, "USD", 30);
  ASSERT_TRUE(d.show());
  d.pickDate(test::kDay);
  d.screen->TarihClick();
  d.account("320.001");
  d.addLine("KCAM50");
  d.typeLine(Col::Fiyat, "100");
  d.typeLine(Col::Kalitein, "100");  // no VAT
  // BurKurClick loads that day's rates: HESKUR from EUR, KUR from USD.
  d.screen->BurKurClick();
  EXPECT_EQ(d.header().HESKUR, 40);
  EXPECT_EQ(d.header().KUR, 30);
  EXPECT_NEAR(d.header().amount, 75, 1e-9);  // 100 USD at 30 into EUR at 40
  EXPECT_EQ(d.screen->GTutar->text(), "75,00");

  // A rate typed by hand: leaving the box recomputes.
  d.screen->DBEdit5Enter();
  d.screen->DBEdit5->setValue(60);
  d.screen->DBEdit5Exit();
  EXPECT_EQ(d.screen->GTutar->text(), "50,00");

  // A day without rates keeps them.
  d.pickDate(test::kDay.addDays(1));
  d.screen->TarihClick();
  d.screen->BurKurClick();
  EXPECT_EQ(d.header().HESKUR, 60);
}

TEST(PurchaseScreen, AClosedDocumentIsReopenedByAManagerAndANewOneIsNeverLocked) {
  DocumentDesk d(DocumentSide::Purchase);
  enterPurchase(d);
  // State 3 stores OK "X" and locks the screen: DBN1 is disabled and the explanation becomes
  // read-only.
  d.chooseState(3);
  EXPECT_EQ(d.header().OK, "X");
  EXPECT_TRUE(d.screen->locked());
  EXPECT_FALSE(d.screen->DBN1->isEnabled());
  EXPECT_TRUE(d.screen->Izahat[0]->isReadOnly());
  d.screen->ButKayClick();  // a manager may still save it
  EXPECT_EQ(d.c().scalar("SELECT OK FROM tlvkc").toString(), "X");
  // State 0 unlocks; locking again then checks that ButYeniClick starts an unlocked, editable
  // document.
  d.chooseState(0);
  EXPECT_FALSE(d.screen->locked());
  d.chooseState(3);

  d.screen->ButYeniClick();
  EXPECT_FALSE(d.screen->locked());
  EXPECT_TRUE(d.screen->DBN1->isEnabled());
  EXPECT_FALSE(d.screen->Izahat[0]->isReadOnly());
}

TEST(PurchaseScreen, DeleteAsksThenSaysAndAFailingSaveKeepsTheDocument) {
  DocumentDesk d(DocumentSide::Purchase);
  const qint64 number = enterPurchase(d);
  const QStringList before = d.rows();

  // The server refuses the explanation row: its message is said, the old rows stay whole.
  d.c().exec("ALTER TABLE tlvkx ADD CONSTRAINT bozuk CHECK (Izahat <> 'BOZ')");
  d.screen->Izahat[0]->setText("BOZ");
  d.screen->ButKayClick();
  EXPECT_EQ(d.shell.ui.messages.back().caption, "H A T A");
  EXPECT_TRUE(d.shell.ui.lastText().contains("bozuk")) << d.shell.ui.lastText().toStdString();
  // The stored rows are unchanged, while the screen keeps the edited text and the line.
  EXPECT_EQ(d.rows(), before);
  EXPECT_EQ(d.header().IZAHAT[0], "BOZ");
  EXPECT_EQ(d.doc().lines.size(), 1u);

  // Answers are taken in order by the next confirmations: No leaves the rows, Yes deletes them.
  d.shell.ui.answers = {Answer::No};
  d.screen->ButKaySilClick();
  EXPECT_EQ(d.shell.ui.lastText(),
            "Bu Evrak Kayıtlardan Silinecek .. Silme işlemini onaylıyormusunuz ?");
  EXPECT_EQ(d.rows(), before);
  d.shell.ui.answers = {Answer::Yes};
  d.screen->ButKaySilClick();
  EXPECT_EQ(d.shell.ui.messages.back().caption, "MESAJ");
  EXPECT_EQ(d.shell.ui.lastText(), "Evrak Kayıtlardan Silindi !");
  EXPECT_TRUE(d.rows().isEmpty());
  // After the delete the document's number stays on the screen even though its rows are gone.
  EXPECT_EQ(d.header().EVRAK, number);  // still on the screen
}

// An empty grid has no cell to double-click: a double-click anywhere in it chooses the first line's
// group, then the first depot row's product.
TEST(PurchaseScreen, ADoubleClickInAnEmptyGridChoosesTheFirstLineAndTheFirstProduct) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  // The screen must be shown so the grid's viewport has a real size and receives mouse events.
  d.screen->show();
  auto doubleClick = [](QTableView* grid) {
    // A point 5 pixels above the viewport's bottom, below every row of an empty grid; the assert
    // proves no cell is there.
    const QPoint inside(grid->viewport()->width() / 2, grid->viewport()->height() - 5);
    ASSERT_FALSE(grid->indexAt(inside).isValid());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, inside);
  };
  // answerChooser sets the pick the next chooser returns: a group alone, or a group and then a
  // product.
  d.answerChooser("PMESE14");
  doubleClick(d.screen->SatGrid);
  ASSERT_EQ(d.doc().lines.size(), 1u);
  EXPECT_EQ(d.doc().lines[0].GrupKodu, "PMESE14");
  d.answerChooser("PMESE14", "B1500");
  doubleClick(d.screen->DepoGrid);
  ASSERT_EQ(d.doc().depot.size(), 1u);
  EXPECT_EQ(d.doc().depot[0].UrunKodu, "B1500");
  d.screen->hide();
}

// The lines typed on the screen are checked as post checks them, and the refusal names the line:
// once a line left without a group was stored under an empty code, and a discount of 150 % saved
// a purchase with an amount below nothing.
TEST(PurchaseScreen, LinesAreCheckedAtTheSaveAndTheRefusalNamesTheLine) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("KCAM50");
  d.addLine("PMESE14");
  d.typeLine(Col::Fiyat, "100");
  const struct {
    const char* what;
    std::function<void()> change;
    const char* said;
  } steps[] = {
      {"a line inserted and left without a group", [&] { d.screen->insertLine(); },
       "3. satır, \"GrupKodu\": Ürün grubu seçilmedi."},
      {"a discount above 100",
       [&] {
         d.screen->deleteLine();
         d.selectLine("PMESE14");
         d.typeLine(Col::Indirim, "150");
       },
       "2. satır, \"Indirim\": İndirim yüzdesi 0 ile 100 arasında olmalı."},
      {"a line whose amount no column keeps to the cent",
       [&] {
         // The discount is back within range, but 10¹² × 100 gives an amount too large to keep.
         d.typeLine(Col::Indirim, "10");
         d.typeLine(Col::Fiyat, "1000000000000");
         d.typeLine(Col::Miktar, "100");
       },
       "2. satır, \"Tutar\": Kur ya da tutar çok büyük."},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    d.shell.ui.clear();
    d.screen->ButKayClick();
    EXPECT_EQ(d.shell.ui.texts(), QStringList{QString::fromUtf8(s.said)});
    EXPECT_EQ(d.shell.ui.messages.back().caption, "H A T A");
    EXPECT_EQ(d.header().EVRAK, 0);  // no number taken
    EXPECT_TRUE(d.rows().isEmpty());
  }
  // With valid values the save succeeds and stores the discount of 10 from the earlier step.
  d.typeLine(Col::Fiyat, "100");
  d.typeLine(Col::Miktar, "2");
  d.screen->ButKayClick();
  EXPECT_EQ(d.shell.ui.lastText(), "Evrak Kayıt İşlemi Tamamlandı !");
  EXPECT_EQ(d.c().scalar("SELECT Indirim FROM tlvks WHERE GrupKodu = 'PMESE14'").toDouble(), 10);
}

// A text that is no number is refused in the cell: the clerk is back in that cell to type it
// again, not in the next one the Tab would have gone to.
TEST(PurchaseScreen, AfterATextThatIsNoNumberTheCellThatWasWrongIsEditedAgain) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("PMESE14");
  d.addProduct("B1200");
  // Shown so that the editors get focus and the key events reach them.
  d.screen->show();
  const struct {
    QTableView* grid;
    int column;
  } cells[] = {
      {d.screen->SatGrid, d.screen->linesModel()->section(Col::Fiyat)},
      {d.screen->DepoGrid, d.screen->depotModel()->section(DCol::Miktar)},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.grid->objectName().toStdString());
    // Row 0 of the line price column, then of the depot quantity column, opened for editing.
    const QModelIndex wrong = cell.grid->model()->index(0, cell.column);
    cell.grid->setCurrentIndex(wrong);
    cell.grid->edit(wrong);
    auto* editor = qobject_cast<QLineEdit*>(cell.grid->indexWidget(wrong));
    ASSERT_TRUE(editor);
    editor->selectAll();
    // "12a" is no number; the Tab that follows commits the edit.
    QTest::keyClicks(editor, "12a");
    d.shell.ui.clear();
    QTest::keyClick(editor, Qt::Key_Tab);
    // A short wait lets the queued events run, including reopening the editor on the wrong cell.
    QTest::qWait(20);
    EXPECT_TRUE(d.shell.ui.lastText().contains("geçerli bir sayı değil"))
        << d.shell.ui.lastText().toStdString();
    // The current cell stays the wrong one with a visible editor, and the next column has none.
    EXPECT_EQ(cell.grid->currentIndex(), wrong);
    QWidget* again = cell.grid->indexWidget(wrong);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(cell.grid->indexWidget(cell.grid->model()->index(0, cell.column + 1)));
    // Escape drops the text, so both values keep their defaults: price 0 and quantity 1.
    QTest::keyClick(again, Qt::Key_Escape);
  }
  EXPECT_EQ(d.doc().lines[0].Fiyat, 0);
  EXPECT_EQ(d.doc().depot[0].Miktar, 1);
  d.screen->hide();
}

// A group code the catalogue does not have once put the group the chooser last stood on onto
// the line.
TEST(PurchaseScreen, AGroupCodeNotFoundIsRefusedAndTheLineKeepsItsGroup) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("PMESE14");
  // The clerk looked at the timber and gave up.
  d.shell.ui.onExec("TUrunBilgi", [](QDialog* w) {
    static_cast<TUrunBilgi*>(w)->Edit1->setText("KC");
    w->reject();
  });
  d.screen->SatGridDblClick();
  d.shell.ui.clear();

  // The next chooser answers KKAYIN40, a code the catalogue lacks: one error, and the line keeps
  // PMESE14.
  d.answerChooser("KKAYIN40");
  d.screen->SatGridDblClick();
  ASSERT_EQ(d.doc().lines.size(), 1u);
  EXPECT_EQ(d.doc().lines[0].GrupKodu, "PMESE14");
  ASSERT_EQ(d.shell.ui.messages.size(), 1u);
  EXPECT_EQ(d.shell.ui.messages[0].caption, "H A T A");
  EXPECT_EQ(d.shell.ui.messages[0].text, "Grup kodu bulunamadı: KKAYIN40");
}
