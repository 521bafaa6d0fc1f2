// The benchmark firm's bulk: a year of purchases, sales and orders over the whole catalogue,
// made in memory and written through the document store's bulk writer.
#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <vector>

#include "cli/DemoYear.h"
#include "documents/Document.h"

namespace tolvek {
class Connection;
}

namespace tolvek::cli::demofirm {

struct VolumePlan {
  QDate first;
  QDate last;
  int documents = 0;
  // Customers and suppliers of the chart, with their currencies.
  std::vector<DemoAccount> customers;
  std::vector<DemoAccount> suppliers;
  // The customer that buys far more often than the rest.
  QString busyCustomer;
  int busyShare = 0;  // percent of the sales and orders that are the busy customer's
  // The central bank selling rate of a currency on a day of the span; 1 for the local currency.
  std::function<double(const QString& currency, const QDate& day)> rate;
};

// The documents of the span in date order, unnumbered, in batches of `batch` handed to `write`:
// a third purchases from the suppliers, the rest sales and a few orders to the customers, each of
// 5 to 13 lines over the catalogue's groups that have products, every line spread over one or two
// of its group's products in depot rows whose pieces make up its quantity. The same plan,
// catalogue and generator state give the same documents.
void yearOfDocuments(Connection& connection, const VolumePlan& plan, QRandomGenerator& random,
                     int batch, const std::function<void(std::vector<Document>&)>& write);

}  // namespace tolvek::cli::demofirm
