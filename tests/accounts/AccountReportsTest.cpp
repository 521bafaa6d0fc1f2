// The trial balance and the account movements: their filters, modes and order, their files, the
// command line and the buttons that open them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>

#include "accounts/AccountReports.h"
#include "accounts/screens/TFormMhr.h"
#include "app/screens/TMainForm.h"
#include "reports/screens/TCarParam.h"
#include "reports/screens/THarPrm.h"
#include "reports/screens/TReportForm.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;
using test::posting;

namespace {

// The report window that every query helper uses; postings outside it test the date filters.
const QDate kStart(2026, 1, 1);
const QDate kEnd(2026, 3, 31);

// Balances of exactly 0, 0.004 and 0.01; the karton "M" beside "MUSTRI"; an account without a
// card; the sentinel; an order and a value date after the window; a row after the window.
struct Firm {
  // posting takes code, date, type, document number, debit and credit, plus an optional value
  // date. The cases below show D as opening, M as offset, N as cash, K as cheque, 5 as stock and Z
  // as order. So 320.001 holds debits of 10 + 40 + 25 = 75 against a credit of 500.
  Firm() {
    Connection& c = shell.connection();
    test::addCompany(c, "Yıldız Parke", kStart);
    test::addAccount(c, "120.001", "Akdeniz Yapı", "YTL", "M");
    test::addAccount(c, "120.002", "Bora Ltd", "YTL", "MUSTRI");
    test::addAccount(c, "120.003", "Çınar A.Ş.", "USD", "MUSTRI");
    test::addAccount(c, "320.001", "Hanse & <Parkett>", "EUR", "SAT");
    // Inserted before the opening of the same day: the order comes from the type, not the insert.
    test::addPosting(c, posting("320.001", QDate(2026, 1, 5), "M", 12, 10, 0));
    test::addPosting(c, posting("320.001", QDate(2026, 1, 5), "D", 0, 0, 500));
    test::addPosting(c, posting("120.001", QDate(2026, 1, 10), "M", 1, 100, 0));
    test::addPosting(c, posting("120.001", QDate(2026, 2, 10), "N", 2, 0, 100));
    test::addPosting(c, posting("120.002", QDate(2026, 1, 15), "M", 3, 100.004, 0));
    test::addPosting(c, posting("120.002", QDate(2026, 1, 20), "N", 4, 0, 100));
    test::addPosting(c, posting("120.003", QDate(2026, 2, 1), "M", 5, 0.01, 0));
    test::addPosting(c, posting("320.001", QDate(2026, 3, 1), "Z", 7, 40, 0));
    test::Posting cheque =
        posting("320.001", QDate(2026, 3, 20), "K", 8, 25, 0, QDate(2026, 4, 15));
    cheque.currency = "USD";
    cheque.other = "101.01";
    test::addPosting(c, cheque);
    // 150.001 has postings but no card, so its karton, name and currency come out empty.
    test::addPosting(c, posting("150.001", QDate(2026, 2, 2), "5", 9, 70, 0));
    test::addPosting(c, posting("zzzzz", QDate(2026, 2, 3), "8", 10, 999, 0));
    // Falls after kEnd, so no report in these tests counts it.
    test::addPosting(c, posting("120.001", QDate(2026, 4, 5), "M", 11, 1000, 0));
    // The reports run after this login; a failed login is recorded, but the test goes on.
    EXPECT_TRUE(shell.loginAs("3333333333000000"));
  }
  test::Shell shell;
};

// The rows as their file cells, "|" between.
QStringList rows(const ReportOutput& out) {
  // Columns not written to the file are skipped, so the rows match the exported cells, not the
  // grid.
  QStringList lines;
  const ReportTable& t = out.table;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) {
      if (t.column(c).inFile()) cells << t.fileText(r, c);
    }
    lines << cells.join('|');
  }
  return lines;
}

// Grid text of one named column down all rows, used here for the EVRAK document numbers.
QStringList column(const ReportOutput& out, const QString& name) {
  QStringList values;
  for (int r = 0; r < out.table.rowCount(); ++r) values << out.table.text(r, name);
  return values;
}

