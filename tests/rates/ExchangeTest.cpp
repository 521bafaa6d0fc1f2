// The exchange and due-date analyses of an account: revaluation at the value date's rates, the
// thresholds, the opening and closing rows, the interest and accruals, the leave-out boxes, the
// panel's way in, and the report file and CSV through tolvek-cli.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "accounts/screens/TFormMhr.h"
#include "data/Format.h"
#include "rates/ExchangeReport.h"
#include "rates/screens/TKurFPrm.h"
#include "rates/screens/TVadePrm.h"
#include "reports/screens/TReportForm.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

// Checks the exchange analysis and the due-date analysis of an account, each computed from
// postings in a fresh shell. Firm sets up a company opened on kFirst with a YTL and a EUR account,
// turns Row values into postings, and runs either report with the account, window and interest
// rate written into the shell's report parameters. shown and labels turn the output into the
// grid's text and its summary labels for comparison. Later tests reach the same reports through
// the account panel's buttons, with dialog hooks answering the parameter screens, and through
// tolvek-cli's report command with its CSV and HTML output.
const QDate kFirst(2026, 1, 1);

// One posting to add. Amounts are in the row's currency; rate is its rate at booking and
// accountRate the rate of the account's currency, as the cross-rate case below uses them.
struct Row {
  const char* account;
  const char* type;
  qint64 number;
  double debit;
  double credit;
  QDate date;
  QDate valueDate;  // the date when invalid
  const char* currency = "YTL";
  double accountRate = 1;
  double rate = 1;
};

// A fresh shell with a company opened on kFirst, a YTL account 120.001 and a EUR account 320.001,
// logged in so the panel and dialogs can be used.
struct Firm {
  Firm() {
    test::addCompany(c(), "Yıldız Parke", kFirst);
    test::addAccount(c(), "120.001", "Akdeniz Yapı", "YTL", "MUS");
    test::addAccount(c(), "320.001", "Hanse Parkett", "EUR", "SAT");
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
  }
  Connection& c() { return shell.connection(); }
  // Copies the row's currency and both rates onto the posting built by the helper before storing
  // it.
  void add(const Row& r) {
    test::Posting p =
        test::posting(r.account, r.date, r.type, r.number, r.debit, r.credit, r.valueDate);
    p.currency = r.currency;
    p.accountRate = r.accountRate;
    p.rate = r.rate;
    test::addPosting(c(), p);
  }
  // Writes the account, window and interest rate into the shell's shared report parameters, then
  // computes the due-date report when due is true and the exchange report otherwise. A rate of 0
  // leaves interest out.
  ReportOutput run(bool due, const QString& account, const QDate& last, double rate = 0,
                   const QDate& first = kFirst) {
    ReportParams& p = shell.dm->report;
    p.account = account;
    p.firstDate = first;
    p.lastDate = last;
    p.rate = rate;
    return (due ? exchangeDueDifferenceReport() : exchangeDifferenceReport()).compute(*shell.dm);
  }
  // The account panel open on `code`.
  TFormMhr* panelOn(const QString& code) {
    TFormMhr* panel = shell.program->formMhr;
    panel->openModeless();
    // Selects each row whose code matches; the last match wins.
    for (int i = 0; i < static_cast<int>(panel->accounts().size()); ++i) {
      if (panel->accounts()[i].account.HESAPKOD == code) panel->selectAccount(i);
    }
    return panel;
  }
  // Owns the database and the UI hooks; c() and each run go through it.
  test::Shell shell;
};

// Each row as the grid shows it, "|" between the cells.
QStringList shown(const ReportTable& t) {
  QStringList rows;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    // displayText gives each cell as formatted for the grid, Turkish separators included.
    for (int i = 0; i < static_cast<int>(t.columns().size()); ++i) cells << t.displayText(r, i);
    rows << cells.join('|');
  }
  return rows;
}

// A label the output lacks reads as an empty string, the same as an empty label.
QString label(const ReportOutput& out, const char* name) {
  const auto it = out.labels.find(QLatin1String(name));
  return it == out.labels.end() ? QString() : it->second;
}

QStringList labels(const ReportOutput& out, std::initializer_list<const char*> names) {
  QStringList l;
  for (const char* n : names) l << label(out, n);
  return l;
}

}  // namespace

