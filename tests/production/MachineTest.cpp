// Machines of production posted, kept and refused, and their list edited in place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "production/Machines.h"
#include "production/Slip.h"
#include "production/screens/TMakGir.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Shell.h"

using namespace tolvek;

// Posting a code that is already there updates that machine. Fields left out of the later record
// keep their earlier values.
TEST(Machines, PostedInCapitalsKeptWhereNotGivenAndRefusedWhenBad) {
  test::FreshDatabase db;
  test::addCompany(db.connection(), "Yıldız Parke");
  auto r = test::postJson(db.name(), R"([
    {"kind": "machine", "MakKodu": "pln", "MakAdi": "Planya 'B'", "MakFiyat": 2.5, "MakEkS": "x"},
    {"kind": "machine", "MakKodu": "PLN", "MakFiyat": 3},
    {"kind": "machine", "MakKodu": "çil", "MakAdi": "Cila hattı"}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Each record is echoed as its kind and its code in Turkish capitals, so "çil" comes back as
  // ÇİL; both PLN records name one machine.
  EXPECT_EQ(r.out, "machine PLN\nmachine PLN\nmachine ÇİL\n");
  const auto all = production::machines(db.connection());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].MakKodu, "PLN");
  EXPECT_EQ(all[0].MakAdi, "Planya 'B'");  // kept, the quote intact
  // The price of the second PLN record replaces the 2.5 of the first.
  EXPECT_EQ(all[0].MakFiyat, 3);
  // The second record gives no MakEkS, so the "x" of the first stays.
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
  // Each bad record ends the post with status 1, and its error text contains the given phrase.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    r = test::postJson(db.name(), QString::fromUtf8(c.json));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
  }
  // None of the refused records added a machine.
  EXPECT_EQ(production::machines(db.connection()).size(), 2u);
}

TEST(MachineList, TypedInCapitalsACodeOnceAndTheCurrentRowReturned) {
  test::Shell shell;
  test::addCompany(shell.connection(), "Yıldız Parke");
  Machine planer;
  planer.MakKodu = "PLN";
  planer.MakAdi = "Planya";
  planer.MakFiyat = 2.5;
  production::saveMachine(shell.connection(), planer);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TMakGir* w = shell.program->makGir;
  // Below level 1 the list stays empty and says why.
  shell.dm->rights = "0333333333000000";
  ASSERT_TRUE(w->FormShow());
  EXPECT_EQ(shell.ui.texts(), QStringList{production::slipmsg::refused});
  EXPECT_EQ(w->model()->rowCount(), 0);
  // While the level is refused, inserting a row adds nothing.
  w->insertRow();
  EXPECT_EQ(w->model()->rowCount(), 0);

  shell.dm->rights = "1333333333000000";
  shell.ui.clear();
  ASSERT_TRUE(w->FormShow());
  ASSERT_EQ(w->model()->rowCount(), 1);
  // The price is shown with a decimal comma and two places.
  EXPECT_EQ(w->model()->index(0, 2).data().toString(), "2,50");
  // Keys typed into a cell become Turkish capitals: i → İ, ı stays.
  auto typeInto = [w](int row, int column, const QString& keys) {
    const QModelIndex at = w->model()->index(row, column);
    w->DBGrid1->setCurrentIndex(at);
    w->DBGrid1->openPersistentEditor(at);
    auto* editor = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(at));
    EXPECT_TRUE(editor);
    if (!editor) return;
    for (const QChar key : keys) {
      // As the keyboard sends it: a key press with its text, which QTest only makes for ASCII.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
      QApplication::sendEvent(editor, &press);
    }
    // The delegate writes the editor's text into the model before the editor closes; this is the
    // step that reaches the table.
    w->DBGrid1->itemDelegate()->setModelData(editor, w->model(), at);
    w->DBGrid1->closePersistentEditor(at);
  };
  w->insertRow();
  typeInto(1, 1, "çıkış iç");  // a name first: the row waits for its code
  // A name without a code saves nothing; the row waits.
  EXPECT_EQ(production::machines(shell.connection()).size(), 1u);
  typeInto(1, 0, "cil");
  typeInto(1, 2, "1,75");
  auto all = production::machines(shell.connection());
  ASSERT_EQ(all.size(), 2u);
  // Typed "cil" becomes CİL, and "çıkış iç" becomes ÇıKıŞ İÇ: each i turns into İ, each ı stays ı,
  // and ç and ş rise to Ç and Ş.
  EXPECT_EQ(all[0].MakKodu, "CİL");
  EXPECT_EQ(all[0].MakAdi, "ÇıKıŞ İÇ");
  // "1,75" is read with the decimal comma as 1.75.
  EXPECT_DOUBLE_EQ(all[0].MakFiyat, 1.75);

  // A second row of a code already there is refused and overwrites nothing.
  w->insertRow();
  shell.ui.clear();
  typeInto(2, 0, "pln");
  // The refusal shows exactly one message.
  ASSERT_EQ(shell.ui.messages.size(), 1u);
  EXPECT_TRUE(shell.ui.lastText().contains("PLN kodlu bir makine zaten var"));
  EXPECT_EQ(production::findMachine(shell.connection(), "PLN")->MakAdi, "Planya");

  // Row 1 is the row typed in above, so OK hands back its code and price.
  w->selectRow(1);
  w->ButOkClick();
  EXPECT_EQ(w->chosenCode(), "CİL");
  EXPECT_DOUBLE_EQ(w->chosenPrice(), 1.75);

  // Deleted once the clerk says yes.
  ASSERT_TRUE(w->FormShow());
  w->selectRow(0);
  // The confirmation question takes this queued Yes.
  shell.ui.answers = {Answer::Yes};
  w->deleteRow();
  EXPECT_FALSE(production::findMachine(shell.connection(), "CİL"));
  // Only PLN is left in the list.
  EXPECT_EQ(w->model()->rowCount(), 1);
}
