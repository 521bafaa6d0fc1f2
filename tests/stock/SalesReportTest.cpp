// The sales report: sales of the period at the cost they were walked at, through tolvek-cli, and
// the stock panel's way to it.
#include <gtest/gtest.h>

#include "StockRows.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "reports/screens/TStokFlt.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TSatRapor.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;
using test::move;

namespace {

void add(Connection& c, const char* group, const char* type, qint64 number, double in, double out,
         double price, double discount, const QDate& date) {
  test::addMovement(c, QString::fromLatin1(group),
                    move(type, number, in, out, price, discount, date));
}

// A sale less 10 %; purchases only; a sale before the period and a return inside it; a
// purchase return; an oversold group that takes goods back at their list price.
void fiveGroups(Connection& c) {
  test::addGroup(c, "G1", "Kestane");
  test::addGroup(c, "G2", "Gürgen");
  test::addGroup(c, "G3", "Ceviz");
  test::addGroup(c, "G4", "Dişbudak");
  test::addGroup(c, "G5", "Meşe");
  add(c, "G1", "1", 1, 10, 0, 5, 0, QDate(2026, 1, 10));
  add(c, "G1", "5", 2, 0, 4, 8, 10, QDate(2026, 2, 5));
  add(c, "G2", "1", 3, 10, 0, 5, 0, QDate(2026, 2, 5));
  add(c, "G3", "1", 4, 10, 0, 5, 0, QDate(2026, 1, 5));
  add(c, "G3", "5", 5, 0, 2, 9, 0, QDate(2026, 1, 20));
  add(c, "G3", "5", 6, 0, 3, 9, 0, QDate(2026, 2, 10));
  add(c, "G3", "2", 7, 1, 0, 9, 0, QDate(2026, 2, 12));
  add(c, "G4", "1", 8, 5, 0, 4, 0, QDate(2026, 1, 2));
  add(c, "G4", "6", 9, 0, 2, 4, 0, QDate(2026, 2, 3));
  add(c, "G5", "1", 10, 1, 0, 10, 0, QDate(2026, 2, 1));
  add(c, "G5", "5", 11, 0, 3, 12, 0, QDate(2026, 2, 2));
  add(c, "G5", "2", 12, 1, 0, 12, 50, QDate(2026, 2, 3));
}

}  // namespace

TEST(SalesReport, SalesOfThePeriodAtTheCostTheyWereWalkedAt) {
  test::FreshDatabase db;
  fiveGroups(db.connection());
  const auto r = test::runCliOn({"--database", db.name(), "report", "sales", "--date1",
                                 "2026-02-01", "--date2", "2026-03-31"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Tanım,Satış Miktarı,Maliyet Tutarı,Satış Tutarı,Fark\n"
            "G1,Kestane,4.000,20.00,28.80,8.80\n"
            "G3,Ceviz,2.000,10.00,18.00,8.00\n"
            "G4,Dişbudak,2.000,8.00,8.00,0.00\n"
            "G5,Meşe,2.000,18.00,30.00,12.00\n"
            ",,10.000,0.00,84.80,28.80\n");
}

TEST(SalesReport, StockPanelOpensItOnlyAbovePositionOneTwo) {
  for (const char level : {'2', '3'}) {
    SCOPED_TRACE(level);
    QString rights = QStringLiteral("3333333333000000");
    rights[0] = QChar(level);
    test::Shell shell;
    test::addCompany(shell.connection(), "Yıldız Parke");
    ASSERT_TRUE(shell.loginAs(rights));
    fiveGroups(shell.connection());
    shell.ui.onExec("TStokFlt", [](QDialog* d) {
      auto* f = static_cast<TStokFlt*>(d);
      f->Edit3->setText("01.02.2026");
      f->Edit4->setText("31.03.2026");
      f->ButOkClick();
    });
    shell.program->anaStok->SpeedButton3Click();
    if (level == '2') {
      EXPECT_EQ(shell.ui.texts(), QStringList{"Bu işlemi Yapmaya Yetkiniz Yok !"});
      EXPECT_TRUE(shell.ui.opened.isEmpty());
      continue;
    }
    EXPECT_EQ(shell.ui.shown, QStringList{"TSatRapor"});
    TSatRapor* s = shell.program->satRapor;
    ASSERT_EQ(s->output().table.rowCount(), 5);
    s->selectRow(1);
    s->ButAktarClick();
    EXPECT_EQ(shell.program->anaStok->Edit1->text(), "G3");
    // The totals row leads nowhere.
    s->selectRow(4);
    s->ButAktarClick();
    EXPECT_EQ(shell.program->anaStok->Edit1->text(), "G3");
    // A double-click shows the row's group movements, the group as first and last code; the
    // totals row opens nothing.
    shell.ui.opened.clear();
    s->selectRow(4);
    s->DBGrid1DblClick();
    EXPECT_TRUE(shell.ui.opened.isEmpty());
    s->selectRow(1);
    s->DBGrid1DblClick();
    EXPECT_EQ(shell.ui.opened, QStringList{"TGrpHar"});
    EXPECT_EQ(shell.dm->report.firstCode, "G3");
  }
}
