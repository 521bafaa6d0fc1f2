// The running average cost under its two rule sets, and the stock panel: its group list, totals,
// price reveal, order of movements, opening proposal and gates.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>

#include "StockRows.h"
#include "app/screens/TMainForm.h"
#include "data/Format.h"
#include "stock/MovementModel.h"
#include "stock/StockCost.h"
#include "stock/StockOpening.h"
#include "stock/StockPanel.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TGrupDevir.h"
#include "support/Builders.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

using namespace tolvek;
using test::move;

namespace {

// Final state of one walk: the unit cost P, whether the state is valid, and the document number of
// the first row that overdrew the stock, which the cases expect to be 0 when no row did.
struct Walked {
  double P;
  bool valid;
  qint64 firstNegative;
};

// Feeds the rows, in the given order, to a fresh RunningAverageCost, passing each row with the
// price stock::shownPrice gives it. It then reads the state after the last row, so an empty list
// leaves P at 0 and the state invalid, as the first case expects.
Walked walk(const std::vector<Movement>& rows, const CostRules& rules) {
  RunningAverageCost cost(rules);
  // The panel values receipts at the price it shows: here every price revealed.
  for (const Movement& m : rows) cost.add(m, stock::shownPrice(m, true, true));
  // P is converted to double so that EXPECT_NEAR can compare it with the table.
  return {static_cast<double>(cost.state().P), cost.state().valid(), cost.state().firstNegative};
}

}  // namespace

// Every row sequence is walked twice, once under the production rules and once under the panel
// rules. Only the production walk's validity and first overdrawing number are checked; the panel
// walk is compared on its unit cost alone.
TEST(RunningAverageCost, ProductionAndPanelRulesOverOneTableOfSequences) {
  struct Case {
    const char* what;
    std::vector<Movement> rows;
    double production;
    bool valid;
    double panel;
    qint64 firstNegative = 0;
  };
  // A purchase of 100 at 10.00 less 10 % gives a unit cost of 100 × 10 × 0.9 / 100 = 9, the figure
  // the first cases expect under both rules.
  const Movement buy = move("1", 1, 100, 0, 10, 10);
  // The arguments of move follow the labels: type, number, quantity in, quantity out, price, then
  // discount. Worked examples: two purchases give (10 × 5 + 10 × 7) / 20 = 6. A take-back of 10 at
  // 12 onto 1000 at 0.005 gives the panel (5 + 120) / 1010. At 0.0005, both rules give (0.5 + 120)
  // / 1010.
  const Case cases[] = {
      {"no rows", {}, 0, false, 0},
      {"purchase 100 at 10.00 less 10 %", {buy}, 9, true, 9},
      {"then a sale of 40", {buy, move("5", 2, 0, 40, 15)}, 9, true, 9},
      {"then 10 taken back at 12.00: the average, not the row's price",
       {buy, move("5", 2, 0, 40, 15), move("2", 3, 10, 0, 12)},
       9,
       true,
       9},
      {"taken back into an empty history: its own price", {move("2", 3, 10, 0, 12)}, 12, true, 12},
      {"a sale past the stock by half a thousandth",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 10.0005, 8)},
       5,
       true,
       0},
      {"a sale past the stock by a thousandth: invalid, the first such number kept",
       {move("1", 1, 10, 0, 5), move("5", 7, 0, 10.001, 8), move("5", 9, 0, 1, 8)},
       5,
       false,
       0,
       7},
      {"two purchases 10 at 5.00 and 10 at 7.00",
       {move("1", 1, 10, 0, 5), move("1", 2, 10, 0, 7)},
       6,
       true,
       6},
      {"a purchase at 100 % discount adds no value", {move("1", 1, 10, 0, 5, 100)}, 0, false, 0},
      // At a unit cost of 0.005 production takes the average (above 0.001), the panel the row's
      // own price (up to 0.01).
      {"taken back at a unit cost of 0.005",
       {move("1", 1, 1000, 0, 0.005), move("2", 2, 10, 0, 12)},
       0.005,
       true,
       125.0 / 1010},
      {"taken back at a unit cost of 0.0005: own price under both",
       {move("1", 1, 1000, 0, 0.0005), move("2", 2, 10, 0, 12)},
       120.5 / 1010,
       true,
       120.5 / 1010},
      {"consumption over the stock", {move("1", 1, 10, 0, 5), move("8", 3, 0, 12)}, 5, false, 0, 3},
      {"consumption within the stock",
       {move("1", 1, 10, 0, 5), move("1", 2, 10, 0, 7), move("8", 3, 0, 5)},
       6,
       true,
       6},
      {"emptied exactly: the panel resets, production keeps its unit cost",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 10, 9)},
       5,
       true,
       0},
      {"emptied, then a fresh purchase starts a fresh average",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 10, 9), move("1", 3, 10, 0, 7)},
       7,
       true,
       7},
      {"orders and production rows with in = out change nothing",
       {move("1", 1, 10, 0, 5), move("Z", 2, 0, 5, 9), move("8", 3, 3, 3, 100)},
       5,
       true,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Walked p = walk(c.rows, CostRules::production());
    EXPECT_NEAR(p.P, c.production, 1e-9);
    EXPECT_EQ(p.valid, c.valid);
    EXPECT_EQ(p.firstNegative, c.firstNegative);
    EXPECT_NEAR(walk(c.rows, CostRules::stockPanel()).P, c.panel, 1e-9);
  }
}

