// The chart of accounts: search, account card, code deletion, chart listing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "accounts/Account.h"
#include "accounts/ChartReport.h"
#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TCariPlanDok.h"
#include "accounts/screens/THesapAra.h"
#include "accounts/screens/THesapPlan.h"
#include "accounts/screens/THspSil.h"
#include "app/screens/TMainForm.h"
#include "ui/Widgets.h"
#include "support/CliRunner.h"
#include "support/Pdf.h"
#include "support/Shell.h"

using namespace tolvek;

namespace {

// Six accounts across several prefixes plus a bare "ABC". "abc Ticaret" is the only name in lower
// case, which lets a sort by name put it first. The currencies differ, so a search result shows
// which currency came with the chosen row.
void addAccounts(test::Shell& shell) {
  const char* rows[][3] = {{"100.01", "Merkez Kasa", "YTL"},  {"120.001", "Akdeniz Yapı", "YTL"},
                           {"120.002", "abc Ticaret", "USD"}, {"320.001", "Baltık Timber", "EUR"},
                           {"330.01", "Diğer Satıcı", "YTL"}, {"ABC", "Kısa Kod", "YTL"}};
  for (const auto& r : rows) {
    shell.connection().exec("INSERT INTO tlvkh (HESAPKOD, TANIM, TIP) VALUES (:k, :t, :d)",
                            {{":k", r[0]}, {":t", r[1]}, {":d", r[2]}});
  }
}

// Collects the picker's codes in its current row order, which changes when the search column is
// switched.
QStringList codes(const AccountPicker* p) {
  QStringList out;
  for (const Account& a : p->rows()) out << a.HESAPKOD;
  return out;
}

}  // namespace

TEST(AccountSearch, ListsOnlyTheUsersPrefixesAndFindsByCodeOrName) {
  test::Shell shell;
  addAccounts(shell);
  // "120;320" limits the search screen to codes starting with those prefixes, so 100.01, 330.01
  // and ABC stay out of its list.
  ASSERT_TRUE(shell.loginAs("3333333333000000", "120;320"));
  THesapAra* s = shell.program->hesapAra;
  ASSERT_TRUE(s->FormShow());
  EXPECT_EQ(codes(s->picker), (QStringList{"120.001", "120.002", "320.001"}));

  s->picker->Edit1->setText("120,00");  // a comma typed in a code becomes a point
  EXPECT_EQ(s->picker->Edit1->text(), "120.00");
  // "120.00" is a prefix of both 120.001 and 120.002; the first in code order becomes current.
  EXPECT_EQ(s->picker->current().HESAPKOD, "120.001");
  s->picker->Edit1->setText("320");
  // Typing alone moves the current row, and EditKod follows it without any button.
  EXPECT_EQ(s->EditKod->text(), "320.001");
  s->picker->Edit1->setText("999");  // no match: the current row stays
  EXPECT_EQ(s->EditKod->text(), "320.001");

  // Switching the search column to TANIM empties the search text and re-sorts the list by name.
  s->picker->ComboBox1->setCurrentText("TANIM");
  EXPECT_EQ(s->picker->Edit1->text(), "");
  EXPECT_EQ(codes(s->picker).first(), "120.002");  // by name: "abc" sorts first
  // "AB" finds "abc Ticaret" although the cases differ.
  s->picker->Edit1->setText("AB");
  EXPECT_EQ(s->EditAdi->text(), "abc Ticaret");
  s->picker->Edit1->setText("bal");
  EXPECT_EQ(s->EditKod->text(), "320.001");
  s->picker->ComboBox1->setCurrentText("HESAPKOD");

  // The deletion screen and the chart listing show every account.
  shell.program->hspSil->FormShow();
  // Unlike the search screen, the deletion screen ignores the user's prefixes; the chart report
  // with both range bounds empty lists all six accounts.
  EXPECT_EQ(shell.program->hspSil->picker->rows().size(), 6u);
  EXPECT_EQ(chartOutput(shell.connection(), "", "").table.rowCount(), 6);
}

TEST(AccountSearch, OkAndCancelBothLeaveTheCurrentRowAndOnlyOkCounts) {
  test::Shell shell;
  addAccounts(shell);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  // onExec runs the lambda when a dialog of that class is executed, so the lambda plays the
  // clerk's part inside the modal dialog.
  shell.ui.onExec("THesapAra", [](QDialog* d) {
    auto* s = static_cast<THesapAra*>(d);
    s->picker->Edit1->setText("320");
    s->But_OkClick();
  });
  // searchAccount returns the chosen row's code, name and currency only when the dialog was
  // accepted through OK.
  const auto chosen = shell.program->searchAccount();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->code, "320.001");
  EXPECT_EQ(chosen->name, "Baltık Timber");
  EXPECT_EQ(chosen->currency, "EUR");

  shell.ui.onExec("THesapAra", [](QDialog* d) {
    static_cast<THesapAra*>(d)->picker->Edit1->setText("ABC");
    d->reject();
  });
  // Rejecting the dialog gives an empty result even though the typed text matched an account.
  EXPECT_FALSE(shell.program->searchAccount());
  EXPECT_EQ(shell.dm->accountSearch.code, "ABC");  // written on close anyway
}

