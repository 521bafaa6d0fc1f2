// Daily exchange rates: the rate window and the entry screen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include "app/screens/TBrDateForm.h"
#include "ui/Widgets.h"
#include "data/Format.h"
#include "rates/Rates.h"
#include "rates/screens/TKurAna.h"
#include "rates/screens/TKurGiris.h"
#include "support/CliRunner.h"
#include "support/Shell.h"

using namespace tolvek;

// Drives the kurGiris entry screen and the kurAna window through a test Shell logged in with a
// rights string, then checks the rows stored in the tlvke table, the widgets' texts and the
// messages raised. Each test builds its own Shell, so no rows or settings pass from one test to
// the next. Saving goes through KayitYapClick and, in one test, also through postJson on the same
// database, so the screen and the command-line post are held to the same refusals. The rights test
// varies the ninth character of the rights string and the closed-period flag, then checks which
// actions open, refuse or warn.
TEST(Rates, SavedTwiceLeavesOneRowWithTheSecondValues) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TKurGiris* g = shell.program->kurGiris;
  ASSERT_TRUE(g->FormShow());
  // On a first show the screen stands on today's date, on USD and on a zero sell rate written with
  // five decimals and a decimal comma.
  EXPECT_EQ(g->GTarih->text(), fmt::shortDate(QDate::currentDate()));
  EXPECT_EQ(g->DovizCombo->currentText(), "USD");
  EXPECT_EQ(g->MSEdit->text(), "0,00000");

  g->MSEdit->setText("38,5");  // the Turkish decimal comma
  g->MAEdit->setText("38,1");
  // The second save has the same date and currency as the first, so it replaces that row instead
  // of adding one. MAEdit is not retyped, so 38,1 is saved again with it.
  g->KayitYapClick();
  g->MSEdit->setText("38,75");
  g->KayitYapClick();
  // MerkezAl comes from MAEdit and MerkezSat from MSEdit. SerbestSat stays 0 because no edit for
  // it was filled.
  QSqlQuery q = shell.connection().exec("SELECT MerkezAl, MerkezSat, SerbestSat FROM tlvke");
  ASSERT_TRUE(q.next());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 38.1);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 38.75);
  EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0.0);
  // There is exactly one row, which proves that saving twice did not append.
  EXPECT_FALSE(q.next());

  // Another currency without a row for the date clears the edits; coming back loads them.
  g->DovizCombo->setCurrentText("EUR");
  // value() reads the edit as a number. A currency with no row for the date leaves the edits at 0.
  EXPECT_DOUBLE_EQ(g->MSEdit->value(), 0.0);
  g->DovizCombo->setCurrentText("USD");
  // Switching back reloads the USD row for the date, with the second save's 38.75.
  EXPECT_DOUBLE_EQ(g->MSEdit->value(), 38.75);
}

