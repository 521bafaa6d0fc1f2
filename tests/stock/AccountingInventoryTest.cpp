// The accounting stock inventory through tolvek-cli: groups valued net of the quality deduction,
// rolled up by accounting code, for two first dates; no report file; the stock panel's way to it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include "StockRows.h"
#include "app/screens/Program.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/AccountingInventory.h"
#include "stock/screens/TAnaStok.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Shell.h"

using namespace tolvek;
using test::move;

namespace {

// Kalitein is set on the built movement afterwards and defaults to 0.
void add(Connection& c, const char* group, const char* type, qint64 number, double in, double out,
         double price, const QDate& date, double kalitein = 0) {
  Movement m = move(type, number, in, out, price, 0, date);
  m.Kalitein = kalitein;
  test::addMovement(c, QString::fromLatin1(group), m);
}

}  // namespace

TEST(AccountingInventory, GroupsRollUpByAccountingCodeForEitherFirstDate) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  // P1 and P2 share 153.01 and T1 and T2 share 150.01, so their figures roll up into one row per
  // code.
  test::addGroup(c, "P1", "Meşe parke", "153.01");
  test::addGroup(c, "P2", "Kayın parke", "153.01");
  test::addGroup(c, "T1", "Kereste", "150.01");
  test::addGroup(c, "T2", "Kalas", "150.01");
  // A group with an empty code: its 7 in appears in no row and not in the totals (47 = 4 + 40 +
  // 3).
  test::addGroup(c, "N1", "Kodsuz", "");
  test::addGroup(c, "A2", "Süpürgelik", "153.02");
  add(c, "P1", "1", 0, 10, 0, 10, QDate(2026, 1, 1));
  // A 20 % deduction takes this purchase's price of 5 to 4.00, the Maliyet shown for 153.01.
  add(c, "P1", "1", 11, 10, 0, 5, QDate(2026, 2, 10), 20);
  add(c, "P1", "5", 12, 0, 10, 9, QDate(2026, 3, 5));
  add(c, "P2", "1", 21, 20, 0, 2.5, QDate(2026, 1, 5));
  add(c, "T1", "1", 31, 5, 0, 10, QDate(2026, 1, 3));
  add(c, "T1", "5", 32, 0, 5, 12, QDate(2026, 2, 1));
  add(c, "T2", "1", 41, 4, 0, 3, QDate(2026, 1, 3));
  add(c, "T2", "5", 42, 0, 5, 4, QDate(2026, 3, 1));
  add(c, "N1", "1", 51, 7, 0, 1, QDate(2026, 1, 3));
  add(c, "A2", "1", 61, 3, 0, 6, QDate(2026, 2, 2));
  const QStringList base = {"--database",           db.name(), "report",
                            "accounting-inventory", "--date2", "2026-03-31"};
  auto r = test::runCliOn(base + QStringList{"--date1", "2026-01-01"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Tutar is Bakiye × Maliyet (30 × 4.00 = 120.00, 3 × 6.00 = 18.00). The last row has an empty
  // code and sums the columns. The number-0 row dated on the first date counts under Giriş, not
  // Stok.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Stok,Giriş,Çıkış,Bakiye,Maliyet,Tutar\n"
            "150.01,0.000,4.000,5.000,-1.000,0.00,0.00\n"
            "153.01,0.000,40.000,10.000,30.000,4.00,120.00\n"
            "153.02,0.000,3.000,0.000,3.000,6.00,18.00\n"
            ",0.000,47.000,15.000,32.000,0.00,138.00\n");
  // The opening is what was dated before the first date, whatever its number.
  r = test::runCliOn(base + QStringList{"--date1", "2026-02-05"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // P1's first movement and P2 fall before 2026-02-05, so 153.01 opens at 30. A2's 3 and T2's 4
  // move into Stok in the same way.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Stok,Giriş,Çıkış,Bakiye,Maliyet,Tutar\n"
            "150.01,4.000,0.000,5.000,-1.000,0.00,0.00\n"
            "153.01,30.000,10.000,10.000,30.000,4.00,120.00\n"
            "153.02,3.000,0.000,0.000,3.000,6.00,18.00\n"
            ",37.000,10.000,15.000,32.000,0.00,138.00\n");

  QTemporaryDir dir;
  r = test::runCliOn(base + QStringList{"--format", "html", "--output", dir.filePath("m.xls")});
  // The report has no file form, so asking for one exits with 2.
  EXPECT_EQ(r.status, 2);
}

TEST(AccountingInventory, StockPanelShowsItAfterTheParameters) {
  test::Shell shell;
  test::addCompany(shell.connection(), "Yıldız Parke");
  ASSERT_TRUE(shell.loginAs(QStringLiteral("3333333333000000")));
  test::addGroup(shell.connection(), "P1", "Meşe parke", "153.01");
  add(shell.connection(), "P1", "1", 1, 2, 0, 10, QDate(2026, 1, 5));
  // The parameter dialog is accepted with its own values when it opens.
  shell.ui.onExec("TStokFlt", [](QDialog* d) { static_cast<TStokFlt*>(d)->ButOkClick(); });
  shell.program->anaStok->ButMuhasebeClick();
  EXPECT_EQ(shell.ui.opened, QStringList{"TStokFlt"});
  // The report itself opens as the TMuhEnv screen.
  EXPECT_EQ(shell.ui.shown, QStringList{"TMuhEnv"});
  TReportForm* s = shell.program->reportScreen(accountingInventoryReport());
  // Two rows: 153.01 and the totals row.
  ASSERT_EQ(s->output().table.rowCount(), 2);
  EXPECT_EQ(s->output().table.text(0, "MuhKod"), "153.01");
  // This report's screen hides the file button.
  EXPECT_FALSE(s->But_Excel->isVisibleTo(s));
}
