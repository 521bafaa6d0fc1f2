// Typing into the screens: numbers and dates as clerks write them, checked when the field is left,
// and Enter moving on through an entry screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "accounts/Account.h"
#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapAra.h"
#include "accounts/screens/THesapPlan.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TMainForm.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Screen.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

// Gives `widget` the keyboard focus in its window, shown and active as a clerk has it.
void focusOn(QWidget* widget) {
  // Drives the number and date fields and the Enter key with real key events, as a clerk would.
  // focusOn gives a widget focus in a shown, active window, and leave presses Tab or Return and
  // flushes events, because the fields check their text only when focus leaves them. The
  // NumberEdit test runs a table of typed texts through two edits on a bare Screen and compares
  // text, value and refusal after leaving. The DateEdit test uses the account statement panel, and
  // the Enter test walks an account card and then the account search.
  QWidget* window = widget->window();
  if (!window->isVisible()) window->show();
  window->activateWindow();
  // Key clicks reach the focus widget of the active window only, so both are waited for; qWaitFor
  // polls until the condition holds or its timeout runs out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
  widget->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
}

// Leaves the focused field as the clerk does, and lets the check that follows run.
void leave(QWidget* field, Qt::Key key = Qt::Key_Tab) {
  QTest::keyClick(field, key);
  // The check runs as focus leaves, so pending events are flushed before the caller reads text,
  // value or messages.
  QCoreApplication::processEvents();
}

}  // namespace

TEST(NumberEdit, TakesTheFormsClerksTypeAndRefusesWhatReadsTwoWays) {
  struct Case {
    const char* what;
    const char* typed;
    bool negativeAllowed;
    const char* shown;    // after leaving; empty: refused
    double value;         // when taken
    const char* refusal;  // a part of the message when refused
  };
  // Dots group thousands in threes and the comma marks decimals; a lone dot is taken as a keypad
  // decimal point only where it cannot be a group. For example "1.234.567,8" becomes 1234567.8,
  // shown as "1.234.567,80", while "1.234" could be 1234 or 1,234 and is refused.
  const Case cases[] = {
      {"grouped as on screen", "1.234,56", false, "1.234,56", 1234.56, ""},
      {"grouped millions", "1.234.567,8", false, "1.234.567,80", 1234567.8, ""},
      {"grouped without decimals", "12.345.678", false, "12.345.678,00", 12345678, ""},
      {"bare", "1234,56", false, "1.234,56", 1234.56, ""},
      {"keypad dot", "1234.56", false, "1.234,56", 1234.56, ""},
      {"keypad dot below one", "0.5", false, "0,50", 0.5, ""},
      {"blanks around", " 1234,5 ", false, "1.234,50", 1234.5, ""},
      {"negative where allowed", "-1.234,5", true, "-1.234,50", -1234.5, ""},
      {"empty", "", false, "0,00", 0, ""},
      {"negative where not allowed", "-5", false, "", 0, "eksi sayı yazılamaz"},
      {"one dot that may group thousands", "1.234", false, "", 0, "iki türlü okunabilir"},
      {"group of two", "1.23,4", false, "", 0, "üçerli"},
      {"dots in the wrong places", "12.34.5", false, "", 0, "üçerli"},
      {"two commas", "1,2,3", false, "", 0, "virgülü bir kez"},
      {"letters", "12a", false, "", 0, "geçerli bir sayı değil"},
      {"more decimals than the field shows", "1,234", false, "", 0, "en çok 2 ondalık"},
  };
  test::Shell shell;
  Screen host(*shell.program, "TDeneme", "Deneme");
  // Both edits show two decimals, as the shown texts like "0,50" have; only signedAmount is built
  // to take a minus.
  auto* amount = new NumberEdit(2, false, &host);
  auto* signedAmount = new NumberEdit(2, true, &host);
  // Gives Tab somewhere to move focus, so leaving the edit really takes focus away.
  auto* next = new QLineEdit(&host);
  auto* layout = new QVBoxLayout(&host);
  for (QWidget* w : std::initializer_list<QWidget*>{amount, signedAmount, next}) {
    layout->addWidget(w);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumberEdit* edit = c.negativeAllowed ? signedAmount : amount;
    focusOn(edit);
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    // Cleared after typing and before leaving, so only messages raised by leaving are counted.
    shell.ui.clear();
    leave(edit);
    // An empty expected text marks a refused case.
    if (*c.shown) {
      EXPECT_TRUE(shell.ui.messages.empty()) << shell.ui.lastText().toStdString();
      EXPECT_FALSE(edit->hasFocus());
      EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
      EXPECT_DOUBLE_EQ(edit->value(), c.value);
    } else {
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      // A refusal comes as one error message, and focus stays in the field for the clerk to
      // correct it.
      EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
      EXPECT_TRUE(shell.ui.messages[0].text.contains(QString::fromUtf8(c.refusal)))
          << shell.ui.messages[0].text.toStdString();
      EXPECT_TRUE(edit->hasFocus());
      EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));  // kept as typed, never rescaled
    }
  }
  // Switching to another window checks nothing: the clerk may look something up first.
  focusOn(amount);
  // An ambiguous text that would be refused on Tab.
  amount->setText("1.234");
  shell.ui.clear();
  focusOn(shell.program->mainForm);
  QCoreApplication::processEvents();
  // Focus moved to another window, so no check ran and no message appeared.
  EXPECT_TRUE(shell.ui.messages.empty());
}