// The widest code range, 000 to ZZZ, over the whole window; the cases narrow it.
TrialBalanceQuery window() {
  TrialBalanceQuery q;
  q.first = "000";
  q.last = "ZZZ";
  q.start = kStart;
  q.end = kEnd;
  return q;
}

MovementsQuery movementWindow(const QString& first = "000", const QString& last = "ZZZ",
                              const QDate& start = kStart) {
  MovementsQuery q;
  q.first = first;
  q.last = last;
  q.start = start;
  q.end = kEnd;
  return q;
}

// A missing file reads as an empty array, so the comparison fails instead of the test stopping.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reference files live under TOLVEK_TESTS_DIR in accounts/expected.
QByteArray expected(const char* name) {
  return fileBytes(QStringLiteral(TOLVEK_TESTS_DIR "/accounts/expected/") + name);
}

// The cells are karton, code, name, currency, debit, credit, debit balance and credit balance,
// with comma decimals. 120.002 shows 100,00 both ways and a zero balance, because its 0.004 rounds
// away at two decimals.
const QString kTb120001 = "M|120.001|Akdeniz Yapı|YTL|100,00|100,00|0,00|0,00";
const QString kTb120002 = "MUSTRI|120.002|Bora Ltd|YTL|100,00|100,00|0,00|0,00";
const QString kTb120003 = "MUSTRI|120.003|Çınar A.Ş.|USD|0,01|0,00|0,01|0,00";
const QString kTb150001 = "|150.001|||70,00|0,00|70,00|0,00";
// A debit of 75 against a credit of 500 leaves a credit balance of 425.
const QString kTb320001 = "SAT|320.001|Hanse & <Parkett>|EUR|75,00|500,00|0,00|425,00";

}  // namespace

TEST(TrialBalance, ModesAndFilters) {
  Firm firm;
  struct Case {
    const char* name;
    std::function<void(TrialBalanceQuery&)> change;
    bool hideZero;
    QStringList rows;
  };
  // By value date, 320.001 keeps only its first debit of 10. The order of 40 drops out by type,
  // and the cheque's value date lies past kEnd, so 500 − 10 = 490 remains on credit.
  const Case cases[] = {
      {"every account of the window, the sentinel never",
       [](TrialBalanceQuery&) {},
       false,
       {kTb120001, kTb120002, kTb120003, kTb150001, kTb320001}},
      {"zero filter: 0 and 0.004 left out, 0.01 kept",
       [](TrialBalanceQuery&) {},
       true,
       {kTb120003, kTb150001, kTb320001}},
      {"by value date: no order, no value date after the window",
       [](TrialBalanceQuery& q) { q.byValueDate = true; },
       false,
       {kTb120001, kTb120002, kTb120003, kTb150001,
        "SAT|320.001|Hanse & <Parkett>|EUR|10,00|500,00|0,00|490,00"}},
      {"one-character karton filters nothing",
       [](TrialBalanceQuery& q) { q.karton = "M"; },
       false,
       {kTb120001, kTb120002, kTb120003, kTb150001, kTb320001}},
      {"karton MUSTRI",
       [](TrialBalanceQuery& q) { q.karton = "MUSTRI"; },
       false,
       {kTb120002, kTb120003}},
      {"karton MU matches no card", [](TrialBalanceQuery& q) { q.karton = "MU"; }, false, {}},
      {"currency USD", [](TrialBalanceQuery& q) { q.currency = "USD"; }, false, {kTb120003}},
      {"one-character currency filters nothing",
       [](TrialBalanceQuery& q) { q.currency = "U"; },
       false,
       {kTb120001, kTb120002, kTb120003, kTb150001, kTb320001}},
      {"karton order: the account without a card first",
       [](TrialBalanceQuery& q) { q.orderKarton = true; },
       false,
       {kTb150001, kTb120001, kTb120002, kTb120003, kTb320001}},
      {"code range",
       [](TrialBalanceQuery& q) { q.first = "120.002", q.last = "150"; },
       false,
       {kTb120002, kTb120003}},
  };
  // Each case starts from a fresh window. In the code-range case, the string 150.001 sorts after
  // the bound 150, so only 120.002 and 120.003 remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrialBalanceQuery q = window();
    c.change(q);
    EXPECT_EQ(rows(trialBalanceOutput(firm.shell.connection(), q, c.hideZero)), c.rows);
  }
  // A one-character karton and currency filter nothing, yet the heading label still shows both,
  // currency first after Filitre.
  TrialBalanceQuery q = window();
  q.byValueDate = true;
  q.karton = "M";
  q.currency = "U";
  EXPECT_EQ(trialBalanceOutput(firm.shell.connection(), q, false).label1,
            "Valöre Göre : 01.01.2026 - 31.03.2026 Tarihleri arası 000 -ZZZ Arası hesaplar "
            "Filitre :U - M");
}

