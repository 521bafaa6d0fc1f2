// The report parameter screens: defaults on every opening, states kept, OK stores, Cancel not.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "reports/screens/TCarParam.h"
#include "reports/screens/THarPrm.h"
#include "reports/screens/TStokFlt.h"
#include "support/CliRunner.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

// Opens the three report parameter dialogs modally. While each dialog runs, an onExec hook checks
// the fields it shows and then clicks OK, cancels or types a bad date. After the dialog closes,
// the test checks the ReportParams left in shell.dm->report. The tests expect every opening to
// reset the code and date edits to their defaults: codes 000 and ZZZ, the first date from
// openingDate and the last date today. The currency and the check boxes keep their states from the
// previous opening. Only OK with readable dates stores anything. Last, usage errors of the report
// command must end with status 2.
TEST(ParameterScreens, AccountParametersDefaultsAndKeptStates) {
  test::Shell shell;
  // The first date default is taken from openingDate, which is why Tarih1 shows 01.01.2026.
  shell.dm->openingDate = QDate(2026, 1, 1);
  TCarParam* p = shell.program->carParam;
  const QString today = QDate::currentDate().toString("dd.MM.yyyy");

  // The hook runs while the dialog is modal, so its checks and clicks happen before openModal
  // returns.
  shell.ui.onExec("TCarParam", [](QDialog* d) {
    auto* c = static_cast<TCarParam*>(d);
    EXPECT_EQ(c->Hesap1->text(), "000");
    EXPECT_EQ(c->Hesap2->text(), "ZZZ");
    EXPECT_EQ(c->Tarih1->text(), "01.01.2026");
    EXPECT_EQ(c->KarTon->text(), "");
    c->Hesap1->setText("120");
    c->Hesap2->setText("320");
    c->Tarih1->setText("01.03.2026");
    c->KarTon->setText("MUS");
    c->Doviz->setCurrentText("USD");
    c->Valor->setChecked(true);
    c->MizFil->setChecked(true);
    c->BitBtn1Click();
  });
  EXPECT_EQ(p->openModal(), QDialog::Accepted);
  const ReportParams& r = shell.dm->report;
  EXPECT_EQ(r.firstCode, "120");
  EXPECT_EQ(r.lastCode, "320");
  EXPECT_EQ(r.firstDate, QDate(2026, 3, 1));
  // Tarih2 was left as shown, so the stored last date is today.
  EXPECT_EQ(r.lastDate, QDate::currentDate());
  EXPECT_EQ(r.karton, "MUS");
  EXPECT_EQ(r.currency, "USD");
  // With the two boxes ticked above, option is "x" and hideZero is true. orderKarton stays false.
  EXPECT_EQ(r.option, "x");
  EXPECT_TRUE(r.hideZero);
  EXPECT_FALSE(r.orderKarton);

  // The next opening resets the edits and keeps the currency and the check boxes; Cancel stores
  // nothing.
  shell.ui.onExec("TCarParam", [&](QDialog* d) {
    auto* c = static_cast<TCarParam*>(d);
    EXPECT_EQ(c->Hesap1->text(), "000");
    EXPECT_EQ(c->Tarih2->text(), today);
    EXPECT_EQ(c->Doviz->currentText(), "USD");
    EXPECT_TRUE(c->Valor->isChecked());
    EXPECT_TRUE(c->MizFil->isChecked());
    c->Hesap1->setText("999");
    c->reject();
  });
  EXPECT_EQ(p->openModal(), QDialog::Rejected);
  // Hesap1 was changed to 999 before cancelling, yet the stored first code is still 120.
  EXPECT_EQ(shell.dm->report.firstCode, "120");

  // An unreadable date stores nothing and keeps the screen open.
  shell.ui.onExec("TCarParam", [&](QDialog* d) {
    auto* c = static_cast<TCarParam*>(d);
    c->Hesap1->setText("500");
    c->Tarih2->setText("32.01.2026");
    // The click with day 32 is refused. reportErrors yields false, and the hook returns without
    // accepting.
    EXPECT_FALSE(reportErrors(shell.ui, [&] { c->BitBtn1Click(); }));
  });
  // The dialog was never accepted, so openModal reports Rejected and the parameters from the first
  // opening stay.
  EXPECT_EQ(p->openModal(), QDialog::Rejected);
  EXPECT_EQ(shell.dm->report.firstCode, "120");
  // Exactly one error is recorded, which was raised by the unreadable date.
  EXPECT_EQ(shell.ui.errors.size(), 1);
}

