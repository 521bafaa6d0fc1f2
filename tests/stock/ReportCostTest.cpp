// The running average cost under the stock reports' three rule sets: one table of movement
// sequences, each walked by the group inventory, the sales report and the accounting inventory.
#include <gtest/gtest.h>

#include "StockRows.h"
#include "stock/StockCost.h"

using namespace tolvek;
using test::move;

namespace {

// kFirst is the first date passed to the group and accounting inventory rules; rows moved to
// kEarly fall before it.
const QDate kFirst(2026, 2, 1);
const QDate kEarly(2026, 1, 15);

struct Expect {
  double Q, V, P;
  double costedAt;  // the unit cost the last row was costed at, before any empty reset
  qint64 firstNegative;
  double opening;  // opening in − opening out
};

Movement early(Movement m) {
  m.Tarih = kEarly;
  return m;
}

Movement withQuality(Movement m, double kalitein) {
  m.Kalitein = kalitein;
  return m;
}

// Unlike the panel walk, rows are added without a shown price. costed keeps the state returned by
// the last add, so with no rows it stays default-constructed and costedAt is compared against 0.
void check(const std::vector<Movement>& rows, const CostRules& rules, const Expect& e) {
  RunningAverageCost cost(rules);
  CostState costed;
  for (const Movement& m : rows) costed = cost.add(m);
  const CostState& s = cost.state();
  EXPECT_NEAR(static_cast<double>(s.Q), e.Q, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.V), e.V, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.P), e.P, 1e-9);
  EXPECT_NEAR(static_cast<double>(costed.P), e.costedAt, 1e-9);
  // N must be set exactly when a first negative number is expected.
  EXPECT_EQ(s.N, e.firstNegative != 0);
  EXPECT_EQ(s.firstNegative, e.firstNegative);
  EXPECT_NEAR(static_cast<double>(s.openingIn - s.openingOut), e.opening, 1e-9);
}

}  // namespace

TEST(ReportCost, GroupInventorySalesAndAccountingRulesOverOneTableOfSequences) {
  struct Case {
    const char* what;
    std::vector<Movement> rows;
    Expect group, sales, accounting;
  };
  // Worked example for the mixed sequence: 10 at 5 less a sale of 4 leaves 6 worth 30. The return
  // of 1 enters at the average 5, not at 12, giving 7 worth 35. Adding 5 at 8 brings 40 more, so
  // all three rules reach 12 worth 75 at 6.25. For quality 50 %: group 10 × 10 × 0.9 = 90, sales
  // 100 without the discount, accounting 90 × 0.5 = 45.
  const Case cases[] = {
      {"no rows", {}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"an opening row numbered 0 inside the period",
       {move("1", 0, 10, 0, 5)},
       {10, 50, 5, 5, 0, 10},
       {10, 50, 5, 5, 0, 0},
       {10, 50, 5, 5, 0, 0}},
      {"purchase 10 at 5, sale 4, return 1 priced 12, purchase 5 at 8",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 4, 9), move("2", 3, 1, 0, 12),
        move("1", 4, 5, 0, 8)},
       {12, 75, 6.25, 6.25, 0, 0},
       {12, 75, 6.25, 6.25, 0, 0},
       {12, 75, 6.25, 6.25, 0, 0}},
      {"a sale of 5 with 4 in stock",
       {move("1", 1, 4, 0, 5), move("5", 7, 0, 5)},
       {0, 0, 0, 5, 7, 0},
       {0, 0, 0, 5, 0, 0},
       {0, 0, 5, 5, 7, 0}},
      {"beyond the stock by 0.0005",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 10.0005)},
       {0, 0, 0, 5, 0, 0},
       {0, 0, 0, 5, 0, 0},
       {-0.0005, -0.0025, 5, 5, 0, 0}},
      {"beyond the stock by 0.001",
       {move("1", 1, 10, 0, 5), move("5", 3, 0, 10.001)},
       {0, 0, 0, 5, 3, 0},
       {0, 0, 0, 5, 0, 0},
       {0, 0, 5, 5, 3, 0}},
      {"the first negative number is kept",
       {move("1", 1, 1, 0, 5), move("5", 4, 0, 2), move("1", 5, 3, 0, 5), move("6", 6, 0, 5)},
       {0, 0, 0, 5, 4, 0},
       {0, 0, 0, 5, 0, 0},
       {0, 0, 5, 5, 4, 0}},
      {"production consumes 4 priced 8 from 10 at 5",
       {move("1", 1, 10, 0, 5), move("8", 2, 0, 4, 8)},
       {6, 18, 5, 5, 0, 0},
       {6, 30, 5, 5, 0, 0},
       {6, 18, 5, 5, 0, 0}},
      {"production consumes 3 with 2 in stock",
       {move("1", 1, 2, 0, 5), move("8", 9, 0, 3, 8)},
       {0, 0, 0, 5, 9, 0},
       {0, 0, 0, 5, 0, 0},
       {0, 0, 5, 5, 9, 0}},
      {"goods taken back into an empty history, 10 less 10 %, quality 50 %",
       {withQuality(move("2", 1, 10, 0, 10, 10), 50)},
       {10, 90, 9, 9, 0, 0},
       {10, 100, 10, 10, 0, 0},
       {10, 45, 4.5, 4.5, 0, 0}},
      {"stock used up, then goods taken back at 7",
       {move("1", 1, 10, 0, 5), move("5", 2, 0, 10), move("2", 3, 2, 0, 7)},
       {2, 14, 7, 7, 0, 0},
       {2, 14, 7, 7, 0, 0},
       {2, 10, 5, 5, 0, 0}},
      {"rows before the first date, an unnumbered one inside it and an early order",
       {early(move("1", 5, 10, 0, 5)), early(move("5", 6, 0, 3)), early(move("Z", 8, 100, 0, 5)),
        move("1", 0, 4, 0, 5), move("1", 7, 1, 0, 5)},
       {12, 60, 5, 5, 0, 11},
       {12, 60, 5, 5, 0, 0},
       {12, 60, 5, 5, 0, 7}},
  };
  // In the last case, the group inventory counts as opening the early rows' 10 in and 3 out plus
  // the in-period row numbered 0 (4 in), giving 11. Accounting counts only the early 7, and the
  // early order Z counts in neither.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      SCOPED_TRACE("group inventory");
      check(c.rows, CostRules::groupInventory(kFirst), c.group);
    }
    {
      SCOPED_TRACE("sales");
      check(c.rows, CostRules::sales(), c.sales);
    }
    {
      SCOPED_TRACE("accounting inventory");
      check(c.rows, CostRules::accountingInventory(kFirst), c.accounting);
    }
  }
}
