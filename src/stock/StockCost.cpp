/*
 * Applies one movement at a time to a running weighted average cost. add picks a branch by the
 * row's document type and its in and out, and moves quantity and value at cost as the rules
 * choose. It recomputes the unit cost after receipts, updates the digit-type totals and, where the
 * rules say so, empties the cost. The CostRules presets set those choices; netPrice and
 * receiptPrice price a row for them.
 */
#include "stock/StockCost.h"

namespace tolvek {

namespace {
// Leaving stock may overdraw by less than 0.0009. With 10 in stock, taking 10.0005 gives −0.0005,
// which is above the tolerance, so the stock leaves and the quantity ends at −0.0005.
constexpr long double kTolerance = -0.0009L;
constexpr long double kEmpty = 0.001L;

bool isDigitType(const QString& type) {
  return !type.isEmpty() && type.at(0) >= QLatin1Char('0') && type.at(0) <= QLatin1Char('9');
}
}  // namespace

CostRules CostRules::production() { return {}; }

CostRules CostRules::stockPanel() {
  CostRules r;
  r.receipt = ReceiptPrice::Shown;
  r.returnOwnPriceUpTo = 0.01;
  r.overdrawMarksInvalid = false;
  r.productionInput = ProductionInput::AtCostRecompute;
  r.resetWhenEmpty = true;
  return r;
}

CostRules CostRules::groupInventory(const QDate& firstDate) {
  CostRules r;
  r.returnOwnPriceUpTo = 0.01;
  r.productionInput = ProductionInput::AtPrice;
  r.resetWhenEmpty = true;
  r.opening = Opening::BeforeFirstDateOrUnnumbered;
  r.firstDate = firstDate;
  return r;
}

CostRules CostRules::sales() {
  CostRules r;
  r.returnOwnPriceUpTo = 0.01;
  r.returnAtListPrice = true;
  r.overdrawMarksInvalid = false;
  r.noTolerance = true;
  r.productionInput = ProductionInput::AtCostRecompute;
  r.resetWhenEmpty = true;
  return r;
}

CostRules CostRules::accountingInventory(const QDate& firstDate) {
  CostRules r = groupInventory(firstDate);
  r.receipt = ReceiptPrice::NetOfQuality;
  r.resetWhenEmpty = false;
  r.opening = Opening::BeforeFirstDate;
  return r;
}

namespace stock {
long double netPrice(const Movement& row) {
  // Example: Fiyat 200 with Indirim 10 gives 200 × 90 × 0.01 = 180.
  return static_cast<long double>(row.Fiyat) * (100.0L - row.Indirim) * 0.01L;
}

long double receiptPrice(const CostRules& rules, const Movement& row) {
  const long double net = netPrice(row);
  return rules.receipt == CostRules::ReceiptPrice::NetOfQuality
             ? net * (100.0L - row.Kalitein) * 0.01L
             : net;
}
}  // namespace stock

CostState RunningAverageCost::add(const Movement& row, double shownPrice) {
  CostState& s = state_;
  const long double in = row.Giris;
  const long double out = row.Cikis;
  const QString& type = row.EvrakTip;
  auto receiptPrice = [&]() -> long double {
    return rules_.receipt == CostRules::ReceiptPrice::Shown ? static_cast<long double>(shownPrice)
                                                            : stock::receiptPrice(rules_, row);
  };
  auto reprice = [&] {
    // The unit cost changes only while quantity and value are both positive; otherwise it keeps
    // its last value.
    if (s.Q > 0 && s.V > 0) s.P = s.V / s.Q;
  };
  // Stock leaving at the unit cost; answers whether it was within the stock.
  auto leave = [&](long double price) {
    if (rules_.noTolerance ? out <= s.Q : s.Q - out > kTolerance) {
      s.Q -= out;
      s.V -= out * price;
      return true;
    }
    return false;
  };
  auto overdrawn = [&] {
    if (rules_.overdrawMarksInvalid && !s.N) {
      s.N = true;
      s.firstNegative = row.EvrakNo;
    }
    // The stock is emptied but the unit cost is kept, so later sales still leave at it.
    s.Q = 0;
    s.V = 0;
  };

  if (type == QLatin1String("1") || (type == QLatin1String("8") && in > out)) {
    s.Q += in;
    s.V += in * receiptPrice();
    reprice();
  } else if (type == QLatin1String("2")) {
    s.Q += in;
    const long double own =
        rules_.returnAtListPrice ? static_cast<long double>(row.Fiyat) : receiptPrice();
    // Example: with unit cost 0, a return of 5 at own price 12 adds 60; with unit cost 8 it adds
    // 40, whatever its own price.
    s.V += in * (s.P <= rules_.returnOwnPriceUpTo ? own : s.P);
    reprice();
  } else if (type == QLatin1String("5") || type == QLatin1String("6")) {
    if (!leave(s.P)) overdrawn();
  } else if (type == QLatin1String("8") && out > in) {
    switch (rules_.productionInput) {
      case CostRules::ProductionInput::AsSale:
        if (!leave(s.P)) overdrawn();
        break;
      case CostRules::ProductionInput::AtPrice:
        if (!leave(receiptPrice())) overdrawn();
        break;
      case CostRules::ProductionInput::AtCostRecompute:
        // Taking more than the stock changes nothing here: not the quantity, not the value, not
        // the mark.
        if (leave(s.P)) reprice();
        break;
    }
  }
  // Types that are not a digit never count in the totals. Digit types with no cost branch above,
  // such as "7" or an "8" bringing in as much as it takes out, still count.
  if (isDigitType(type)) {
    s.in += in;
    s.out += out;
    const bool early = row.Tarih < rules_.firstDate;
    if ((rules_.opening == CostRules::Opening::BeforeFirstDate && early) ||
        (rules_.opening == CostRules::Opening::BeforeFirstDateOrUnnumbered &&
         (early || row.EvrakNo <= 0))) {
      s.openingIn += in;
      s.openingOut += out;
    }
  }
  // Copied before the reset, so the caller can still see the cost the row reached.
  const CostState ownStep = s;
  if (rules_.resetWhenEmpty && s.in - s.out < kEmpty) {
    s.Q = 0;
    s.V = 0;
    s.P = 0;
  }
  return ownStep;
}

}  // namespace tolvek
