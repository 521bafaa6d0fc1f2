// The stock group inventory: its rows through tolvek-cli as CSV for two first dates and as the
// report file, the screen's balance filters and its way back to the stock panel, and its gate.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "StockRows.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "reports/screens/TStokFlt.h"
#include "stock/GroupInventory.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TGrpEnv.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;
using test::move;

namespace {

// Adds one movement of the given document type and number, always passing 0 as test::move's sixth
// argument.
void add(Connection& c, const char* group, const char* type, qint64 number, double in, double out,
         double price, const QDate& date) {
  test::addMovement(c, QString::fromLatin1(group), move(type, number, in, out, price, 0, date));
}

// Five groups: one valued whole with its opening, an order and a row after the period; one
// driven negative twice; a nameless one gone below zero without a flag (production brought in
// more than it took); one negative by less than the filter's limit; one used up exactly.
void fiveGroups(Connection& c) {
  // A1's name holds markup characters and a quote, and the screen test expects DBEdit1 to show it
  // unchanged.
  test::addGroup(c, "A1", "Akçaağaç <&> \"1\"");
  test::addGroup(c, "B2", "Kayın");
  test::addGroup(c, "C3", "");
  test::addGroup(c, "D4", "Dişbudak");
  test::addGroup(c, "E5", "Elma");
  // ZZZZ sorts after the screen's last code "ZZZ", and none of the expected outputs below list it.
  test::addGroup(c, "ZZZZ", "Aralık dışı");
  // A1 worked through: the numberless opening (10 at 5) and the purchase 11 (5 at 8) give Maliyet
  // (50 + 40) / 15 = 6.00. The order Z 13 adds nothing to Giriş, and the row of April 5 lies past
  // --date2. So Bakiye is 15 - 3 = 12 and Tutar is 12 × 6 = 72.
  add(c, "A1", "1", 0, 10, 0, 5, QDate(2026, 1, 1));
  add(c, "A1", "Z", 13, 100, 0, 1, QDate(2026, 1, 20));
  add(c, "A1", "1", 11, 5, 0, 8, QDate(2026, 2, 10));
  add(c, "A1", "5", 12, 0, 3, 12, QDate(2026, 3, 5));
  add(c, "A1", "1", 14, 100, 0, 1, QDate(2026, 4, 5));
  // From January B2 has Giriş 10 + 1 = 11, Çıkış 5 + 10 + 1 = 16 and Bakiye -5. From March its
  // first two rows fold into Stok 10 - 5 = 5, and the flag "!" shows in both runs.
  add(c, "B2", "1", 21, 10, 0, 5, QDate(2026, 1, 10));
  add(c, "B2", "5", 31, 0, 5, 9, QDate(2026, 2, 1));
  add(c, "B2", "5", 41, 0, 10, 9, QDate(2026, 3, 1));
  add(c, "B2", "6", 42, 0, 1, 9, QDate(2026, 3, 2));
  add(c, "B2", "1", 43, 1, 0, 5, QDate(2026, 3, 3));
  // C3's single type 8 row both brings in 10 and takes out 9. With the later 1.5 out it ends at
  // -0.5 yet carries no flag.
  add(c, "C3", "8", 51, 10, 9, 4, QDate(2026, 1, 15));
  add(c, "C3", "5", 52, 0, 1.5, 6, QDate(2026, 2, 15));
  // D4 ends at 1 - 1.005 = -0.005: it is flagged in the CSV, yet the screen's negative filter
  // drops it while keeping C3 at -0.5.
  add(c, "D4", "1", 61, 1, 0, 3, QDate(2026, 1, 5));
  add(c, "D4", "5", 62, 0, 1.005, 3, QDate(2026, 3, 10));
  add(c, "E5", "1", 71, 2, 0, 7, QDate(2026, 2, 20));
  add(c, "E5", "5", 72, 0, 2, 9, QDate(2026, 3, 20));
  add(c, "ZZZZ", "1", 81, 1, 0, 1, QDate(2026, 1, 2));
}

// Joins each row's Urun Kodu and ADI with "|", the totals row included, so a check covers both
// which groups are listed and what name each shows.
QStringList codesAndNames(const ReportOutput& out) {
  QStringList rows;
  for (int r = 0; r < out.table.rowCount(); ++r) {
    rows << out.table.text(r, "Urun Kodu") + "|" + out.table.text(r, "ADI");
  }
  return rows;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(GroupInventory, ToolWritesTheRowsForEitherFirstDateAndTheReportFile) {
  test::FreshDatabase db;
  fiveGroups(db.connection());
  const QStringList base = {"--database",      db.name(), "report",
                            "stock-inventory", "--date2", "2026-03-31"};
  auto r = test::runCliOn(base + QStringList{"--date1", "2026-01-01"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Genel Toplam sums the columns: Giriş 5 + 11 + 10 + 1 + 2 = 29, Çıkış 3 + 16 + 10.5 + 1.005 + 2
  // = 32.505, and Bakiye 12 - 5 - 0.5 - 0.005 + 0 = 6.495.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,!,Stok,Giriş,Çıkış,Bakiye,Maliyet,Tutar\n"
            "A1,,10.000,5.000,3.000,12.000,6.00,72.00\n"
            "B2,!,0.000,11.000,16.000,-5.000,0.00,0.00\n"
            "C3,,0.000,10.000,10.500,-0.500,0.00,0.00\n"
            "D4,!,0.000,1.000,1.005,-0.005,0.00,0.00\n"
            "E5,,0.000,2.000,2.000,0.000,0.00,0.00\n"
            "    Genel Toplam,,10.000,29.000,32.505,6.495,0.00,72.00\n");
  // From March the rows before it, and the unnumbered opening, are the opening balance.
  r = test::runCliOn(base + QStringList{"--date1", "2026-03-01"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Bakiye and the cost columns match the January run; only the split between Stok and the
  // period's Giriş and Çıkış moves. For example, C3's type 8 row now lands wholly in Stok as -0.5.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,!,Stok,Giriş,Çıkış,Bakiye,Maliyet,Tutar\n"
            "A1,,15.000,0.000,3.000,12.000,6.00,72.00\n"
            "B2,!,5.000,1.000,11.000,-5.000,0.00,0.00\n"
            "C3,,-0.500,0.000,0.000,-0.500,0.00,0.00\n"
            "D4,!,1.000,0.000,1.005,-0.005,0.00,0.00\n"
            "E5,,2.000,0.000,2.000,0.000,0.00,0.00\n"
            "    Genel Toplam,,22.500,1.000,17.005,6.495,0.00,72.00\n");

  QTemporaryDir dir;
  const QString file = dir.filePath("grupenvdokum.xls");
  // The html format is written under an .xls name and compared byte for byte with the stored
  // expected file.
  r = test::runCliOn(base +
                     QStringList{"--date1", "2026-01-01", "--format", "html", "--output", file});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(readAll(file),
            readAll(QStringLiteral(TOLVEK_TESTS_DIR) + "/stock/expected/group-inventory.xls"));
}

namespace {

// Logs a shell in with a rights string, loads the five groups, and sets the report parameters to
// codes 00–ZZZ over the first quarter. s is declared after shell, so its initializer reads
// shell.program once shell exists.
struct Inventory {
  explicit Inventory(const QString& rights = QStringLiteral("3333333333000000")) {
    test::addCompany(shell.connection(), "Yıldız Parke");
    EXPECT_TRUE(shell.loginAs(rights));
    fiveGroups(shell.connection());
    ReportParams& p = shell.dm->report;
    p.firstCode = "00";
    p.lastCode = "ZZZ";
    p.firstDate = QDate(2026, 1, 1);
    p.lastDate = QDate(2026, 3, 31);
  }
  test::Shell shell;
  TGrpEnv* s = shell.program->grpEnv;
};

}  // namespace

TEST(GroupInventory, FiltersKeepTheirGroupsWithoutTheTotalsUntilComputedAgain) {
  Inventory inv;
  TGrpEnv* s = inv.s;
  s->openModeless();
  EXPECT_EQ(inv.shell.ui.shown, QStringList{"TGrpEnv"});
  EXPECT_EQ(s->DBEdit1->text(), "Akçaağaç <&> \"1\"");
  // Flagged groups show "!" and a document number in ADI instead of their names (41 for B2, 62 for
  // D4). The last row is the totals row, with an empty name.
  const QStringList all = {"A1|Akçaağaç <&> \"1\"", "B2|! 41", "C3|", "D4|! 62", "E5|Elma",
                           "    Genel Toplam|"};
  EXPECT_EQ(codesAndNames(s->output()), all);

  // A second press keeps the nameless negative group: the totals row is known by its place.
  for (int press = 0; press < 2; ++press) {
    // The negative filter keeps B2 at -5 and C3 at -0.5, drops D4 at -0.005, and leaves no totals
    // row.
    s->ButEksiClick();
    EXPECT_EQ(codesAndNames(s->output()), (QStringList{"B2|! 41", "C3|"}));
    EXPECT_EQ(s->DBEdit1->text(), "! 41");
  }
  // Sends the current group to the stock panel, which then holds B2 alone, both in Edit1 and in
  // its group list.
  s->ButAktarClick();
  EXPECT_EQ(inv.shell.program->anaStok->Edit1->text(), "B2");
  ASSERT_EQ(inv.shell.program->anaStok->groups().size(), 1u);
  EXPECT_EQ(inv.shell.program->anaStok->groups()[0].GrupKodu, "B2");

  // Shown again while open: raised, not computed again.
  s->openModeless();
  EXPECT_EQ(codesAndNames(s->output()), (QStringList{"B2|! 41", "C3|"}));
  s->close();
  s->openModeless();
  EXPECT_EQ(codesAndNames(s->output()), all);
  for (int press = 0; press < 2; ++press) {
    // The positive filter keeps A1 at 12 and E5 at exactly 0, so a zero balance counts as not
    // negative.
    s->But_ArtilarClick();
    EXPECT_EQ(codesAndNames(s->output()), (QStringList{"A1|Akçaağaç <&> \"1\"", "E5|Elma"}));
  }
  // The totals row leads nowhere.
  s->close();
  s->openModeless();
  // Row 5 is the totals row; sending it leaves the panel's B2 in place and reports no error.
  s->selectRow(5);
  s->ButAktarClick();
  EXPECT_EQ(inv.shell.program->anaStok->Edit1->text(), "B2");
  EXPECT_TRUE(inv.shell.ui.errors.isEmpty());
}

TEST(GroupInventory, StockPanelOpensItThroughTheParametersOnlyWithTheStockRight) {
  for (const char stock : {'0', '1'}) {
    SCOPED_TRACE(stock);
    QString rights = QStringLiteral("3333333333000000");
    rights[5] = QChar(stock);
    Inventory inv(rights);
    // Scripts the parameters dialog to set March's dates and confirm, so the stock right is the
    // only thing that differs between the two runs.
    inv.shell.ui.onExec("TStokFlt", [](QDialog* d) {
      auto* f = static_cast<TStokFlt*>(d);
      f->Edit3->setText("01.03.2026");
      f->Edit4->setText("31.03.2026");
      f->ButOkClick();
    });
    inv.shell.program->anaStok->SpeedButton2Click();
    if (stock == '0') {
      // Without the right only the refusal appears; the parameters dialog is never opened.
      EXPECT_EQ(inv.shell.ui.texts(), QStringList{"Bu işlemi Yapmaya Yetkiniz Yok !"});
      EXPECT_TRUE(inv.shell.ui.opened.isEmpty());
      EXPECT_TRUE(inv.shell.ui.shown.isEmpty());
    } else {
      EXPECT_TRUE(inv.shell.ui.messages.empty());
      EXPECT_EQ(inv.shell.ui.opened, QStringList{"TStokFlt"});
      EXPECT_EQ(inv.shell.ui.shown, QStringList{"TGrpEnv"});
      // The label joins the fixture's code range with the dates typed in the dialog.
      EXPECT_EQ(inv.s->Label1->text(),
                "00 - ZZZ Hesapları Grup Stok Envanteri Tarih: 01.03.2026 - 31.03.2026");
      EXPECT_EQ(inv.s->output().table.rowCount(), 6);
    }
  }
}