// Drives the trial balance from the account screen's button. onExec handlers fill the parameter
// dialog, then export and print from the report form while it is open.
TEST(TrialBalance, ThePanelButtonTheFileAndTheListing) {
  Firm firm;
  test::Shell& shell = firm.shell;
  QTemporaryDir dir;
  shell.ui.onExec("TCarParam", [](QDialog* d) {
    auto* p = static_cast<TCarParam*>(d);
    p->Tarih1->setText("01.01.2026");
    p->Tarih2->setText("31.03.2026");
    p->Doviz->setCurrentIndex(0);
    p->Valor->setChecked(false);
    p->MizFil->setChecked(false);
    p->KarMiz->setChecked(false);
    p->BitBtn1Click();
  });
  shell.ui.onExec("TCMizan", [&](QDialog* d) {
    auto* f = static_cast<TReportForm*>(d);
    EXPECT_EQ(f->windowTitle(), "Cari Mizan");
    // Five rows, because the zero filter is off and the sentinel never shows.
    EXPECT_EQ(f->DBGrid1->model()->rowCount(), 5);
    shell.ui.saveNames = {dir.filePath("mizandokum.xls")};
    f->But_ExcelClick();
    shell.ui.previewPdf = dir.filePath("mizan.pdf");
    shell.ui.printChoices = {true};
    f->ButYazClick();
  });
  shell.program->formMhr->openModeless();
  shell.ui.clear();
  shell.program->formMhr->ButMizClick();
  EXPECT_EQ(shell.ui.opened, (QStringList{"TCarParam", "TCMizan"}));
  EXPECT_TRUE(shell.ui.errors.isEmpty()) << shell.ui.errors.join('\n').toStdString();
  EXPECT_EQ(shell.ui.savedDefaultName, "mizandokum.xls");
  // The file shows zero balances with two decimals.
  EXPECT_EQ(fileBytes(dir.filePath("mizandokum.xls")), expected("mizandokum.xls"));

  // The listing leaves zero balances out: "0,00" only where a total is zero.
  const QStringList pages = test::pdfPages(dir.filePath("mizan.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Sayfa : 1"));
  EXPECT_TRUE(pages[0].contains("425,00"));
  EXPECT_EQ(pages[0].count(QRegularExpression("(^|\\s)0,00(\\s|$)")), 2) << pages[0].toStdString();
  // 0,01 appears twice, as the debit and the debit balance of 120.003.
  EXPECT_EQ(pages[0].count(QRegularExpression("(^|\\s)0,01(\\s|$)")), 2) << pages[0].toStdString();
}