TEST(Rates, TheEntryScreenAndPostRefuseTheSameRows) {
  struct Case {
    const char* what;
    const char* typedDate;
    const char* postedDate;
    const char* currency;
    const char* sell;
    const char* said;                // empty: both save the row
    // postSaid is null for every case except the impossible date. For that case the post rejects
    // the date text before it checks the day, so its message differs from the screen's.
    const char* postSaid = nullptr;  // where post's reading of the field refuses first
  };
  // The empty currency and the currency of blanks share this message, so blanks count as no code.
  const char* code = "Döviz kodu bir ile üç karakter arasında olmalı.";
  const Case cases[] = {
      {"no currency", "05.01.2026", "2026-01-05", "", "35,2", code},
      {"blanks for a currency", "05.01.2026", "2026-01-05", "  ", "35,2", code},
      {"a rate below zero", "05.01.2026", "2026-01-05", "USD", "-0,5", "Kur eksi olamaz."},
      {"no such day", "31.02.2026", "2026-02-31", "USD", "35,2",
       "Kur tarihi geçerli bir tarih değil.",
       "\"Tarih\" alanı YYYY-AA-GG biçiminde bir tarih (saatsiz) olmalı."},
      {"a two-letter code", "05.01.2026", "2026-01-05", "ZZ", "35,2", ""},
  };
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TKurGiris* g = shell.program->kurGiris;
  ASSERT_TRUE(g->FormShow());
  // This counts every row in tlvke. Each case compares against its own before count, so cases that
  // refuse add nothing to later cases.
  auto stored = [&] { return shell.connection().scalar("SELECT COUNT(*) FROM tlvke").toInt(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = stored();
    const QString said = QString::fromUtf8(c.said);
    // Clearing the messages first lets the size check below count only this save's messages.
    shell.ui.clear();
    g->DovizCombo->setCurrentText(QString::fromUtf8(c.currency));
    g->GTarih->setText(c.typedDate);
    g->MSEdit->setText(c.sell);  // as pasted: the edit's own filter is not what guards the table
    g->KayitYapClick();
    // An empty said means the save is accepted. Any message is then a failure, and the last text
    // is printed to show it.
    if (said.isEmpty()) {
      EXPECT_TRUE(shell.ui.messages.empty()) << shell.ui.lastText().toStdString();
    } else {
      // A refused row raises exactly one message, with the caption "H A T A" and the expected
      // text.
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
      EXPECT_EQ(shell.ui.messages[0].text, said);
    }

    // The sell rate becomes a JSON number by swapping the comma for a point. For example "-0,5"
    // becomes -0.5 and "35,2" becomes 35.2.
    const QString json =
        QString(R"({"kind": "rate", "Tarih": "%1", "Doviz": "%2", "MerkezSat": %3})")
            .arg(c.postedDate, QString::fromUtf8(c.currency), QString(c.sell).replace(',', '.'));
    // The post runs against the same database as the screen. Its status is 0 for an accepted row
    // and 1 for a refusal.
    const auto r = test::postJson(shell.db.name(), json);
    EXPECT_EQ(r.status, said.isEmpty() ? 0 : 1) << r.err.toStdString();
    // When the expected text is empty, contains("") is true in Qt, so an accepted row passes
    // whatever the error output says.
    EXPECT_TRUE(r.err.contains(c.postSaid ? QString::fromUtf8(c.postSaid) : said))
        << r.err.toStdString();
    // An accepted case adds one row and not two. The screen and the post write the same date and
    // currency, and a save with the same key replaces the row, as the first test shows.
    EXPECT_EQ(stored(), before + (said.isEmpty() ? 1 : 0));
  }
}

TEST(Rates, TheDatePickerChangesTheDateAndLoads) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  // This seeds a USD row for 5 January 2026. The test then expects its 35.5 to show in MSEdit.
  rates::save(shell.connection(), {QDate(2026, 1, 5), "USD", 1, 35.5, 0, 0, 0, 0});
  TKurGiris* g = shell.program->kurGiris;
  g->FormShow();
  // When GTarihClick runs the TBrDateForm dialog, this hook sets 5 January 2026 and accepts, so
  // the click receives that date.
  shell.ui.onExec("TBrDateForm", [](QDialog* d) {
    static_cast<TBrDateForm*>(d)->setDate(QDate(2026, 1, 5));
    d->accept();
  });
  g->GTarihClick();
  // The picked date shows as dd.MM.yyyy, and the row seeded for that date is loaded straight away.
  EXPECT_EQ(g->GTarih->text(), "05.01.2026");
  EXPECT_DOUBLE_EQ(g->MSEdit->value(), 35.5);
}