namespace {

// The refusal text that the gates show; the tests compare it exactly, so it must match the panel's
// wording character for character.
const QString kNoRight = QStringLiteral("Bu işlemi Yapmaya Yetkiniz Yok !");

// Rights with position 1 at `level`, the stock plan (6) at `stock`, the rest full.
QString rights(char level, char stock = '3') {
  QString r = QStringLiteral("3333333333000000");
  r[0] = QChar(level);
  r[5] = QChar(stock);
  return r;
}

// Test fixture: a shell with one company, logged in under the given rights, and a pointer to the
// shell program's stock panel; each Panel builds its own shell.
struct Panel {
  explicit Panel(char level = '3', char stock = '3') {
    test::addCompany(shell.connection(), "Yıldız Parke");
    // A failed login is recorded by EXPECT_TRUE but does not stop the test, so later expectations
    // may fail as a consequence.
    EXPECT_TRUE(shell.loginAs(rights(level, stock)));
  }
  test::Shell shell;
  // Initialized from shell.program, which works only because shell is declared above p and so is
  // constructed first; moving p above shell would read an unconstructed member.
  TAnaStok* p = shell.program->anaStok;
  Connection& c() { return shell.connection(); }

  // Calls selectGroup for every group whose code matches, without stopping at the first one, so
  // with duplicate codes the last match is selected last.
  void select(const QString& code) {
    for (int i = 0; i < static_cast<int>(p->groups().size()); ++i) {
      if (p->groups()[i].GrupKodu == code) p->selectGroup(i);
    }
  }
  // Group codes in the order the panel currently lists them.
  QStringList codes() const {
    QStringList out;
    for (const PanelGroup& g : p->groups()) out << g.GrupKodu;
    return out;
  }
  // Document numbers of the loaded movements in the panel's order, used to check sorting and
  // reloads.
  QList<qint64> numbers() const {
    QList<qint64> out;
    for (const Movement& m : p->movements()) out << m.EvrakNo;
    return out;
  }
  // The eight total labels in a fixed order; every expected list in these tests follows this
  // order.
  QStringList totals() const {
    return {p->LabelBorc->text(),    p->LabelAlacak->text(), p->LabelBakiye->text(),
            p->LabelMaliyet->text(), p->LabelGiris->text(),  p->LabelCikis->text(),
            p->LabelDepo->text(),    p->LabelSevk->text()};
  }
};

}  // namespace