TEST(AccountMovements, OrderAndSwitches) {
  Firm firm;
  struct Case {
    const char* name;
    std::function<void(MovementsQuery&)> change;
    QStringList numbers;
  };
  const Case cases[] = {
      {"all: no card first, EUR before USD, by date then type, orders kept",
       [](MovementsQuery&) {},
       {"9", "0", "12", "7", "8", "5", "1", "2", "3", "4"}},
      {"no stock documents",
       [](MovementsQuery& q) { q.leaveOut.stock = true; },
       {"0", "12", "7", "8", "5", "1", "2", "3", "4"}},
      {"no cash",
       [](MovementsQuery& q) { q.leaveOut.cash = true; },
       {"9", "0", "12", "7", "8", "5", "1", "3"}},
      {"no cheques",
       [](MovementsQuery& q) { q.leaveOut.cheque = true; },
       {"9", "0", "12", "7", "5", "1", "2", "3", "4"}},
      {"no offsets",
       [](MovementsQuery& q) { q.leaveOut.offset = true; },
       {"9", "0", "7", "8", "2", "4"}},
      {"no openings",
       [](MovementsQuery& q) { q.leaveOut.opening = true; },
       {"9", "12", "7", "8", "5", "1", "2", "3", "4"}},
      {"all five: the order stays",
       [](MovementsQuery& q) {
         q.leaveOut.stock = q.leaveOut.cash = q.leaveOut.cheque = q.leaveOut.offset =
             q.leaveOut.opening = true;
       },
       {"7"}},
      {"the account currency EUR",
       [](MovementsQuery& q) { q.currency = "EUR"; },
       {"0", "12", "7", "8"}},
      {"code range",
       [](MovementsQuery& q) { q.first = "120.002", q.last = "150"; },
       {"5", "3", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovementsQuery q = movementWindow();
    c.change(q);
    EXPECT_EQ(column(movementsOutput(firm.shell.connection(), q), "EVRAK"), c.numbers);
  }
  // DVZ is the account's currency, TIP the transaction's; the name and counter account only in
  // the file.
  MovementsQuery orders = movementWindow("320", "320.999");
  orders.leaveOut.cheque = orders.leaveOut.offset = orders.leaveOut.opening = true;
  const ReportOutput out = movementsOutput(firm.shell.connection(), orders);
  EXPECT_EQ(rows(out), QStringList{"EUR|320.001|01.03.2026|Z|01.03.2026|7|YTL|40,00|0,00||Hanse & "
                                   "<Parkett>|"});
  EXPECT_EQ(out.label1, "01.01.2026 - 31.03.2026 Tarihleri arası 320 - 320.999 Hesap hareketleri");
  // Starting the window on the cheque's own day drops the earlier 320.001 rows. The cheque shows
  // USD as its own currency on the EUR account, a value date after kEnd and counter account
  // 101.01.
  const ReportOutput cheque = movementsOutput(firm.shell.connection(),
                                              movementWindow("320", "320.999", QDate(2026, 3, 20)));
  EXPECT_EQ(rows(cheque), QStringList{"EUR|320.001|20.03.2026|K|15.04.2026|8|USD|25,00|0,00||"
                                      "Hanse & <Parkett>|101.01"});
  // The file row above has twelve cells, while the grid shows ten columns.
  int inGrid = 0;
  for (const ReportColumn& c : out.table.columns()) inGrid += c.inGrid() ? 1 : 0;
  EXPECT_EQ(inGrid, 10);
}

// Runs from the main window command. The parameter dialog opens on the full code range, and the
// stock filter with currency YTL leaves only documents 1 to 4 of 120.001 and 120.002.
TEST(AccountMovements, TheMainWindowButtonAndItsScreen) {
  Firm firm;
  test::Shell& shell = firm.shell;
  QTemporaryDir dir;
  shell.ui.onExec("THarPrm", [](QDialog* d) {
    auto* p = static_cast<THarPrm*>(d);
    EXPECT_EQ(p->Hesap1->text(), "000");
    EXPECT_EQ(p->Hesap2->text(), "ZZZ");
    EXPECT_EQ(p->Tarih1->text(), "01.01.2026");
    p->Tarih2->setText("31.03.2026");
    p->StokFil->setChecked(true);
    p->Doviz->setCurrentText("YTL");
    p->BitBtn1Click();
  });
  shell.ui.onExec("TCarHar", [&](QDialog* d) {
    auto* f = static_cast<TReportForm*>(d);
    EXPECT_EQ(f->windowTitle(), "Cari Hareketler");
    // This report form hides printing and the edit field, leaving only export.
    EXPECT_FALSE(f->ButYaz->isVisibleTo(f));
    EXPECT_FALSE(f->Edit1->isVisibleTo(f));
    EXPECT_TRUE(f->But_Excel->isVisibleTo(f));
    EXPECT_EQ(f->findChild<QPushButton*>("ButExcel"), f->But_Excel);
    EXPECT_EQ(column(f->output(), "EVRAK"), (QStringList{"1", "2", "3", "4"}));
    shell.ui.saveNames = {dir.filePath("h.xls")};
    f->But_ExcelClick();
  });
  shell.program->mainForm->runCommand("ButCarRap");
  EXPECT_EQ(shell.ui.opened, (QStringList{"THarPrm", "TCarHar"}));
  // The save dialog is offered carihareketler.xls as its default name.
  EXPECT_EQ(shell.ui.savedDefaultName, "carihareketler.xls");
  const QByteArray file = fileBytes(dir.filePath("h.xls"));
  // The export is an HTML page saved under .xls, with the header cells in one row and each posting
  // as a row of cells.
  EXPECT_TRUE(file.startsWith("<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>"));
  EXPECT_TRUE(
      file.contains("<title>Cari Hesap Hareketleri</title><body><h3>CAR\xdd HESAP "
                    "HAREKETLER\xdd</h3>"));
  EXPECT_TRUE(
      file.contains("<th>Dvz</th><th>Kodu</th><th>Tarih</th><th>Tip</th><th>Val\xf6r</th>"
                    "<th>Evrak No</th><th>iDvz</th><th>Bor\xe7</th><th>Alacak</th>"
                    "<th>Onay</th><th>Hesap Ad\xfd</th><th>Kar\xfe\xfd Hesap</th><tr>"));
  EXPECT_TRUE(
      file.contains("<tr><td align=center>YTL</td><td>120.001</td><td align=center>"
                    "10.01.2026</td><td align=center>M</td><td align=center>10.01.2026"
                    "</td><td align=right>1</td><td align=center>YTL</td><td "
                    "align=right>100,00</td><td align=right>0,00</td><td></td><td>"
                    "Akdeniz Yap\xfd</td><td></td></tr>"))
      << file.toStdString();
}

// The command line gives the same figures as the screen, with dot decimals and ISO dates.
TEST(AccountReports, TheCommandLineGivesTheScreensFigures) {
  Firm firm;
  const QString db = firm.shell.db.name();
  auto r = test::runCliOn({"--database", db, "report", "trial-balance", "--date1", "2026-01-01",
                           "--date2", "2026-03-31", "--hide-zero", "--order-karton"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  // A header plus three rows: hide-zero leaves 150.001, 120.003 and 320.001, and karton order puts
  // the card-less account first.
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_EQ(lines[0], "Karton,Hesap Kodu,Hesap Adı,Dvz,Borc,Alacak,B.Borç,B.Alacak");
  EXPECT_EQ(lines[1], ",150.001,,,70.00,0.00,70.00,0.00");
  EXPECT_EQ(lines[2], "MUSTRI,120.003,Çınar A.Ş.,USD,0.01,0.00,0.01,0.00");

  r = test::runCliOn({"--database", db, "report", "account-movements", "--date1", "2026-01-01",
                      "--date2", "2026-03-31", "--no-stock", "--no-cash", "--no-cheque",
                      "--no-offset", "--no-opening", "--currency", "EUR"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("EUR,320.001,2026-03-01,Z,2026-03-01,7,YTL,40.00,0.00,,"))
      << r.out.toStdString();
  // One row after the header, each line ending in a newline: only order 7 passes all five
  // leave-outs and EUR.
  EXPECT_EQ(r.out.count('\n'), 2) << r.out.toStdString();

  QTemporaryDir dir;
  r = test::runCliOn({"--database", db, "report", "account-movements", "--format", "pdf",
                      "--output", dir.filePath("h.pdf")});
  // The movements report refuses the pdf format with status 2 and writes no file.
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(QFile::exists(dir.filePath("h.pdf")));
}