TEST(Exchange, ForeignRowsValuedLaterAreRevaluedAtTheValueDatesRates) {
  Firm f;
  const QDate booked(2026, 3, 1);
  const QDate valued(2026, 3, 11);
  // Rates exist only for the value date; the booking rate comes with each row.
  test::addRate(f.c(), valued, "USD", 32);
  test::addRate(f.c(), valued, "EUR", 35);
  struct Case {
    const char* what;
    Row row;
    double revalued;
  };
  // Amounts are credit minus debit. Around zero, a debit of 0.005 and a credit of 0.001 come out
  // as 0, while a credit of 0.002 and a debit of 0.01 are revalued, e.g. 0.002 × 32 / 30. On the
  // euro account, the row's cross rate 34 / 30 is set against the value date's 35 / 32.
  const Case cases[] = {
      {"3000 booked at 30, valued at 32",
       {"120.001", "M", 1, 0, 3000, booked, valued, "USD", 1, 30},
       3200},
      {"-0.005 is below the threshold",
       {"120.001", "M", 2, 0.005, 0, booked, valued, "USD", 1, 30},
       0},
      {"0.001 exactly is not above it",
       {"120.001", "M", 3, 0, 0.001, booked, valued, "USD", 1, 30},
       0},
      {"0.002 is revalued",
       {"120.001", "M", 4, 0, 0.002, booked, valued, "USD", 1, 30},
       0.002 * 32 / 30},
      {"-0.01 is revalued",
       {"120.001", "M", 5, 0.01, 0, booked, valued, "USD", 1, 30},
       -0.01 * 32 / 30},
      {"valued on its own date: never revalued",
       {"120.001", "M", 6, 0, 700, valued, valued, "USD", 1, 30},
       700},
      {"the account's own currency: never revalued",
       {"120.001", "M", 7, 0, 800, booked, valued, "YTL", 1, 1},
       800},
      {"a dollar row on a euro account: the cross rate of both",
       {"320.001", "M", 8, 0, 500, booked, valued, "USD", 34, 30},
       500 * (34.0 / 30) / (35.0 / 32)},
  };
  // Every row is stored before any run, so each run sees all rows of its account.
  for (const Case& c : cases) f.add(c.row);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportOutput out = f.run(false, c.row.account, QDate(2026, 3, 31));
    const ReportTable& t = out.table;
    int found = -1;
    for (int r = 0; r < t.rowCount(); ++r) {
      // Rows are found by document number; the last match is kept.
      if (qRound64(t.number(r, "EVRAK")) == c.row.number) found = r;
    }
    ASSERT_GE(found, 0);
    EXPECT_NEAR(t.number(found, "ISLEMY"), c.revalued, 1e-9);
    // A rate exists for every value date used, so no rate notice is given.
    EXPECT_TRUE(out.notices.isEmpty());
  }
  const ReportOutput worked = f.run(false, "120.001", QDate(2026, 3, 31));
  // Kur and Gncl Kur are shown as 1 / rate: 1 / 30 = 0,0333 and 1 / 32 = 0,03125, shown as 0,0313.
  EXPECT_EQ(shown(worked.table).front(),
            "1|M|01.03.2026|11.03.2026|USD|0,0333|0,0313|3.000,00|3.200,00");
  // The booked sum on 120.001 is 3000 − 0.005 + 0.001 + 0.002 − 0.01 + 700 + 800 = 4499.988.
  // Revalued, it is 3200 + 0 + 0 + 0.0021 − 0.0107 + 700 + 800 = 4699.991. The difference rounds
  // to 200,00, and Label5 shows the account's seven rows.
  EXPECT_EQ(labels(worked, {"LabBak1", "LabBak2", "LabFark", "Label5"}),
            QStringList({"4.499,99", "4.699,99", "200,00", "7"}));
}

