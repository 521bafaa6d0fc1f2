// The firm the stock reports are measured on: groups sharing accounting codes, products with
// cards (and a few without), a year of purchases, returns both ways, sales, orders, production
// slips and openings, their depot rows and their document headers.
#pragma once

#include <QtGlobal>

namespace tolvek {
class Connection;
}

namespace tolvek::bench {

struct StockFirmSize {
  qint64 groups = 1000;
  qint64 productsPerGroup = 5;
  qint64 lines = 100000;  // tlvks rows; as many tlvkd rows, two lines a document
};

// Fills an empty period database; the same size gives the same rows.
void fillStockFirm(Connection& connection, const StockFirmSize& size);

}  // namespace tolvek::bench
