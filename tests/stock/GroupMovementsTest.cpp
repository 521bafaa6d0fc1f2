// The group movements report: the code range it runs over, the counterpart it names, where its
// subtotals fall and what its running sums leave out, its outputs through tolvek-cli, and the
// stock panel's way to it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "StockRows.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/GroupMovements.h"
#include "stock/screens/TAnaStok.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;
using stock::GroupMovementLine;

namespace {

// Every row as the report file shows it, cells joined by "|".
QStringList fileRows(const ReportTable& t) {
  // Builds each row from fileText, the report file's formatting. The cases below therefore expect
  // comma decimals and dd.MM.yyyy dates, where the CSV uses points and ISO dates.
  QStringList rows;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) cells << t.fileText(r, c);
    rows << cells.join('|');
  }
  return rows;
}

// Every line is dated 3 February 2026, and its account defaults to empty.
GroupMovementLine line(const char* group, const char* type, qint64 number, double in, double out,
                       const char* account = "") {
  GroupMovementLine l;
  l.GrupKodu = QString::fromUtf8(group);
  l.EvrakTip = QString::fromLatin1(type);
  l.EvrakNo = number;
  l.Tarih = QDate(2026, 2, 3);
  l.FIRMAKOD = QString::fromUtf8(account);
  l.Giris = in;
  l.Cikis = out;
  return l;
}

// A movement with the account row its document posted.
void movement(Connection& c, const char* group, const char* type, qint64 number, const QDate& date,
              double in, double out, const char* account = nullptr) {
  // Every movement is priced at 1. An account adds a posting under the same date, document type
  // and number, and the CSV shows that account as Firma.
  Movement m = test::move(type, number, in, out, 1, 0, date);
  test::addMovement(c, QString::fromLatin1(group), m);
  if (account) {
    test::addPosting(c, test::posting(QString::fromUtf8(account), date, QString::fromLatin1(type),
                                      number, 0, 1));
  }
}

// Three groups: AB1 with an opening, a purchase, a sale, a slip and an order; AB2 whose only
// movement is too small for a subtotal; AC1 with returns both ways and a row after the last date.
void smallFirm(Connection& c) {
  test::addCompany(c, "Yıldız Parke", QDate(2026, 1, 1));
  // BA1 lies outside every listing here except the single-group one at the end.
  for (const char* g : {"AB1", "AB2", "AC1", "BA1"}) test::addGroup(c, g, g);
  movement(c, "AB1", "1", 0, QDate(2026, 1, 1), 100, 0);
  movement(c, "AB1", "1", 10, QDate(2026, 1, 5), 50, 0, "320.01");
  movement(c, "AB1", "5", 11, QDate(2026, 1, 10), 0, 30, "120.01");
  // The account zzzzz on a type 8 row still gives the counterpart İmalat.
  movement(c, "AB1", "8", 12, QDate(2026, 1, 12), 0, 20, "zzzzz");
  movement(c, "AB1", "Z", 13, QDate(2026, 1, 15), 0, 40, "120.02");
  // AB2's 0.0004 shows as 0.000 and is too small to earn a subtotal row.
  movement(c, "AB2", "1", 14, QDate(2026, 1, 20), 0.0004, 0, "320.01");
  // AC1's rows are listed by date, so 16 of January 6 comes before 15 of January 25; the row of
  // April 1 lies past --date2.
  movement(c, "AC1", "6", 15, QDate(2026, 1, 25), 0, 5, "320.01");
  movement(c, "AC1", "2", 16, QDate(2026, 1, 6), 3, 0, "120.01");
  movement(c, "AC1", "1", 17, QDate(2026, 4, 1), 9, 0, "320.01");
  movement(c, "BA1", "1", 18, QDate(2026, 1, 6), 7, 0, "320.01");
}

// AB1's balance runs 100, 150, 120, 100 and stays at 100 over the order Z 13. The order's 40 also
// stays out of the subtotal's Çıkış, which is 30 + 20 = 50.
const char* const kSmallCsv =
    "Ürün Kodu,Evrak,Tip,Tarih,Firma,Giriş,Çıkış,Bakiye\n"
    "AB1,,1,2026-01-01,Devir,100.000,0.00,100.00\n"
    "AB1,10,1,2026-01-05,320.01,50.000,0.00,150.00\n"
    "AB1,11,5,2026-01-10,120.01,0.000,30.00,120.00\n"
    "AB1,12,8,2026-01-12,İmalat,0.000,20.00,100.00\n"
    "AB1,13,Z,2026-01-15,120.02,0.000,40.00,100.00\n"
    "..........Toplam,,,,,150.000,50.00,100.00\n"
    "AB2,14,1,2026-01-20,320.01,0.000,0.00,0.00\n"
    "AC1,16,2,2026-01-06,120.01,3.000,0.00,3.00\n"
    "AC1,15,6,2026-01-25,320.01,0.000,5.00,-2.00\n"
    "..........Toplam,,,,,3.000,5.00,-2.00\n";

