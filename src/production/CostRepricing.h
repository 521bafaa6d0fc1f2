// The cost update's rule as a value: which slips a run from a number prices again, in what order,
// and the prices they settle at, worked out over a stock history already read. The store reads
// and writes; this decides, and needs no server.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "stock/Stock.h"

namespace tolvek::production {

struct RepricedSlip {
  qint64 number = 0;
  int changedRows = 0;  // tlvks rows whose Fiyat the run changed
};

// One movement row of a group's history, its Tarih with the time of day as stored.
struct HistoryRow {
  QDateTime when;
  Movement m;
};

// A slip's place in history: the date of its earliest row (what it consumes, for a slip the
// program saved), or its header's date when it has no rows.
struct SlipDate {
  qint64 number = 0;
  QDateTime date;
};

// The slips a run from `from` prices, in history order (date, then number): every slip dated on
// or after the earliest day among those numbered `from` and above, so that a slip with a smaller
// number that consumes what they produce is priced again too. None for `from` below 1.
std::vector<SlipDate> slipsToReprice(std::vector<SlipDate> slips, qint64 from);

struct PriceChange {
  QString group;
  qint64 slip = 0;
  qint64 sira = 0;
  double price = 0;
};

struct CostRun {
  std::vector<RepricedSlip> slips;   // as `order` lists them
  std::vector<PriceChange> changes;  // every row whose price differs from the one it came with
};

// Prices the slips of `order` again over `history` (every group's rows, each group's in history
// order): a consumed row at the running average cost of its group's rows up to its own date, the
// slip's own rows left out, keeping its price when that history runs negative or costs below
// 0.001; the produced rows at the consumed value over the produced quantity, no machine cost.
// Slips are taken in `order`; a slip whose consumption saw a produced price that a slip taken
// after it then changed (slips of one day feeding each other against their numbers) is priced
// again, so that pricing the result once more changes nothing. Only production at one moment that
// goes round in a circle is left as it stands after a few rounds. `progress` hears of every slip
// as it is priced.
CostRun repriceSlips(std::vector<HistoryRow> history, const std::vector<SlipDate>& order,
                     const std::function<void(qint64 slip)>& progress = {});

}  // namespace tolvek::production