TEST(ParameterScreens, MovementParametersResetCodesAndDatesAndKeepTheSwitches) {
  test::Shell shell;
  shell.dm->openingDate = QDate(2026, 1, 1);
  THarPrm* p = shell.program->harPrm;
  shell.ui.onExec("THarPrm", [](QDialog* d) {
    auto* h = static_cast<THarPrm*>(d);
    h->Hesap1->setText("120");
    // Tarih2 is typed and Tarih1 is not, so the first date below comes from openingDate.
    h->Tarih2->setText("31.03.2026");
    h->Doviz->setCurrentText("EUR");
    h->StokFil->setChecked(true);
    h->CekFil->setChecked(true);
    h->BitBtn1Click();
  });
  ASSERT_EQ(p->openModal(), QDialog::Accepted);
  const ReportParams& r = shell.dm->report;
  EXPECT_EQ(r.firstCode, "120");
  // Hesap2 was not typed, so the stored last code is its default ZZZ.
  EXPECT_EQ(r.lastCode, "ZZZ");
  EXPECT_EQ(r.firstDate, QDate(2026, 1, 1));
  EXPECT_EQ(r.lastDate, QDate(2026, 3, 31));
  EXPECT_EQ(r.currency, "EUR");
  // leaveOut is read in the order stock, cash, cheque, offset, opening. StokFil and CekFil were
  // ticked, so stock and cheque are true.
  EXPECT_EQ((std::vector<bool>{r.leaveOut.stock, r.leaveOut.cash, r.leaveOut.cheque, r.leaveOut.offset, r.leaveOut.opening}),
            (std::vector<bool>{true, false, true, false, false}));

  // The next showing: codes and dates again from their defaults, currency and switches kept; an
  // unreadable date hands nothing over.
  shell.ui.onExec("THarPrm", [&](QDialog* d) {
    auto* h = static_cast<THarPrm*>(d);
    EXPECT_EQ(h->Hesap1->text(), "000");
    EXPECT_EQ(h->Tarih2->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(h->Doviz->currentText(), "EUR");
    EXPECT_TRUE(h->StokFil->isChecked());
    EXPECT_TRUE(h->CekFil->isChecked());
    h->Hesap1->setText("500");
    // Here the first date is the unreadable one. It is refused like an unreadable last date.
    h->Tarih1->setText("32.01.2026");
    EXPECT_FALSE(reportErrors(shell.ui, [&] { h->BitBtn1Click(); }));
  });
  EXPECT_EQ(p->openModal(), QDialog::Rejected);
  EXPECT_EQ(shell.dm->report.firstCode, "120");
  EXPECT_EQ(shell.ui.errors.size(), 1);
}

TEST(ParameterScreens, StockAndDepotParameters) {
  test::Shell shell;
  shell.dm->openingDate = QDate(2026, 1, 1);
  // option is preset so the test can show that the plain stock screen leaves it untouched.
  shell.dm->report.option = "x";
  shell.ui.onExec("TStokFlt", [](QDialog* d) {
    auto* s = static_cast<TStokFlt*>(d);
    // This screen's first code defaults to "00" and not "000". It has no Edit5.
    EXPECT_EQ(s->Edit1->text(), "00");
    EXPECT_EQ(s->Edit2->text(), "ZZZ");
    EXPECT_EQ(s->Edit3->text(), "01.01.2026");
    EXPECT_EQ(s->Edit5, nullptr);
    s->Edit1->setText("parke");
    // The code is typed in lower case and stored upper-cased as "PARKE".
    s->ButOkClick();
  });
  EXPECT_EQ(shell.program->stokFlt->openModal(), QDialog::Accepted);
  EXPECT_EQ(shell.dm->report.firstCode, "PARKE");
  EXPECT_EQ(shell.dm->report.option, "x");  // not this screen's to write

  // TDpStokFlt is handled as a TStokFlt, but it does have Edit5. That edit starts at "0", and OK
  // writes its text into option.
  shell.ui.onExec("TDpStokFlt", [](QDialog* d) {
    auto* s = static_cast<TStokFlt*>(d);
    EXPECT_EQ(s->Edit5->text(), "0");
    s->Edit5->setText("5");
    s->ButOkClick();
  });
  EXPECT_EQ(shell.program->dpStokFlt->openModal(), QDialog::Accepted);
  EXPECT_EQ(shell.dm->report.option, "5");
}

TEST(ReportCommand, UsageErrors) {
  test::FreshDatabase db;
  struct Case {
    QStringList args;
    const char* said;
  };
  // Three cases: no report name, an unknown report name, and an unknown option after a known
  // command form.
  const QList<Case> cases = {
      {{"report"}, "rapor adı"},
      {{"report", "yok"}, "Bilinmeyen rapor: yok"},
      {{"report", "yok", "--renk", "x"}, "Bilinmeyen seçenek"},
  };
  for (const Case& c : cases) {
    // Each case runs with --database on a fresh database. The expected text only needs to appear
    // somewhere in the error output.
    const auto r = test::runCliOn(QStringList{"--database", db.name()} + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
  }
}