TEST(Rates, TheRateWindowListsDatesAndShowsTheLatest) {
  test::Shell shell;
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TKurAna* k = shell.program->kurAna;
  ASSERT_TRUE(k->FormShow());
  // On an empty table the list has no dates, Edit1 shows today and the grid is empty.
  EXPECT_EQ(k->TarBox->count(), 0);
  EXPECT_EQ(k->Edit1->text(), fmt::shortDate(QDate::currentDate()));
  EXPECT_EQ(k->DovizTablosu->model()->rowCount(), 0);

  rates::save(shell.connection(), {QDate(2026, 1, 6), "USD", 35.1, 35.25, 0, 0, 0, 0});
  rates::save(shell.connection(), {QDate(2026, 1, 5), "USD", 35, 35.2, 0, 0, 0, 0});
  rates::save(shell.connection(), {QDate(2026, 1, 5), "EUR", 38, 38.5, 0, 0, 0, 1234.5});
  // FormShow runs again to reload the three rows saved after the first show.
  k->FormShow();
  // Two rows fall on 5 January, so the list holds two distinct dates, with the earlier date first.
  ASSERT_EQ(k->TarBox->count(), 2);
  EXPECT_EQ(k->TarBox->item(0)->text(), "05.01.2026");
  EXPECT_EQ(k->Edit1->text(), "06.01.2026");
  // The list stands on the day the grid shows, and moving in it moves the grid.
  ASSERT_NE(k->TarBox->currentItem(), nullptr);
  EXPECT_EQ(k->TarBox->currentItem()->text(), "06.01.2026");
  // The grid shows the latest date, on which only USD was saved.
  EXPECT_EQ(k->DovizTablosu->model()->rowCount(), 1);
  // Selecting a row in the list moves the grid without a double click. The grid then shows both
  // currencies of 5 January.
  k->TarBox->setCurrentRow(0);
  EXPECT_EQ(k->Edit1->text(), "05.01.2026");
  EXPECT_EQ(k->DovizTablosu->model()->rowCount(), 2);
  k->TarBoxDblClick();
  EXPECT_EQ(k->Edit1->text(), "05.01.2026");
  EXPECT_EQ(k->TarBox->currentRow(), 0);
  auto* m = k->DovizTablosu->model();
  ASSERT_EQ(m->rowCount(), 2);
  QStringList eur;
  // Row order in the grid is not asserted, so the EUR row is found by its first column.
  for (int r = 0; r < 2; ++r) {
    if (m->index(r, 0).data().toString() == "EUR") {
      for (int c = 0; c < 7; ++c) eur << m->index(r, c).data().toString();
    }
  }
  // Amounts show four decimals with a decimal comma and dot grouping, so 1234.5 shows as
  // "1.234,5000".
  EXPECT_EQ(eur,
            (QStringList{"EUR", "38,0000", "38,5000", "0,0000", "0,0000", "0,0000", "1.234,5000"}));
}

TEST(Rates, RightsOfTheRatePosition) {
  struct Case {
    const char* rights;
    int closed;
    bool windowOpens;
    bool entryAllowed;
    bool deleteWarned;
  };
  const Case cases[] = {
      {"3333333303000000", 0, false, false, true},
      {"33333333", 0, false, false, true},  // no ninth position: as no rate right
      {"3333333313000000", 0, true, false, true},
      {"3333333323000000", 0, true, true, true},
      {"3333333323000000", 1, true, false, true},
      {"3333333333000000", 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rights);
    test::Shell shell;
    ASSERT_TRUE(shell.loginAs(c.rights));
    // The closed-period flag is set after login and before FormShow, so every action below sees
    // it.
    shell.dm->periodClosed = c.closed;
    TKurAna* k = shell.program->kurAna;
    // FormShow returns false with a ninth character of 0 or with no ninth character. Then the
    // window stays shut and no other action is tried.
    EXPECT_EQ(k->FormShow(), c.windowOpens);
    if (!c.windowOpens) continue;
    k->GirisButtonClick();
    // Entry opens only with 2 or 3 in the ninth position and an open period. Otherwise the refusal
    // text is shown instead.
    EXPECT_EQ(shell.ui.opened.contains("TKurGiris"), c.entryAllowed);
    EXPECT_EQ(shell.ui.texts().contains("Bu işlem için yetkiniz yok !"), !c.entryAllowed);
    shell.ui.clear();
    k->ButSilClick();
    // Delete raises a "U Y A R I" message for every case except the rights with 3 in the ninth
    // position.
    EXPECT_EQ(!shell.ui.messages.empty(), c.deleteWarned);
    if (!shell.ui.messages.empty()) {
      EXPECT_EQ(shell.ui.messages.back().caption, "U Y A R I");
    }
  }
}