// What stays current after a search that found nothing is the row before it, not the clerk's
// answer; a row the clerk takes by hand is, even the one that stood there.
TEST(AccountSearch, ATextNotFoundIsNoAnswerUntilARowIsTakenByHand) {
  test::Shell shell;
  addAccounts(shell);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  shell.ui.onExec("THesapAra", [&](QDialog* d) {
    auto* s = static_cast<THesapAra*>(d);
    s->picker->Edit1->setText("320");
    s->picker->Edit1->setText("329");
    ASSERT_EQ(s->picker->current().HESAPKOD, "320.001");
    // OK with text that matched nothing shows an error and keeps the dialog open, instead of
    // returning the row left current by the previous search.
    s->But_OkClick();
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");
    EXPECT_EQ(shell.ui.lastText(), "Hesap kodu bulunamadı: 329");

    // The same refusal applies to a name search, with its own wording.
    s->picker->ComboBox1->setCurrentText("TANIM");
    s->picker->Edit1->setText("Zeytin");
    s->But_OkClick();
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(shell.ui.lastText(), "Hesap adı bulunamadı: Zeytin");

    // The dialog is shown so the grid has real geometry for the mouse click to land on a cell.
    d->show();
    QTableView* grid = s->picker->DBGrid1;
    // After the switch to name order, row 0 is "abc Ticaret", the row that was already current.
    ASSERT_EQ(s->picker->currentRow(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    s->But_OkClick();
    EXPECT_FALSE(s->isOpen());
  });
  const auto chosen = shell.program->searchAccount();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->code, "120.002");  // "abc Ticaret" comes first by name
  // Exactly the two refusals were shown, and nothing else.
  EXPECT_EQ(shell.ui.messages.size(), 2u);
}

TEST(AccountSearch, RightsOfTheChartPosition) {
  test::Shell shell;
  // With this rights string the search screen does not open at all.
  ASSERT_TRUE(shell.loginAs("3333333033000000"));
  EXPECT_FALSE(shell.program->hesapAra->FormShow());
  test::Shell reader;
  // This rights string opens the search, but its button to the account card is refused, no screen
  // is opened, and the card itself will not open directly.
  ASSERT_TRUE(reader.loginAs("3333333133000000"));
  ASSERT_TRUE(reader.program->hesapAra->FormShow());
  reader.program->hesapAra->ButHesPClick();
  EXPECT_EQ(reader.ui.lastText(), "Bu işlemi Yapmaya Yetkiniz Yok !");
  EXPECT_TRUE(reader.ui.opened.isEmpty());
  EXPECT_FALSE(reader.program->hesapPlan->FormShow());
}

TEST(AccountCard, CodesAreTypedInTurkishCapitalsUpdatedOrInsertedAndNamesKeepTheirQuotes) {
  test::Shell shell;
  addAccounts(shell);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  THesapPlan* c = shell.program->hesapPlan;
  ASSERT_TRUE(c->FormShow());
  EXPECT_EQ(c->Doviz->currentText(), "Doviz");

  c->HesKod->clear();
  // keyClicks types one key at a time, so the field's input handling sees each character: "i"
  // becomes dotted "İ" and the comma becomes a point.
  QTest::keyClicks(c->HesKod, "istanbul,1");
  EXPECT_EQ(c->HesKod->text(), "İSTANBUL.1");
  c->MuhKod->insert("ığdır");
  EXPECT_EQ(c->MuhKod->text(), "ıĞDıR");  // dotless ı stays as it is
  // The apostrophe must come back unchanged from the database, and the double quotes further down
  // must too.
  c->HesAdi->setText("Ali'nin Dükkânı");
  c->Doviz->setCurrentText("USD");
  c->Karton->setText("mus");
  // The amount typed into Borc is stored as the account's LIMITB.
  c->Borc->setValue(1500.25);
  c->ButKayClick();
  // A successful save shows no message.
  EXPECT_TRUE(shell.ui.messages.empty());
  EXPECT_EQ(c->HesKod->text(), "");  // emptied for the next account
  auto saved = accounts::find(shell.connection(), "İSTANBUL.1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->TANIM, "Ali'nin Dükkânı");
  EXPECT_EQ(saved->KARTON, "MUS");
  EXPECT_EQ(saved->TIP, "USD");
  EXPECT_DOUBLE_EQ(saved->LIMITB, 1500.25);

  // Leaving the code of an existing account fills the card; saving changes it in place.
  c->HesKod->setText("120.001");
  // HesKodExit loads the existing account into the card when the code field is left.
  c->HesKodExit();
  EXPECT_EQ(c->HesAdi->text(), "Akdeniz Yapı");
  c->HesAdi->setText("Akdeniz Yapı \"Yeni\"");
  c->ButKayClick();
  EXPECT_EQ(accounts::find(shell.connection(), "120.001")->TANIM, "Akdeniz Yapı \"Yeni\"");
  // Six seeded accounts plus İSTANBUL.1 make seven, so saving 120.001 changed the row rather than
  // adding one.
  EXPECT_EQ(shell.connection().scalar("SELECT COUNT(*) FROM tlvkh").toInt(), 7);
}

TEST(AccountCard, TheCardAndPostRefuseShortCodesShortNamesAndCurrenciesOutsideTheList) {
  struct Case {
    const char* code;
    const char* name;
    const char* currency;
    const char* focus;  // where the card puts the cursor
    bool silent;        // the card says nothing; post prints the text
    const char* said;
  };
  // Each case is refused twice: on the card, which puts the cursor on the offending field, and
  // through a post over the same database, which fails with the same text. The first two cases are
  // refused silently on the card; the third also shows an error there.
  const Case cases[] = {
      {"1", "Kasa", "YTL", "HesKod", true, "Hesap kodu en az iki karakter olmalı."},
      {"100", "K", "YTL", "HesAdi", true, "Hesap tanımı en az iki karakter olmalı."},
      {"100", "Kasa", "Doviz", "Doviz", false,
       "Döviz listeden seçilmeli (\"DOVİZ\" bir döviz kodu değil)."},
  };
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  THesapPlan* c = shell.program->hesapPlan;
  c->FormShow();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.said);
    const QString said = QString::fromUtf8(k.said);
    shell.ui.clear();
    c->HesKod->setText(k.code);
    c->HesAdi->setText(k.name);
    // "Doviz" is the text the currency box shows when the card opens; the message quotes it
    // upper-cased as "DOVİZ".
    c->Doviz->setCurrentText(k.currency);
    c->ButKayClick();
    if (k.silent) {
      EXPECT_TRUE(shell.ui.messages.empty());
    } else {
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
      EXPECT_EQ(shell.ui.messages[0].text, said);
    }
    ASSERT_TRUE(c->focusWidget());
    EXPECT_EQ(c->focusWidget()->objectName(), k.focus);

    // postJson posts an account to the database named by shell.db. Status 1 and the card's text in
    // its error output show the same rule applies there.
    const auto r = test::postJson(
        shell.db.name(),
        QString(R"({"kind": "account", "HESAPKOD": "%1", "TANIM": "%2", "TIP": "%3"})")
            .arg(k.code, QString::fromUtf8(k.name), k.currency));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(said)) << r.err.toStdString();
    // Neither the card nor the post has stored anything.
    EXPECT_EQ(shell.connection().scalar("SELECT COUNT(*) FROM tlvkh").toInt(), 0);
  }
  // The code "100" and name "Kasa" are left over from the last case, so only the currency was
  // wrong. The lower-case "eur" is accepted and stored as "EUR".
  c->Doviz->setCurrentText("eur");
  c->ButKayClick();
  EXPECT_EQ(accounts::find(shell.connection(), "100")->TIP, "EUR");
}