TEST(Exchange, InterestOnTheBalanceBeforeEachRowAndTheClosingRow) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    double rate;
    QStringList shown;
    QStringList vade;  // LabVade1 to 3
  };
  const QDate jan10(2026, 1, 10);
  const QDate feb9(2026, 2, 9);
  // 10 January to 24 March is 73 days: 1000 × 10 % × 73 / 365 = 20. In the accrual case, 30 days
  // give 8.22, then 43 days on 1018.22 give 11.99, so interest runs on the balance with interest.
  // The total of 20.21, less the accrual of 10, is LabVade3's 10.21.
  const Case cases[] = {
      {"1000 for 73 days at 10 percent earns 20",
       {{"120.001", "M", 1, 0, 1000, jan10, {}}},
       10,
       {"1|M|10.01.2026|10.01.2026|YTL|1,0000|1,0000|1.000,00|1.000,00|1.000,00|1.000,00",
        "|X|24.03.2026|24.03.2026||||||1.000,00|1.020,00"},
       {"20,00", "0,00", "20,00"}},
      {"the accrual counts, and the closing row's interest is not the whole window's",
       {{"120.001", "M", 1, 0, 1000, jan10, {}}, {"120.001", "L", 2, 0, 10, feb9, {}}},
       10,
       {"1|M|10.01.2026|10.01.2026|YTL|1,0000|1,0000|1.000,00|1.000,00|1.000,00|1.000,00",
        "2|L|09.02.2026|09.02.2026|YTL|1,0000|1,0000|10,00|10,00|1.010,00|1.018,22",
        "|X|24.03.2026|24.03.2026||||||1.018,22|1.030,21"},
       {"20,21", "10,00", "10,21"}},
      {"two rows on one value date: the second adds no interest",
       {{"120.001", "M", 1, 0, 1000, jan10, {}},
        {"120.001", "M", 2, 0, 1000, QDate(2026, 3, 24), {}},
        {"120.001", "N", 3, 500, 0, QDate(2026, 3, 24), {}}},
       10,
       {"1|M|10.01.2026|10.01.2026|YTL|1,0000|1,0000|1.000,00|1.000,00|1.000,00|1.000,00",
        "2|M|24.03.2026|24.03.2026|YTL|1,0000|1,0000|1.000,00|1.000,00|2.000,00|2.020,00",
        "3|N|24.03.2026|24.03.2026|YTL|1,0000|1,0000|-500,00|-500,00|1.500,00|1.520,00"},
       {"20,00", "0,00", "20,00"}},
      {"rate 0.01 or less: no interest, balances with interest stay empty",
       {{"120.001", "M", 1, 0, 1000, jan10, {}}},
       0.01,
       {"1|M|10.01.2026|10.01.2026|YTL|1,0000|1,0000|1.000,00|1.000,00|1.000,00|"},
       {"", "", ""}},
      {"no rows: no closing row, nothing earned", {}, 10, {}, {"0,00", "0,00", "0,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Firm f;
    for (const Row& r : c.rows) f.add(r);
    // The due analysis to 24 March, the date the closing X row takes.
    const ReportOutput out = f.run(true, "120.001", QDate(2026, 3, 24), c.rate);
    // Compared as one joined std::string, so a failure prints both grids whole.
    EXPECT_EQ(shown(out.table).join('\n').toStdString(), c.shown.join('\n').toStdString());
    EXPECT_EQ(labels(out, {"LabVade1", "LabVade2", "LabVade3"}).join('/').toStdString(),
              c.vade.join('/').toStdString());
  }
}

TEST(Exchange, RowsBeforeTheWindowMakeTheOpeningRowOfTheDueDateAnalysisOnly) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    bool due;
    QStringList shown;
  };
  const QDate dec(2025, 12, 1);
  const QDate inside(2026, 1, 5);
  // Rows before 1 January sum to 300 − 200 = 100 and become row 0, typed 0, on the window's first
  // day; the last column stays empty as no interest rate is given. Rows dated 1 February fall
  // after the 31 January end.
  const Case cases[] = {
      {"earlier rows sum into row 0, first before a row of the first day",
       {{"120.001", "M", 1, 0, 300, dec, {}},
        {"120.001", "N", 2, 200, 0, dec, {}},
        {"120.001", "D", 3, 0, 50, kFirst, {}}},
       true,
       {"0|0|01.01.2026|01.01.2026|YTL|1,0000|1,0000|100,00|100,00|100,00|",
        "3|D|01.01.2026|01.01.2026|YTL|1,0000|1,0000|50,00|50,00|150,00|"}},
      {"earlier rows summing to 0 make no opening row",
       {{"120.001", "M", 1, 0, 300, dec, {}}, {"120.001", "N", 2, 300, 0, dec, {}}},
       true,
       {}},
      {"a row dated before the window and valued inside it is listed on its value date",
       {{"120.001", "M", 1, 0, 300, dec, inside}},
       true,
       {"1|M|01.12.2025|05.01.2026|YTL|1,0000|1,0000|300,00|300,00|300,00|"}},
      {"a value date before the row's date counts from the row's date",
       {{"120.001", "M", 1, 0, 300, inside, dec}},
       true,
       {"1|M|05.01.2026|05.01.2026|YTL|1,0000|1,0000|300,00|300,00|300,00|"}},
      {"the exchange analysis has no opening row",
       {{"120.001", "M", 1, 0, 300, dec, {}}, {"120.001", "N", 2, 0, 40, inside, {}}},
       false,
       {"2|N|05.01.2026|05.01.2026|YTL|1,0000|1,0000|40,00|40,00"}},
      {"rows after the window are left out, order is value date then type",
       {{"120.001", "N", 1, 0, 1, inside, {}},
        {"120.001", "M", 2, 0, 2, inside, {}},
        {"120.001", "M", 3, 0, 3, QDate(2026, 2, 1), {}}},
       false,
       {"2|M|05.01.2026|05.01.2026|YTL|1,0000|1,0000|2,00|2,00",
        "1|N|05.01.2026|05.01.2026|YTL|1,0000|1,0000|1,00|1,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Firm f;
    for (const Row& r : c.rows) f.add(r);
    // Both analyses run to 31 January.
    EXPECT_EQ(shown(f.run(c.due, "120.001", QDate(2026, 1, 31)).table), c.shown);
  }
}

TEST(Exchange, MissingRatesKeepTheRowsAndAreSaidOnceWithTheFirstDate) {
  Firm f;
  f.add({"120.001", "M", 1, 0, 100, QDate(2026, 3, 1), QDate(2026, 3, 11), "USD", 1, 30});
  f.add({"120.001", "M", 2, 0, 200, QDate(2026, 3, 1), QDate(2026, 3, 5), "USD", 1, 30});
  f.add({"120.001", "M", 3, 0, 300, QDate(2026, 3, 1), QDate(2026, 3, 20), "USD", 1, 30});
  // Only 20 March has a USD rate, so the rows valued on 5 and 11 March lack one.
  test::addRate(f.c(), QDate(2026, 3, 20), "USD", 32);
  // Names the earliest date without a rate, 5 March, once, though 11 March lacks one too.
  const QString said =
      "05.03.2026  Tarihli Kur sorunu mevcuttur. Gerekli kontrolleri yaptıktan sonra tekrar rapor "
      "alın.";
  const ReportOutput out = f.run(true, "120.001", QDate(2026, 3, 31));
  EXPECT_EQ(out.notices, QStringList{said});
  // Rows without a rate keep their amount: 100 + 200 + 300 × 32 / 30 = 620.
  EXPECT_EQ(labels(out, {"LabBak1", "LabBak2"}), QStringList({"600,00", "620,00"}));

  // On screen the one message follows the rows; tolvek-cli says it on stderr and succeeds.
  f.shell.ui.onExec("TVadePrm", [](QDialog* d) {
    // Answers the parameter screen: last date 31 March, then its OK button.
    auto* prm = static_cast<TVadePrm*>(d);
    prm->Tarih2->setDate(QDate(2026, 3, 31));
    prm->BitBtn1Click();
  });
  TFormMhr* panel = f.panelOn("120.001");
  // Drops what the UI recorded so far, so only this run's messages are counted.
  f.shell.ui.clear();
  panel->But_VadeClick();
  // Exactly one message, under the error caption.
  ASSERT_EQ(f.shell.ui.messages.size(), 1u);
  EXPECT_EQ(f.shell.ui.messages[0].caption, "H A T A");
  EXPECT_EQ(f.shell.ui.messages[0].text, said);

  const auto r =
      test::runCliOn({"--database", f.shell.db.name(), "report", "exchange-due-difference",
                      "--account", "120.001", "--date1", "2026-01-01", "--date2", "2026-03-31"});
  EXPECT_EQ(r.status, 0);
  // The notice goes to stderr with a newline, while the exit status stays 0.
  EXPECT_EQ(r.err, said + "\n");
  EXPECT_EQ(r.out.count('\n'), 4);  // the caption line and three rows
}

TEST(Exchange, TheLeaveOutBoxesOfTheExchangeAnalysis) {
  Firm f;
  const QDate d(2026, 1, 5);
  int n = 0;
  // One row of each type, all on 5 January, numbered 1 to 7.
  for (const char* type : {"1", "5", "N", "K", "M", "D", "L"}) {
    f.add({"120.001", type, ++n, 0, 10, d, {}});
  }
  struct Case {
    const char* option;
    const char* box;
    QString types;
  };
  // --no-stock drops both 1 and 5, --no-cash N, --no-cheque K, --no-offset M and --no-opening D; L
  // stays in every case. The types read in sorted order because rows of one value date are ordered
  // by type.
  const Case cases[] = {
      {"", "", "15DKLMN"},
      {"--no-stock", "StokFil", "DKLMN"},
      {"--no-cash", "NakFil", "15DKLM"},
      {"--no-cheque", "CekFil", "15DLMN"},
      {"--no-offset", "MahFil", "15DKLN"},
      {"--no-opening", "DevFil", "15KLMN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    QStringList args = {"--database", f.shell.db.name(), "report",  "exchange-difference",
                        "--account",  "120.001",         "--date2", "2026-01-31"};
    if (*c.option) args << c.option;
    const auto r = test::runCliOn(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QString types;
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.front(), "Evrak No,Tip,Tarih,Valör,Dvz,Kur,Gncl Kur,İşlem -+,Kur Güncel");
    // The type is the second CSV field of each row after the header.
    for (const QString& line : lines.mid(1)) types += line.section(',', 1, 1);
    EXPECT_EQ(types, c.types);

    // The same box on the parameter screen; the boxes keep their state between uses.
    f.shell.ui.onExec("TKurFPrm", [&](QDialog* dlg) {
      // Checks only the case's box and clears the others, since the boxes keep their state from
      // the previous case.
      auto* prm = static_cast<TKurFPrm*>(dlg);
      for (QCheckBox* b : {prm->StokFil, prm->NakFil, prm->CekFil, prm->MahFil, prm->DevFil}) {
        b->setChecked(b->objectName() == c.box);
      }
      prm->Tarih2->setDate(QDate(2026, 1, 31));
      prm->BitBtn1Click();
    });
    QString onScreen;
    // Collects the T column of the report window that the confirmed dialog opens.
    f.shell.ui.onExec("TKurFCar", [&](QDialog* dlg) {
      const ReportTable& t = static_cast<TReportForm*>(dlg)->output().table;
      for (int i = 0; i < t.rowCount(); ++i) onScreen += t.text(i, "T");
    });
    // The panel's exchange button runs both hooks in turn.
    f.panelOn("120.001")->But_KurFClick();
    EXPECT_EQ(onScreen, c.types);
  }
}

TEST(Exchange, TheParameterScreensStartAfreshAndTheReportNamesTheAccount) {
  Firm f;
  // One row on the euro account, so the screen shows its name and currency.
  f.add({"320.001", "M", 1, 0, 10, QDate(2026, 1, 5), {}, "EUR", 35, 35});
  TFormMhr* panel = f.panelOn("320.001");
  // Two showings with a handler each, answered in turn: the first changes values and leaves
  // without OK, the second changes them and confirms.
  for (int shows = 1; shows <= 2; ++shows) {
    f.shell.ui.onExec("TVadePrm", [shows](QDialog* d) {
      auto* prm = static_cast<TVadePrm*>(d);
      EXPECT_EQ(prm->Hesap1->text(), "320.001");
      EXPECT_EQ(prm->LAdi->text(), "Hanse Parkett");
      EXPECT_EQ(prm->LDvz->text(), "EUR");
      // The first date is read-only on screen yet set from code below; the report then runs from 2
      // January.
      EXPECT_TRUE(prm->Tarih1->isReadOnly());
      EXPECT_EQ(prm->Tarih1->date(), kFirst);
      EXPECT_EQ(prm->Tarih2->date(), QDate::currentDate());
      EXPECT_DOUBLE_EQ(prm->Faiz->value(), 0.0);
      // Set for this use only: the next showing starts from the defaults again.
      prm->Faiz->setValue(12.5);
      prm->Tarih1->setDate(QDate(2026, 1, 2));
      if (shows == 2) prm->BitBtn1Click();
    });
  }
  QStringList report;
  f.shell.ui.onExec("TVadeCar", [&](QDialog* d) {
    auto* car = static_cast<TReportForm*>(d);
    // The report window's summary labels, then its title line.
    for (const char* n : {"LAdi", "Label6", "Label2", "LabFaiz", "Label8", "Label10"}) {
      report << car->summaryLabel(n)->text();
    }
    report << car->Label1->text();
  });
  panel->But_VadeClick();  // cancelled: no report
  EXPECT_TRUE(report.isEmpty());
  // The second showing again starts from the defaults, then runs with 12.5 % from 2 January.
  panel->But_VadeClick();
  // The account line is the currency, two spaces, the code and the name.
  EXPECT_EQ(report, QStringList({"EUR  320.001 Hanse Parkett", "KUR FARKI ANALİZ", "Mevcut Bakiye ",
                                 "12,50", "Vade Farkı ", "Tahakkuklar",
                                 "02.01.2026 - " + fmt::shortDate(QDate::currentDate()) +
                                     " Tarihleri arası  Kur - Vade Farkı Hesaplama"}));
}

TEST(Exchange, TheReportFileAndTheCliRefusals) {
  Firm f;
  // Row 7 is revalued from 3000 to 3200 at the 32 of 11 March; row 9 lies before the window.
  f.add({"120.001", "M", 7, 0, 3000, QDate(2026, 3, 1), QDate(2026, 3, 11), "USD", 1, 30});
  f.add({"120.001", "L", 8, 0, 10, QDate(2026, 3, 20), {}});
  f.add({"120.001", "N", 9, 500, 0, QDate(2025, 12, 20), {}});
  test::addRate(f.c(), QDate(2026, 3, 11), "USD", 32);
  // Markup characters in the account name exercise the HTML escaping.
  f.c().exec("UPDATE tlvkh SET TANIM = 'Akdeniz <Yapı> & Oğlu' WHERE HESAPKOD = '120.001'");
  QTemporaryDir dir;
  const QString path = dir.filePath("kur_vade_fark.xls");
  const auto r =
      test::runCliOn({"--database", f.shell.db.name(), "report", "exchange-due-difference",
                      "--account", "120.001", "--date1", "2026-01-01", "--date2", "2026-03-31",
                      "--rate", "10", "--format", "html", "--output", path});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The due-date file must match the stored expected file byte for byte.
  QFile expected(QStringLiteral(TOLVEK_TESTS_DIR "/rates/expected/kur_vade_fark.xls"));
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), expected.readAll());

  // The exchange analysis's file: one summary row, nine columns, no opening row.
  const QString exchangePath = dir.filePath("KurFarkRapor.xls");
  ASSERT_EQ(test::runCliOn({"--database", f.shell.db.name(), "report", "exchange-difference",
                            "--account", "120.001", "--date1", "2026-01-01", "--date2",
                            "2026-03-31", "--format", "html", "--output", exchangePath})
                .status,
            0);
  QFile exchangeFile(exchangePath);
  ASSERT_TRUE(exchangeFile.open(QIODevice::ReadOnly));
  // The file is decoded as ISO-8859-9 so its Turkish letters compare as text.
  const QString exchangeHtml = QStringDecoder("ISO-8859-9").decode(exchangeFile.readAll());
  // The current balance of 3.010,00 is 3000 + 10, with the December row left out; revalued it is
  // 3200 + 10 = 3.210,00, a difference of 200,00.
  EXPECT_TRUE(exchangeHtml.contains(
      "<title>Kur Fark Analizi</title><body><h4>YTL  120.001 Akdeniz &lt;Yapı&gt; &amp; "
      "Oğlu</h4><h4>KUR FARKI ANALiZi</h4><h4>01.01.2026 - 31.03.2026 Tarihleri arası  Kur - "
      "Vade Farkı Hesaplama</h4><table border=1><tr><td>KUR ANALİZ</td><td align=right> "
      "</td><td>Mevcut Bakiye </td><td align=right>3.010,00</td><td>Güncel Bakiye </td><td "
      "align=right>3.210,00</td><td>Fark </td><td align=right>200,00</td></tr></table><br><table "
      "border=1><th>Evrak No</th><th>Tip</th><th>Tarih</th><th>Valör</th><th>Dvz</th><th>Kur</"
      "th><th>Gncl Kur</th><th>İşlem -+</th><th>Kur Güncel</th><tr><td align=right>7</td>"))
      << exchangeHtml.toStdString();
  // Three <tr>: the summary row and rows 7 and 8; the header uses <th> cells without a <tr> of its
  // own.
  EXPECT_EQ(exchangeHtml.count("<tr>"), 3);

  struct Case {
    QStringList args;
    int status;
  };
  // Status 1 when the report is refused for an unknown account, 2 for an unusable option such as
  // the pdf format or a rate that is not a number.
  const Case cases[] = {
      {{"exchange-due-difference", "--account", "999.99"}, 1},
      {{"exchange-difference", "--account", "999.99"}, 1},
      {{"exchange-due-difference", "--account", "120.001", "--format", "pdf", "--output",
        dir.filePath("r.pdf")},
       2},
      {{"exchange-difference", "--account", "120.001", "--rate", "on"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    EXPECT_EQ(
        test::runCliOn(QStringList{"--database", f.shell.db.name(), "report"} + c.args).status,
        c.status);
  }
}