TEST(DateEdit, TypedDatesAreTakenOnLeavingAndAWrongOneKeepsTheField) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  test::addAccount(shell.connection(), "120.001", "Akdeniz Yapı", "YTL");
  // The command opens the statement panel with its start and end date fields.
  shell.program->mainForm->runCommand("ButCari");
  TFormMhr* panel = shell.program->formMhr;
  // Kept to show that typing the start date leaves the end date alone.
  const QDate end = panel->endDate();

  focusOn(panel->ITarih);
  panel->ITarih->clear();
  // Single-digit day and month are taken and shown padded: "5.1.2026" becomes "05.01.2026".
  QTest::keyClicks(panel->ITarih, "5.1.2026");
  leave(panel->ITarih, Qt::Key_Return);
  EXPECT_TRUE(shell.ui.messages.empty()) << shell.ui.lastText().toStdString();
  EXPECT_EQ(panel->ITarih->text(), "05.01.2026");
  EXPECT_EQ(panel->startDate(), QDate(2026, 1, 5));  // the statement is read for it
  EXPECT_EQ(panel->endDate(), end);

  focusOn(panel->Tarih);
  panel->Tarih->clear();
  // February has no 31st, so the date is refused, the field keeps the text and focus, and the end
  // date stays as it was.
  QTest::keyClicks(panel->Tarih, "31.02.2026");
  leave(panel->Tarih);
  ASSERT_EQ(shell.ui.messages.size(), 1u);
  EXPECT_EQ(shell.ui.messages[0].text,
            "'31.02.2026' geçerli bir tarih değil. Tarihi gg.aa.yyyy biçiminde yazın.");
  EXPECT_TRUE(panel->Tarih->hasFocus());
  EXPECT_EQ(panel->Tarih->text(), "31.02.2026");
  EXPECT_EQ(panel->endDate(), end);

  // A double-click still picks the date from the calendar.
  shell.ui.onExec("TBrDateForm", [](QDialog* d) {
    static_cast<TBrDateForm*>(d)->setDate(QDate(2026, 3, 31));
    d->accept();
  });
  QTest::mouseDClick(panel->Tarih, Qt::LeftButton);
  EXPECT_EQ(panel->Tarih->text(), "31.03.2026");
  EXPECT_EQ(panel->endDate(), QDate(2026, 3, 31));
}

TEST(EnterKey, MovesOnInAnEntryScreenPressesButtonsAndAnswersAPicker) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  THesapPlan* card = shell.program->hesapPlan;
  // FormShow must succeed before the card's fields are used.
  ASSERT_TRUE(card->FormShow());
  focusOn(card->HesKod);
  QTest::keyClicks(card->HesKod, "120.005");
  // Return in the code field moves focus on to the name field instead of doing nothing.
  QTest::keyClick(card->HesKod, Qt::Key_Return);
  EXPECT_TRUE(card->HesAdi->hasFocus());
  QTest::keyClicks(card->HesAdi, "Enter Ticaret");
  QTest::keyClick(card->HesAdi, Qt::Key_Enter);  // the keypad's Enter too
  EXPECT_TRUE(card->Doviz->hasFocus());
  card->Doviz->setCurrentText("YTL");
  auto* save = card->findChild<QPushButton*>("ButKay");
  focusOn(save);
  // Return on the focused save button presses it, so the account is stored.
  QTest::keyClick(save, Qt::Key_Return);
  const auto stored = accounts::find(shell.connection(), "120.005");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->TANIM, "Enter Ticaret");
  card->hide();

  // In the account search the typed text is the answer: Enter takes the account found.
  test::addAccount(shell.connection(), "320.001", "Hanse Parkett AG", "EUR");
  // The hook runs while searchAccount below shows the search dialog; Return on the typed "320"
  // must close it with the account found.
  shell.ui.onExec("THesapAra", [](QDialog* d) {
    auto* search = static_cast<THesapAra*>(d);
    focusOn(search->picker->Edit1);
    QTest::keyClicks(search->picker->Edit1, "320");
    QTest::keyClick(search->picker->Edit1, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
  });
  const auto chosen = shell.program->searchAccount();
  ASSERT_TRUE(chosen);
  // The only account starting with 320 is the one added just before.
  EXPECT_EQ(chosen->code, "320.001");
}
