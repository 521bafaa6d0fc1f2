// The demo firm's trade for the stock reports: timber and accessory groups that share their
// accounting codes, a group with none, and months of documents over them.
#pragma once

#include <QDate>
#include <QStringList>

#include "cli/DemoStock.h"

namespace tolvek::cli::demofirm {

// Posts the groups with their products and openings, then from February on, never after `last`:
// a purchase and a sale each month, returns both ways, an order, a slip that makes skirting from
// timber, sales whose depot rows wait for dispatch, and a cash sale to "100.01".
void reportTrade(const Poster& post, const QString& customer, const QString& supplier, int year,
                 const QDate& last);

}  // namespace tolvek::cli::demofirm
