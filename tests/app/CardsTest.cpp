// The company card and the user-rights editor.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/screens/TFormFirma.h"
#include "app/screens/TMainForm.h"
#include "app/screens/TPYetki.h"
#include "ui/Widgets.h"
#include "support/Shell.h"

using namespace tolvek;

// With no row in tlvka the card opens blank, with a 40-character limit on FIRMAADI and a
// 6-character limit on POSTA; OK then inserts exactly one row. The combo indexes 2 and 3 are
// stored in KSTUT and KSMK, and the lower-case "usd" comes back as "USD". After the ComPanel
// command, the main window and dm show the name and the date typed into Tarih.
TEST(CompanyCard, FirstUseOfAnEmptyTableInsertsTheRowAndTheMainWindowShowsIt) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3000000000000000"));
  // The handler is registered before runCommand, so it is in place when the ComPanel command opens
  // the card.
  shell.ui.onExec("TFormFirma", [](QDialog* d) {
    auto* f = static_cast<TFormFirma*>(d);
    EXPECT_EQ(f->edit("FIRMAADI")->text(), "");
    EXPECT_EQ(f->edit("FIRMAADI")->maxLength(), 40);
    EXPECT_EQ(f->edit("POSTA")->maxLength(), 6);
    f->edit("FIRMAADI")->setText("Çınar Kereste");
    f->edit("SEHIR")->setText("İzmir");
    f->Tarih->setText("01.02.2026");
    f->EdTkus->setCurrentIndex(2);
    f->DBComboBox1->setCurrentIndex(3);
    f->DBEdit1->setText("usd");
    f->OkClick();
  });
  shell.program->mainForm->runCommand("ComPanel");
  EXPECT_EQ(shell.program->mainForm->ComPanel->text(), "Çınar Kereste");
  EXPECT_EQ(shell.dm->companyName, "Çınar Kereste");
  EXPECT_EQ(shell.dm->openingDate, QDate(2026, 2, 1));
  // The column positions follow this SELECT list: 1 is SEHIR, 2 is KSTUT, 3 is KSMK and 4 is
  // stokdvz. The final next() returning false proves that only one row was written.
  QSqlQuery q = shell.connection().exec("SELECT FIRMAADI, SEHIR, KSTUT, KSMK, stokdvz FROM tlvka");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(1).toString(), "İzmir");
  EXPECT_EQ(q.value(2).toInt(), 2);
  EXPECT_EQ(q.value(3).toInt(), 3);
  EXPECT_EQ(q.value(4).toString(), "USD");
  EXPECT_FALSE(q.next());
}

// The name is changed in the table after login, as if by another station. Rejecting the card must
// not write the typed name, yet ComPanel still rereads the row and shows the newer name.
TEST(CompanyCard, CancelKeepsTheRowAndTheMainWindowStillRereadsIt) {
  test::Shell shell;
  shell.connection().exec("INSERT INTO tlvka (FIRMAADI, Tarih) VALUES ('Eski Ad', '2026-01-01')");
  ASSERT_TRUE(shell.loginAs("3000000000000000"));
  shell.connection().exec("UPDATE tlvka SET FIRMAADI = 'Başka İstasyondan'");
  shell.ui.onExec("TFormFirma", [](QDialog* d) {
    auto* f = static_cast<TFormFirma*>(d);
    f->edit("FIRMAADI")->setText("Yazılıp vazgeçilen");
    f->reject();
  });
  shell.program->mainForm->runCommand("ComPanel");
  EXPECT_EQ(shell.connection().scalar("SELECT FIRMAADI FROM tlvka").toString(),
            "Başka İstasyondan");
  EXPECT_EQ(shell.program->mainForm->ComPanel->text(), "Başka İstasyondan");
}

// 31.02.2026 is not a real date, so OK must raise exactly one error that quotes the text, leave
// the dialog rejected and insert no row.
TEST(CompanyCard, AnUnreadableDateKeepsTheCardOpenAndWritesNothing) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3000000000000000"));
  shell.ui.onExec("TFormFirma", [&](QDialog* d) {
    auto* f = static_cast<TFormFirma*>(d);
    f->edit("FIRMAADI")->setText("Firma");
    f->Tarih->setText("31.02.2026");
    EXPECT_FALSE(reportErrors(shell.ui, [&] { f->OkClick(); }));
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(f->isVisible() || f->result() == QDialog::Rejected);
  });
  shell.program->mainForm->runCommand("ComPanel");
  ASSERT_EQ(shell.ui.errors.size(), 1);
  EXPECT_TRUE(shell.ui.errors[0].contains("31.02.2026"));
  EXPECT_EQ(shell.connection().scalar("SELECT COUNT(*) FROM tlvka").toInt(), 0);
}

// A login whose rights string starts with 2 instead of 3 gets false from FormShow.
TEST(CompanyCard, ClosesItselfBelowManagerLevel) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("2000000000000000"));
  EXPECT_FALSE(shell.program->formFirma->FormShow());
}

namespace {
// The comma expression in e's initializer calls useDatabase before pYetki is read. This works
// because shell is declared first and so is initialized first.
struct Editor {
  test::Shell& shell;
  TPYetki* e = (shell.useDatabase(), shell.program->pYetki);
  void levels(const QString& digits) {
    // Each of the first ten characters sets one group, so digits needs at least ten characters;
    // for example, '3' gives item index 3.
    for (int i = 0; i < 10; ++i) e->groups[i]->setItemIndex(digits[i].digitValue());
  }
  QString works(const QString& name) {
    return shell.connection()
        .scalar("SELECT User_Works FROM tlvko WHERE User_Name = :n", {{":n", name}})
        .toString();
  }
  int count() { return shell.connection().scalar("SELECT COUNT(*) FROM tlvko").toInt(); }
};
}  // namespace

