// The production cost update: every stored production slip from a number upward priced again
// from the stock history as it is now, consumed groups at the running average cost of their
// history up to their own date, produced groups at the consumed value over the produced quantity.
#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

namespace tolvek {

class Connection;

namespace production {

struct RepricedSlip {
  qint64 number = 0;
  int changedRows = 0;  // tlvks rows whose Fiyat the run changed
};

// Reprices the slips numbered `from` and above, in ascending number, so that a produced price
// corrected in one slip feeds the consumption of the later ones. Consumed rows whose history runs
// negative, or whose cost is below 0.001, keep their stored price; no machine cost is added. Only
// tlvks.Fiyat of the slips' rows is written, all in one unit: a failure changes nothing. Nothing
// happens for `from` below 1. `progress` hears of each slip as it is priced.
std::vector<RepricedSlip> updateCosts(Connection& connection, qint64 from,
                                      const std::function<void(qint64 slip)>& progress = {});

}  // namespace production

}  // namespace tolvek
