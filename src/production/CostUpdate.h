// The production cost update: stored production slips priced again from the stock history as it
// is now, consumed groups at the running average cost of their history up to their own date,
// produced groups at the consumed value over the produced quantity.
#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

#include "production/CostRepricing.h"

namespace tolvek {

class Connection;

namespace production {

// Prices again, in history order (slip date, then number), every slip dated on or after the
// earliest date among the slips numbered `from` and above, so that a produced price corrected in
// one slip feeds the consumption of the slips after it and a second run changes nothing (see
// repriceSlips). Consumed rows whose history runs negative, or whose cost is below 0.001, keep
// their stored price; no machine cost is added. Only tlvks.Fiyat of the slips' rows is written,
// all in one unit: a failure changes nothing. Nothing happens for `from` below 1. `progress`
// hears of each slip as it is priced. Answers the slips in the order taken.
std::vector<RepricedSlip> updateCosts(Connection& connection, qint64 from,
                                      const std::function<void(qint64 slip)>& progress = {});

}  // namespace production

}  // namespace tolvek
