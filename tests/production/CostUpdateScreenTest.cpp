// The cost update window: its run, its messages, and a failing run that changes nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSqlQuery>

#include "app/screens/Program.h"
#include "data/Errors.h"
#include "production/screens/TImMaliyet.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {
// Adds one history row dated 1 February with no discount, so each call sets only the group, type,
// number, sira, price and quantities.
void row(Connection& c, const QString& group, const char* type, qint64 number, qint64 sira,
         double price, double in, double out) {
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis, Indirim) "
      "VALUES (:g, '2026-02-01', :t, :n, :s, :f, :i, :o, 0)",
      {{":g", group},
       {":t", type},
       {":n", number},
       {":s", sira},
       {":f", price},
       {":i", in},
       {":o", out}});
}
}  // namespace

TEST(CostUpdateScreen, RunsFromTheNumberSaysItIsDoneAndAFailureChangesNothing) {
  test::Shell shell;
  Connection& c = shell.connection();
  test::addCompany(c, "Yıldız Parke");
  // A type 8 header for slip 2, dated like its rows, so slip 2 stands as a production slip beside
  // the two rows added below it.
  c.exec("INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK) VALUES ('zzzzz', '2026-02-01', '8', 2)");
  row(c, "KERESTE", "1", 1, 1, 9, 100, 0);
  // Slip 2 gives 30 timber and makes 70 lamellas, both stored at price 1. After a run, the timber
  // row takes the purchase price 9, and the lamella row takes 30 × 9 / 70 = 270 / 70.
  row(c, "KERESTE", "8", 2, 1, 1, 0, 30);
  row(c, "LAMEL", "8", 2, 2, 1, 70, 0);
  ASSERT_TRUE(shell.loginAs("3333333333000000"));
  TImMaliyet* w = shell.program->imMaliyet;
  ASSERT_TRUE(w->FormShow());

  w->ENo->setValue(0);
  // Number 0 is below 1, so the click writes no message and prices nothing.
  w->ButDuzeltClick();  // below 1: nothing, not even the start line
  EXPECT_EQ(w->Mes1->text(), "");
  EXPECT_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 1").toDouble(), 1);

  // A failing run: the prices stay, and the window never says it is done.
  c.exec(
      "CREATE TRIGGER kirik BEFORE UPDATE ON tlvks FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kırık'");
  // The trigger refuses every update of tlvks, so the run started from 1 reaches the server and
  // throws.
  w->ENo->setValue(1);
  EXPECT_THROW(w->ButDuzeltClick(), DbError);
  // The start line is written before the failure, and the finish line never replaces it.
  EXPECT_EQ(w->Mes1->text(), "İ Ş L E M   B A Ş L A T I L D I");
  EXPECT_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 1").toDouble(), 1);

  c.exec("DROP TRIGGER kirik");
  // ENo still holds 1 from before, so this click repeats the run that failed.
  w->ButDuzeltClick();
  EXPECT_EQ(w->Mes1->text(), "İ Ş L E M  T A M A M L A N D I");
  EXPECT_EQ(w->Mes2->text(), "İşlem Yapılan Evrak No : 2");
  // The run ends by setting the number back to 0.
  EXPECT_EQ(w->ENo->value(), 0);
  EXPECT_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 1").toDouble(), 9);
  EXPECT_DOUBLE_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 2").toDouble(),
                   270.0 / 70);
}