// A missing file fails the check with its name and is then compared as empty bytes.
QByteArray expected(const char* name) {
  QFile f(QStringLiteral(TOLVEK_TESTS_DIR "/stock/expected/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(GroupMovements, OneCodeWidensToTheCodesSharingItsLeadingCharacters) {
  struct Case {
    const char* first;
    const char* last;
    const char* runsTo;
  };
  // With equal codes, the cases replace the second-to-last character by z: ABC12 (length 5)
  // becomes ABCz2, AB becomes zB, and ŞEKER, with Ş counted as one character, becomes ŞEKzR. A
  // single character, an empty code, or two different codes come back unchanged.
  const Case cases[] = {
      {"ABC12", "ABC12", "ABCz2"},
      {"AB", "AB", "zB"},
      {"A", "A", "A"},
      {"", "", ""},
      {"AB1", "AC1", "AC1"},
      {"00", "ZZZ", "ZZZ"},
      {"ŞEKER", "ŞEKER", "ŞEKzR"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first);
    EXPECT_EQ(stock::widenedLastCode(QString::fromUtf8(k.first), QString::fromUtf8(k.last)),
              QString::fromUtf8(k.runsTo));
  }
}

TEST(GroupMovements, CounterpartNamesAccountSlipOrOpening) {
  struct Case {
    const char* account;
    const char* type;
    qint64 number;
    const char* firma;
  };
  // The cases rank the rules. Number 0 gives Devir whatever the type or account; otherwise type 8
  // gives İmalat. After that, the account zzzzz or an empty one gives nothing, and any other
  // account, an order's too, is named as it stands.
  const Case cases[] = {
      {"120.01", "5", 7, "120.01"}, {"zzzzz", "5", 7, ""},        {"", "1", 7, ""},
      {"320.01", "8", 7, "İmalat"}, {"zzzzz", "8", 7, "İmalat"},  {"", "1", 0, "Devir"},
      {"320.01", "8", 0, "Devir"},  {"120.02", "Z", 9, "120.02"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.account) + " " + k.type);
    EXPECT_EQ(
        stock::counterpart(QString::fromUtf8(k.account), QString::fromLatin1(k.type), k.number),
        QString::fromUtf8(k.firma));
  }
}

TEST(GroupMovements, SubtotalsFollowMovedQuantitiesAndOrdersStayOutOfTheSums) {
  struct Case {
    const char* what;
    std::vector<GroupMovementLine> lines;
    QStringList rows;  // Urun Kodu|Evrak|Tip|Tarih|Firma|Giriş|Çıkış|Bakiye
  };
  // In the first case, the order shows its 4 under Çıkış but leaves the balance at 10, and the
  // subtotal counts only the sale's 3. In the third, C1's 0.0009 gets no subtotal, so C2's
  // subtotal shows 0.0009 + 0.0006 = 0.0015 as 0,002. The fourth case's 0.001 already earns its
  // own subtotal.
  const Case cases[] = {
      {"an order is listed at the balance before it and is no part of the subtotal",
       {line("A", "1", 1, 10, 0, "320.01"), line("A", "Z", 2, 0, 4, "120.01"),
        line("A", "5", 3, 0, 3, "120.01")},
       {"A|1|1|03.02.2026|320.01|10,000|0,00|10,00", "A|2|Z|03.02.2026|120.01|0,000|4,00|10,00",
        "A|3|5|03.02.2026|120.01|0,000|3,00|7,00", "..........Toplam|||||10,000|3,00|7,00"}},
      {"a group of orders alone gets no subtotal",
       {line("B", "Z", 1, 0, 5, "120.01")},
       {"B|1|Z|03.02.2026|120.01|0,000|5,00|0,00"}},
      {"in + out of exactly 0.0009 gets no subtotal and carries into the next group's",
       {line("C1", "1", 1, 0.0009, 0), line("C2", "1", 2, 0.0006, 0)},
       {"C1|1|1|03.02.2026||0,001|0,00|0,00", "C2|2|1|03.02.2026||0,001|0,00|0,00",
        "..........Toplam|||||0,002|0,00|0,00"}},
      {"a moved quantity of 0.001 gets its subtotal",
       {line("D", "5", 1, 0, 0.001, "120.01")},
       {"D|1|5|03.02.2026|120.01|0,000|0,00|0,00", "..........Toplam|||||0,000|0,00|0,00"}},
      {"an opening row shows no number",
       {line("E", "1", 0, 2, 0)},
       {"E||1|03.02.2026|Devir|2,000|0,00|2,00", "..........Toplam|||||2,000|0,00|2,00"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case fills a fresh table. finish() runs after the last line, since only it can write
    // the subtotal of the group that line ends.
    ReportTable t = stock::groupMovementTable();
    stock::GroupMovementRows rows(t);
    for (const GroupMovementLine& l : k.lines) rows.add(l);
    rows.finish();
    EXPECT_EQ(fileRows(t).join('\n').toStdString(), k.rows.join('\n').toStdString());
  }
}

TEST(GroupMovements, ToolWritesTheRangeUpToTheLastDateAsCsvFileAndListing) {
  test::FreshDatabase db;
  smallFirm(db.connection());
  QTemporaryDir dir;
  // The range AB–AC9 takes in AB1, AB2 and AC1 but not BA1. Every listed row is dated before
  // --date1 of February 1, while the April row past --date2 is left out.
  const QStringList base = {"--database", db.name(),    "report",  "group-movements",
                            "--from",     "AB",         "--to",    "AC9",
                            "--date1",    "2026-02-01", "--date2", "2026-03-31"};
  auto r = test::runCliOn(base);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(), kSmallCsv);

  // The html format goes to an .xls name and must match the stored expected file byte for byte.
  const QString html = dir.filePath("gruphareketdokum.xls");
  r = test::runCliOn(base + QStringList{"--format", "html", "--output", html});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(fileBytes(html), expected("group-movements.html"));

  const QString pdf = dir.filePath("gruphareket.pdf");
  r = test::runCliOn(base + QStringList{"--format", "pdf", "--output", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The PDF must fit on one page, whose title carries the code range, the dates and the page
  // number.
  const QStringList pages = test::pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char* text :
       {"AB - AC9 Stok Hareketleri Tarih: 01.02.2026 - 31.03.2026 Sayfa : 1", "Grup Kodu", "Evrak",
        "Tarih", "Bakiye", "..........Toplam", "150,000", "-2,000"}) {
    EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(text))) << text;
  }
  EXPECT_FALSE(pages[0].contains("320.01")) << "the counterpart is not printed";
}

TEST(GroupMovements, PanelOpensItThroughTheParametersAndItOpensTheDepotView) {
  test::Shell shell;
  smallFirm(shell.connection());
  ASSERT_TRUE(shell.loginAs(QStringLiteral("3333333333000000")));
  // The parameters dialog is scripted to the single code AB1 and to February through March.
  shell.ui.onExec("TStokFlt", [](QDialog* d) {
    auto* f = static_cast<TStokFlt*>(d);
    f->Edit1->setText("AB1");
    f->Edit2->setText("AB1");
    f->Edit3->setText("01.02.2026");
    f->Edit4->setText("31.03.2026");
    f->ButOkClick();
  });
  QStringList seen;
  // Records the report's label and its code column, then types AC and double-clicks the grid,
  // which opens TDepoGor.
  shell.ui.onExec("TGrpHar", [&](QDialog* d) {
    auto* r = static_cast<TReportForm*>(d);
    EXPECT_EQ(r->windowTitle(), "Grup Hareketler");
    seen << r->Label1->text();
    for (int i = 0; i < r->output().table.rowCount(); ++i) {
      seen << r->output().table.text(i, "Urun Kodu");
    }
    r->Edit1->setText("AC");
    r->DBGrid1DblClick();
  });
  shell.program->anaStok->SpeedButton6Click();
  EXPECT_EQ(shell.ui.opened, (QStringList{"TStokFlt", "TGrpHar", "TDepoGor"}));
  // The label is made before the range is widened: AB1 - AB1 runs to Az1, which takes in AB2 and
  // AC1, but not BA1.
  EXPECT_EQ(seen, (QStringList{"AB1 - AB1 Stok Hareketleri Tarih: 01.02.2026 - 31.03.2026", "AB1",
                               "AB1", "AB1", "AB1", "AB1", "..........Toplam", "AB2", "AC1", "AC1",
                               "..........Toplam"}));
  // The widened last code stays in the shared report parameters after the report has run.
  EXPECT_EQ(shell.dm->report.lastCode, "Az1");

  // Cancelled parameters open nothing.
  shell.ui.clear();
  shell.program->anaStok->SpeedButton6Click();
  EXPECT_EQ(shell.ui.opened, QStringList{"TStokFlt"});

  // The sales report's way in: one group.
  shell.ui.clear();
  shell.ui.onExec("TGrpHar",
                  [&](QDialog* d) { seen = {static_cast<TReportForm*>(d)->Label1->text()}; });
  // Opens the report for one group without the parameters dialog. The dates are those left from
  // the panel's run, and the last code is widened again, from BA1 to Bz1.
  shell.program->showGroupMovements("BA1");
  EXPECT_EQ(shell.ui.opened, QStringList{"TGrpHar"});
  EXPECT_EQ(seen, QStringList{"BA1 - BA1 Stok Hareketleri Tarih: 01.02.2026 - 31.03.2026"});
  EXPECT_EQ(shell.dm->report.lastCode, "Bz1");
}
