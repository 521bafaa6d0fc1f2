// The running (moving weighted) average cost of one stock group: one walk over the group's
// movements in the caller's order, with the rules of the caller (production, the stock panel,
// the stock reports) given as one value.
#pragma once

#include <QDate>
#include <QtGlobal>

#include "stock/Stock.h"

namespace tolvek {

struct CostRules {
  // The unit price a receipt ("1", or "8" bringing more in than it takes out) is valued at.
  enum class ReceiptPrice {
    Net,           // Fiyat × (100 − Indirim) × 0.01, whatever the row's currency
    Shown,         // the price the caller shows for the row (the stock panel's, 1.00 while masked)
    NetOfQuality,  // Net, then × (100 − Kalitein) × 0.01: the accounting value of the goods
  };
  // What a production row taking more out than it brings in does.
  enum class ProductionInput {
    AsSale,           // at the unit cost, and beyond the stock as a sale
    AtCostRecompute,  // at the unit cost, then the unit cost recomputed; beyond the stock nothing
    AtPrice,          // at the row's own receipt price, and beyond the stock as a sale
  };
  // Which rows of the digit types count as the opening balance.
  enum class Opening {
    None,
    BeforeFirstDateOrUnnumbered,  // dated before `firstDate`, or numbered 0 or below
    BeforeFirstDate,
  };

  ReceiptPrice receipt = ReceiptPrice::Net;
  // Goods taken back ("2") are valued at their own price while the unit cost is at most this,
  // else at the unit cost.
  double returnOwnPriceUpTo = 0.001;
  // Their own price is then the list price, Fiyat without the discount, not the receipt price.
  bool returnAtListPrice = false;
  // A sale or return to the supplier ("5", "6") past the tolerance marks the result invalid.
  bool overdrawMarksInvalid = true;
  // Stock leaves within the stock only when it takes no more than the quantity at cost; else
  // within the −0.0009 tolerance.
  bool noTolerance = false;
  ProductionInput productionInput = ProductionInput::AsSale;
  // After every row, a running balance of the digit types below 0.001 empties the cost.
  bool resetWhenEmpty = false;
  Opening opening = Opening::None;
  QDate firstDate;  // the first date of the period, for `opening`

  // Pricing what a production slip consumes.
  static CostRules production();
  // The stock panel's cost label.
  static CostRules stockPanel();
  // The stock group inventory over a period from `firstDate`.
  static CostRules groupInventory(const QDate& firstDate);
  // The sales report's cost of sales.
  static CostRules sales();
  // The accounting stock inventory over a period from `firstDate`.
  static CostRules accountingInventory(const QDate& firstDate);
};

// The state of a walk, a plain value: copy it to keep the cost as of any row.
struct CostState {
  long double Q = 0;         // quantity at cost
  long double V = 0;         // value at cost
  long double P = 0;         // unit cost
  bool N = false;            // the stock went negative past the tolerance somewhere
  qint64 firstNegative = 0;  // EvrakNo of the first row that did it
  // Running in and out of the rows whose type is a digit (the group totals).
  long double in = 0;
  long double out = 0;
  // The part of them that is the opening balance, by the rules' `opening`.
  long double openingIn = 0;
  long double openingOut = 0;

  // Production's verdict: no negative stock on the way and a unit cost of at least 0.001.
  bool valid() const { return !N && P >= 0.001L; }
};

class RunningAverageCost {
 public:
  explicit RunningAverageCost(const CostRules& rules) : rules_(rules) {}
  // A walk that resumes from a state an earlier walk of the same rules reached.
  RunningAverageCost(const CostRules& rules, const CostState& start)
      : rules_(rules), state_(start) {}

  // Walks one row; `shownPrice` is the row's price as the caller shows it (used by rules that
  // value receipts at it). Answers the state after the row's own step, before any empty reset;
  // state() is the state after the row.
  CostState add(const Movement& row, double shownPrice = 0);
  const CostState& state() const { return state_; }

 private:
  CostRules rules_;
  CostState state_;
};

namespace stock {

// Fiyat × (100 − Indirim) × 0.01.
long double netPrice(const Movement& row);
// The price the rules value a receipt of `row` at, when it is not the shown one.
long double receiptPrice(const CostRules& rules, const Movement& row);

}  // namespace stock

}  // namespace tolvek