// For each rights level, the cost label and the sale row's shown price are read masked, after one
// double-click, after a second, and after a close and reopen. Only level '3' sees the cost 9,00 on
// reveal, and level '1' sees 1,00 even for the sale price.
TEST(StockPanel, CostAndShownPricesByRightsWithAndWithoutReveal) {
  struct Case {
    char level;
    const char* masked;    // cost label, then the sale row's price
    const char* revealed;  // after a double-click on the cost label
  };
  const Case cases[] = {
      {'1', "1,00|1,00", "1,00|1,00"},
      {'2', "1,00|15,00", "1,00|15,00"},
      {'3', "1,00|15,00", "9,00|15,00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    // A new panel for each level, since the fixture logs in only once, in its constructor.
    Panel panel(k.level);
    test::addGroup(panel.c(), "MASIF", "Masif Parke");
    test::addMovement(panel.c(), "MASIF", move("1", 1, 100, 0, 10, 10));
    test::addMovement(panel.c(), "MASIF", move("5", 2, 0, 40, 15));
    panel.p->openModeless();
    // Joins the cost label with the price shown for row 1, the sale of 40 priced 15, formatted
    // with two decimals so that it reads like the label.
    auto seen = [&] {
      return panel.p->LabelMaliyet->text() + "|" +
             fmt::pattern(panel.p->shownPrices().at(1), "##0.00");
    };
    EXPECT_EQ(seen(), k.masked);
    // A double-click toggles the reveal, and the next one restores the masked view.
    panel.p->LabelMaliyetDblClick();
    EXPECT_EQ(seen(), k.revealed);
    panel.p->LabelMaliyetDblClick();
    EXPECT_EQ(seen(), k.masked);
    // No level gets a message from toggling, not even the levels whose view does not change.
    EXPECT_TRUE(panel.shell.ui.messages.empty());
    // Shown again, the panel masks the prices.
    panel.p->LabelMaliyetDblClick();
    // Closing with the reveal still on checks that reopening drops it rather than keeping it.
    panel.p->close();
    panel.p->openModeless();
    EXPECT_EQ(seen(), k.masked);
  }
}

TEST(StockPanel, TotalsCountWaitingDepotRowsAndLeaveOutCardlessOnes) {
  Panel panel;
  test::addGroup(panel.c(), "LAMINE", "Lamine");
  test::addGroup(panel.c(), "SADECEDEPO", "Hareketsiz");
  test::addProduct(panel.c(), "LAMINE", "L-120", 2);
  test::addProduct(panel.c(), "SADECEDEPO", "S-1", 1);
  test::addMovement(panel.c(), "LAMINE", move("1", 1, 30, 0, 4));
  test::addMovement(panel.c(), "LAMINE", move("5", 2, 0, 6, 9));
  test::addDepot(panel.c(), "LAMINE", "L-120", 1, 10, 0);
  test::addDepot(panel.c(), "LAMINE", "L-120", 2, 0, 3, "");     // not yet dispatched
  test::addDepot(panel.c(), "LAMINE", "L-120", 3, 0, 0.5, "H");  // nor this
  test::addDepot(panel.c(), "LAMINE", "KARTSIZ", 4, 100, 0);     // its card is gone
  test::addDepot(panel.c(), "SADECEDEPO", "S-1", 5, 7, 0);
  panel.p->openModeless();
  panel.select("LAMINE");
  // The depot figures are scaled by the 2 given to product L-120: in 10 × 2 = 20, out (3 + 0.5) ×
  // 2 = 7, net 13, and the last label also shows 7. The KARTSIZ row would add 100 if it were
  // counted. The movements give 30 in, 6 out and a balance of 24.
  EXPECT_EQ(panel.totals(), (QStringList{"30,000", "6,000", "24,000", "1,00", "20,000", "7,000",
                                         "13,000", "7,000"}));
  // A group without movements shows no depot figures.
  panel.select("SADECEDEPO");
  EXPECT_EQ(panel.totals(),
            (QStringList{"0,000", "0,000", "0,000", "0,00", "0,000", "0,000", "0,000", "0,000"}));
}

// The expected order {9, 4, 3} puts the January purchase first by date. On 2 March, purchase 4
// comes before sale 3 although 3 is lower, so the row type is compared before the number; the
// written order would be 3, 4, 9.
TEST(StockPanel, HistoryOrderBeatsTheOrderRowsWereWritten) {
  Panel panel;
  // Without the history index (a table made by older tools) the server returns the rows in the
  // order they were written.
  panel.c().exec("ALTER TABLE tlvks DROP INDEX GrupKodu_Tarih_EvrakTip_EvrakNo_Sira");
  test::addGroup(panel.c(), "MASIF", "Masif Parke");
  const QDate day(2026, 3, 2);
  // The sale was written first; the purchase of the same day was saved again later, so the
  // server holds it last. Walked as written, the sale would overdraw and the purchase remain.
  test::addMovement(panel.c(), "MASIF", move("1", 4, 10, 0, 5, 0, day));
  test::addMovement(panel.c(), "MASIF", move("5", 3, 0, 10, 8, 0, day));
  // Deleting and re-adding number 4 moves it after the sale in written order, while its date and
  // values stay the same.
  panel.c().exec("DELETE FROM tlvks WHERE EvrakNo = 4");
  test::addMovement(panel.c(), "MASIF", move("1", 4, 10, 0, 5, 0, day));
  test::addMovement(panel.c(), "MASIF", move("1", 9, 5, 0, 6, 0, QDate(2026, 1, 15)));
  panel.p->openModeless();
  EXPECT_EQ(panel.numbers(), (QList<qint64>{9, 4, 3}));
  // The totals are 15 in, 10 out and a balance of 5. The cost label reads 1,00 because the panel
  // opens masked, so the cost itself is checked through loadPanel below.
  EXPECT_EQ(panel.totals().mid(0, 4), (QStringList{"15,000", "10,000", "5,000", "1,00"}));
  const PanelData d = stock::loadPanel(panel.c(), "MASIF", true, true);
  EXPECT_NEAR(d.totals.cost, 80.0 / 15, 1e-9);  // 5 at 6.00 and 10 at 5.00; the sale keeps it
}

// The opening is saved, then an order dated before it and a purchase dated after it are added, and
// the opening is saved again with GToplam 42. The list still places it by date between them, as
// number 0. The opening window, opened on the selected purchase, takes that row's price 8.25 and
// the latest quantity 42, not the first 40.
TEST(StockPanel, OpeningWindowGetsTheRowPriceAndTheOpeningQuantityAfterAResave) {
  Panel panel;
  test::addGroup(panel.c(), "MASIF", "Masif Parke");
  test::addProduct(panel.c(), "MASIF", "M-90", 1.5);
  StockOpening o{"MASIF", QDate(2026, 1, 1), 7.5, 40, {{"M-90", 1.5, 20}}};
  stock::saveOpening(panel.c(), o);
  test::addMovement(panel.c(), "MASIF", move("Z", 11, 0, 3, 9, 0, QDate(2025, 12, 30)));
  test::addMovement(panel.c(), "MASIF", move("1", 12, 10, 0, 8.25, 0, QDate(2026, 2, 1)));
  o.GToplam = 42;  // saved again: the server now holds it after the others
  stock::saveOpening(panel.c(), o);
  panel.p->openModeless();
  // ASSERT stops here if the order differs, since selectRow(2) below depends on row 2 being
  // purchase 12.
  ASSERT_EQ(panel.numbers(), (QList<qint64>{11, 0, 12}));
  panel.p->selectRow(2);
  // Starting at -1 makes both checks fail if the dialog never opens.
  double price = -1, quantity = -1;
  // The handler runs when the panel executes the TGrupDevir dialog, so it must be registered
  // before ButDevirClick; it copies the proposed price and quantity out for the checks below.
  panel.shell.ui.onExec("TGrupDevir", [&](QDialog* d) {
    auto* g = static_cast<TGrupDevir*>(d);
    price = g->GFiyat->value();
    quantity = g->GToplam->value();
    EXPECT_EQ(g->GrKodu->text(), "MASIF");
    EXPECT_EQ(g->GrTanim->text(), "Masif Parke");
    EXPECT_EQ(g->lines().size(), 1u);
  });
  panel.p->ButDevirClick();
  EXPECT_DOUBLE_EQ(price, 8.25);
  EXPECT_DOUBLE_EQ(quantity, 42);
  // No opening row, or one of next to nothing: no quantity proposed.
  EXPECT_EQ(stock::proposedOpeningQuantity({move("1", 5, 10, 0, 1)}), 0.0);
  EXPECT_EQ(stock::proposedOpeningQuantity({move("1", 0, 0.0009, 0, 1)}), 0.0);
}

// A typed prefix is matched case-insensitively with Turkish capitals, so "i" finds İNCE but not
// INCE. The characters % and _ count as plain characters, so "AB%" lists only AB%1 and "A_" finds
// A_B but not AXB. The accounting filter likewise matches "153.0_" to nothing.
TEST(StockPanel, GroupListMatchesPrefixesLiterallyInTurkishCapitals) {
  Panel panel;
  for (const char* code : {"AB%1", "ABC", "A_B", "AXB", "İNCE", "INCE", "O'NEIL"}) {
    // The A codes get accounting code 153.01 and the others 153.02, so the filter splits them four
    // to three.
    test::addGroup(panel.c(), QString::fromUtf8(code), "Grup",
                   code[0] == 'A' ? "153.01" : "153.02");
  }
  // Only O'NEIL gets a movement, so the last check can tell that its movements loaded.
  test::addMovement(panel.c(), "O'NEIL", move("1", 1, 2, 0, 3));
  panel.p->openModeless();
  // Opening the panel lists all seven groups before any search.
  EXPECT_EQ(panel.codes().size(), 7);
  struct Case {
    const char* typed;
    const char* accounting;  // with the filter ticked
    QStringList listed;
  };
  const Case cases[] = {
      {"ab", nullptr, {"AB%1", "ABC"}},
      {"AB%", nullptr, {"AB%1"}},
      {"A_", nullptr, {"A_B"}},
      {"i", nullptr, {"İNCE"}},
      {"", "153.01", {"AB%1", "ABC", "AXB", "A_B"}},
      {"", "153.0_", {}},
      {"o'", nullptr, {"O'NEIL"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    // The accounting filter is ticked only in cases that give one; with it on, an empty typed text
    // lists all four A codes.
    panel.p->CheckTanim->setChecked(k.accounting != nullptr);
    panel.p->EdTanim->setText(k.accounting ? k.accounting : "");
    panel.p->Edit1->setText(QString::fromUtf8(k.typed));
    panel.p->ButAraClick();
    EXPECT_EQ(panel.codes(), k.listed);
  }
  // A code with a quote loads its movements; the stock reports send a code the same way.
  panel.p->CheckTanim->setChecked(false);
  // The quote in the code must survive both the search box and the movement query.
  panel.p->showGroup("O'NEIL");
  EXPECT_EQ(panel.p->Edit1->text(), "O'NEIL");
  EXPECT_EQ(panel.numbers(), QList<qint64>{1});
}

// The list is 20, 21, 22, 22, 23, so row 2 is the first of the two 22s. reloadAndFind stands on
// the first match and falls back to row 0 when the number is absent.
TEST(StockPanel, AfterADocumentTheListStandsOnItsNumber) {
  Panel panel;
  test::addGroup(panel.c(), "MASIF", "Masif Parke");
  for (qint64 n : {21, 22, 22, 23}) test::addMovement(panel.c(), "MASIF", move("5", n, 0, 1, 2));
  test::addMovement(panel.c(), "MASIF", move("1", 20, 10, 0, 2, 0, QDate(2026, 1, 5)));
  panel.p->openModeless();
  panel.p->reloadAndFind(22);
  EXPECT_EQ(panel.p->currentRow(), 2);
  panel.p->reloadAndFind(99);
  EXPECT_EQ(panel.p->currentRow(), 0);
  // A double-click on a sale row that the clerk may open reloads and stands on it again.
  panel.p->selectRow(4);
  panel.c().exec("DELETE FROM tlvks WHERE EvrakNo = 21");
  panel.p->DBGrid2DblClick();
  EXPECT_EQ(panel.numbers(), (QList<qint64>{20, 22, 22, 23}));
  EXPECT_EQ(panel.p->currentRow(), 3);
}

// Renaming tlvkd makes the next read fail. The search then reports exactly one error, blanks all
// eight totals rather than keeping the earlier 10,000, and drops the loaded movements.
TEST(StockPanel, ReadErrorEmptiesTheTotalsAndIsReported) {
  Panel panel;
  test::addGroup(panel.c(), "MASIF", "Masif Parke");
  test::addMovement(panel.c(), "MASIF", move("1", 1, 10, 0, 2));
  panel.p->openModeless();
  EXPECT_EQ(panel.p->LabelBorc->text(), "10,000");
  panel.c().exec("RENAME TABLE tlvkd TO tlvkd_gitti");
  panel.p->ButAraClick();
  EXPECT_EQ(panel.shell.ui.errors.size(), 1);
  EXPECT_EQ(panel.totals(), QStringList(8, QString()));
  EXPECT_TRUE(panel.p->movements().empty());
}

// Each case calls one handler through a member pointer, on a fresh panel logged in with the given
// position-1 and stock levels. A refused call shows exactly the refusal text under the caption "H
// A T A"; an allowed one shows no text at all.
TEST(StockPanel, GatesOfTheControls) {
  using Slot = void (TAnaStok::*)();
  struct Case {
    const char* control;
    Slot slot;
    char level;
    char stock;
    bool refused;
  };
  const Case cases[] = {
      {"DBGrid1", &TAnaStok::DBGrid1DblClick, '3', '0', true},
      {"DBGrid1", &TAnaStok::DBGrid1DblClick, '1', '1', false},
      {"ButDevir", &TAnaStok::ButDevirClick, '2', '3', true},
      {"ButStokPlan", &TAnaStok::ButStokPlanClick, '3', '0', true},
      {"SpeedButton1", &TAnaStok::SpeedButton1Click, '3', '0', true},
      {"SpeedButton2", &TAnaStok::SpeedButton2Click, '1', '1', false},
      {"SpeedButton3", &TAnaStok::SpeedButton3Click, '2', '3', true},
      {"SpeedButton3", &TAnaStok::SpeedButton3Click, '3', '0', false},
      {"SpeedHareket", &TAnaStok::SpeedHareketClick, '3', '0', true},
      {"SpeedButton6", &TAnaStok::SpeedButton6Click, '3', '0', true},
      {"ButMuhasebe", &TAnaStok::ButMuhasebeClick, '2', '3', true},
      {"SpeedButton4", &TAnaStok::SpeedButton4Click, '1', '3', true},
      {"SpeedButton5", &TAnaStok::SpeedButton5Click, '2', '0', false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + " " + k.level + k.stock);
    Panel panel(k.level, k.stock);
    (panel.p->*k.slot)();
    EXPECT_EQ(panel.shell.ui.texts(), k.refused ? QStringList{kNoRight} : QStringList{});
    if (k.refused) {
      EXPECT_EQ(panel.shell.ui.messages.front().caption, "H A T A");
    }
  }
}

// The inner block ends the first panel before the refused one is built. With full rights the main
// window's command shows and opens the panel; with stock level '0' it shows the refusal and the
// panel stays closed.
TEST(StockPanel, MainWindowShowsItAndItClosesForAClerkWithoutStockRights) {
  {
    Panel panel;
    panel.shell.program->mainForm->runCommand("ButStok");
    EXPECT_TRUE(panel.shell.ui.shown.contains("TAnaStok"));
    EXPECT_TRUE(panel.p->isOpen());
  }
  Panel refused('3', '0');
  refused.shell.program->mainForm->runCommand("ButStok");
  EXPECT_FALSE(refused.p->isOpen());
  EXPECT_EQ(refused.shell.ui.texts(), QStringList{kNoRight});
}

// The tester runs in fatal mode, so any break of the model contract during setRows or setShown
// aborts the test. Column 3 shows 3,00 from setShown, not the 1.0 from setRows, and header 4 reads
// Giriş.
TEST(StockPanel, MovementModelPassesTheModelTester) {
  MovementModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setRows({move("1", 0, 5, 0, 3), move("5", 4, 0, 2, 9)}, {1.0, 9.0});
  model.setShown({3.0, 9.0});
  EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "3,00");
  EXPECT_EQ(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "Giriş");
}