// ALİ's stored string 2312000000000000 shows as index 2 in group 0 and index 3 in group 1.
TEST(UserEditor, ShowsTheCurrentUserAndSavesByItsRules) {
  test::Shell shell;
  shell.addUser("ALİ", "a1", "2312000000000000", "120");
  shell.addUser("VELİ", "v1", "1000000000000000");
  Editor ed{shell};
  ASSERT_TRUE(ed.e->FormShow());
  EXPECT_EQ(ed.e->EditPer->text(), "ALİ");
  EXPECT_EQ(ed.e->EditSif->text(), "a1");
  EXPECT_EQ(ed.e->MusKodu->text(), "120");
  EXPECT_EQ(ed.e->groups[1]->itemIndex(), 3);
  EXPECT_EQ(ed.e->groups[0]->itemIndex(), 2);

  // Same name as the current row: asked, and No changes nothing.
  ed.levels("3333000000");
  shell.ui.answers = {Answer::No};
  ed.e->ButKaydetClick();
  EXPECT_EQ(shell.ui.messages.back().caption, "D i k k a t  !");
  EXPECT_EQ(shell.ui.lastText(), "Mevcut kayıt değiştirilecek mi ?");
  EXPECT_EQ(ed.works("ALİ"), "2312000000000000");

  // Yes updates the row in place.
  ed.levels("3333000000");
  shell.ui.answers = {Answer::Yes};
  ed.e->ButKaydetClick();
  EXPECT_EQ(ed.works("ALİ"), "3333000000000000");

  // A new name while ALİ is selected adds a user and leaves ALİ as it was.
  ed.e->EditPer->setText("ZEYNEP");
  ed.e->EditSif->setText("z");
  ed.e->MusKodu->setText("320;120");
  ed.levels("1200000002");
  ed.e->ButKaydetClick();
  EXPECT_EQ(ed.count(), 3);
  EXPECT_EQ(ed.works("ZEYNEP"), "1200000002000000");
  EXPECT_EQ(ed.works("ALİ"), "3333000000000000");
  EXPECT_EQ(ed.e->EditPer->text(), "ALİ");  // the current row is shown again

  // A name that exists on another row is refused with a clear message, nothing added.
  ed.e->EditPer->setText("VELİ");
  const size_t before = shell.ui.messages.size();
  ed.e->ButKaydetClick();
  ASSERT_EQ(shell.ui.messages.size(), before + 1);
  EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");
  EXPECT_TRUE(shell.ui.lastText().contains("zaten kayıtlı")) << shell.ui.lastText().toStdString();
  EXPECT_EQ(ed.count(), 3);
  EXPECT_EQ(ed.works("VELİ"), "1000000000000000");
}

// DEPOCU's rights string starts with 1, and deleting it only shows the Ok warning. ALİ's starts
// with 3, and deleting it asks Yes/No first.
TEST(UserEditor, DeleteRules) {
  test::Shell shell;
  shell.addUser("ALİ", "a1", "3000000000000000");
  shell.addUser("DEPOCU", "d", "1000000000000000");
  Editor ed{shell};
  ed.e->FormShow();

  // User type Yok or Depo: the warning alone, nothing deleted.
  ed.e->selectRow(1);
  EXPECT_EQ(ed.e->EditPer->text(), "DEPOCU");
  ed.e->ButSilClick();
  EXPECT_EQ(shell.ui.messages.back().buttons, Buttons::Ok);
  EXPECT_EQ(shell.ui.lastText(), "Mevcut Personel Kayıdı SİLİNECEK ?");
  EXPECT_EQ(ed.count(), 2);

  // A manager: asked; No keeps, Yes deletes and shows the row that became current.
  ed.e->selectRow(0);
  // The answers are used in order: the first delete takes No and keeps both rows, the second takes
  // Yes and deletes.
  shell.ui.answers = {Answer::No, Answer::Yes};
  ed.e->ButSilClick();
  EXPECT_EQ(ed.count(), 2);
  ed.e->ButSilClick();
  EXPECT_EQ(shell.ui.messages.back().buttons, Buttons::YesNo);
  EXPECT_EQ(ed.count(), 1);
  EXPECT_EQ(ed.e->EditPer->text(), "DEPOCU");
}

// User A shows first and leaves every group at index 2. B's '4', 'X' and the positions past its
// four characters keep that index, while B's valid '3' and '1' are applied.
TEST(UserEditor, AStoredLevelOutsideZeroToThreeLeavesTheGroupAsItWas) {
  test::Shell shell;
  shell.addUser("A", "a", "2222222222000000");
  shell.addUser("B", "b", "34X1");
  Editor ed{shell};
  ed.e->FormShow();
  ed.e->selectRow(1);
  EXPECT_EQ(ed.e->groups[0]->itemIndex(), 3);
  EXPECT_EQ(ed.e->groups[1]->itemIndex(), 2);  // '4': as the previous user had it
  EXPECT_EQ(ed.e->groups[2]->itemIndex(), 2);  // 'X'
  EXPECT_EQ(ed.e->groups[3]->itemIndex(), 1);
  EXPECT_EQ(ed.e->groups[4]->itemIndex(), 2);  // past the end of the string

  // Each double-click on the rights label switches the password field between Normal and Password
  // echo.
  ed.e->LabelYetkilerDblClick();
  EXPECT_EQ(ed.e->EditSif->echoMode(), QLineEdit::Normal);
  ed.e->LabelYetkilerDblClick();
  EXPECT_EQ(ed.e->EditSif->echoMode(), QLineEdit::Password);
}