TEST(AccountDeletion, RefusalsThenTheQuestion) {
  test::Shell shell;
  addAccounts(shell);
  // A movement row for 120.001 is what later blocks deleting that account.
  shell.connection().exec(
      "INSERT INTO tlvkc (FIRMAKOD, T, EVRAK, BORC) VALUES ('120.001', 'M', 5, 10)");
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  THspSil* s = shell.program->hspSil;
  s->FormShow();
  // Asserts that the search really made the code current before pressing delete, so each refusal
  // below concerns the intended account.
  auto deleteCode = [&](const QString& code) {
    s->picker->Edit1->setText(code);
    ASSERT_EQ(s->picker->current().HESAPKOD, code);
    s->ButHesPClick();
  };
  // "ABC" is refused with a message before any question is asked.
  deleteCode("ABC");
  EXPECT_EQ(shell.ui.lastText(), "Silme işlemi yapılamaz !");
  deleteCode("120.001");
  EXPECT_EQ(shell.ui.lastText(), "Bu Hesap Kodu ile yapılmış işlemler bulunmaktadır.. SİLİNEMEZ !");
  EXPECT_EQ(shell.ui.messages.back().caption, "H A T A");

  // No keeps the account; Yes deletes it, confirms the deletion, and the picker drops to five
  // rows.
  shell.ui.answers = {Answer::No};
  deleteCode("330.01");
  EXPECT_EQ(shell.ui.lastText(), "Hesap Planından silme işlemini onaylıyormusunuz ?");
  EXPECT_TRUE(accounts::find(shell.connection(), "330.01"));
  shell.ui.answers = {Answer::Yes};
  deleteCode("330.01");
  EXPECT_EQ(shell.ui.lastText(), "Seçilen Hesap Kodu SİLİNDİ !");
  EXPECT_FALSE(accounts::find(shell.connection(), "330.01"));
  EXPECT_EQ(s->picker->rows().size(), 5u);

  test::Shell clerk;
  addAccounts(clerk);
  // Under this rights string the button is refused with a warning caption before any account is
  // chosen.
  ASSERT_TRUE(clerk.loginAs("3333333233000000"));
  clerk.program->hspSil->FormShow();
  clerk.program->hspSil->ButHesPClick();
  EXPECT_EQ(clerk.ui.messages.back().caption, "U Y A R I");
  EXPECT_EQ(clerk.ui.lastText(), "Bu işlem için yetkiniz yok !");
}

// The question does not name the code: a search that found nothing must delete nothing.
TEST(AccountDeletion, ACodeTheSearchCannotFindDeletesNothing) {
  test::Shell shell;
  addAccounts(shell);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  THspSil* s = shell.program->hspSil;
  ASSERT_TRUE(s->FormShow());
  s->picker->Edit1->setText("330.01");
  // "330.02" matches nothing while 330.01 stays current. Even with Yes queued, the only message is
  // the not-found error; no question is asked and 330.01 survives.
  s->picker->Edit1->setText("330.02");
  shell.ui.answers = {Answer::Yes};
  s->ButHesPClick();
  ASSERT_EQ(shell.ui.messages.size(), 1u);
  EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
  EXPECT_EQ(shell.ui.messages[0].text, "Hesap kodu bulunamadı: 330.02");
  EXPECT_TRUE(accounts::find(shell.connection(), "330.01"));
}

TEST(ChartListing, RangeIsSwappedAndPrintedOnItsOwnPage) {
  test::Shell shell;
  addAccounts(shell);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TCariPlanDok* l = shell.program->cariPlanDok;
  ASSERT_TRUE(l->FormShow());
  EXPECT_EQ(l->output().table.rowCount(), 6);
  // Edit1 holds the larger bound, and refreshing swaps the two, making the range 120 to 320.001.
  // This leaves out 100.01, 330.01 and ABC; "ABC" sorts after "320.001".
  l->Edit1->setText("320.001");
  l->Edit2->setText("120");
  l->ButYenileClick();
  QStringList listed;
  for (int r = 0; r < l->output().table.rowCount(); ++r)
    listed << l->output().table.text(r, "HESAPKOD");
  EXPECT_EQ(listed, (QStringList{"120.001", "120.002", "320.001"}));

  QTemporaryDir dir;
  // previewPdf sends the printed preview to a PDF file that pdfPages reads back as one text per
  // page.
  shell.ui.previewPdf = dir.filePath("plan.pdf");
  shell.ui.printChoices = {true};
  l->ButYazClick();
  const QStringList pages = test::pdfPages(dir.filePath("plan.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("CARİ HESAP PLANI")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("Sayfa : 1"));
  EXPECT_TRUE(pages[0].contains("Baltık Timber"));
  // Merkez Kasa (100.01) lies below the range, so it is not printed.
  EXPECT_FALSE(pages[0].contains("Merkez Kasa"));
}

TEST(ChartListing, SixtyLinesAPageWithoutTheLastRowsException) {
  test::FreshDatabase db;
  // Codes K001 to K057, zero-padded to three digits so they sort and match as distinct texts.
  for (int i = 1; i <= 57; ++i) {
    db.connection().exec("INSERT INTO tlvkh (HESAPKOD, TANIM, TIP) VALUES (:k, 'Hesap', 'YTL')",
                         {{":k", QString("K%1").arg(i, 3, 10, QChar('0'))}});
  }
  QTemporaryDir dir;
  // The chart report is run through the command line straight on a fresh database, with no screen
  // and no login.
  const auto r = test::runCliOn({"--database", db.name(), "report", "chart", "--format", "pdf",
                                 "--output", dir.filePath("plan.pdf")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList pages = test::pdfPages(dir.filePath("plan.pdf"));
  // Rows start on line 5: rows 1-56 fill lines 5-60, row 57 opens page 2 even though it is last.
  ASSERT_EQ(pages.size(), 2);
  // pageOf gives the zero-based page index on which the text appears.
  EXPECT_EQ(test::pageOf(pages, "K056"), 0);
  EXPECT_EQ(test::pageOf(pages, "K057"), 1);
  EXPECT_TRUE(pages[1].contains("Sayfa : 2"));
}
