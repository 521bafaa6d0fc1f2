// The demo firm's stock catalogue: parquet, timber, goods and service groups with their products
// by length, and the stock each brings into the period.
#pragma once

#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace tolvek::cli::demofirm {

using Poster = std::function<void(const QString& kind, const QJsonObject& object)>;

// A group's quantity on hand, by group code.
using GroupStock = std::map<QString, double>;

// Posts `rounds` times the catalogue (25 groups a round) as post's group, product and
// stock-opening objects. Answers the quantity each group brings into the year.
GroupStock stockCatalogue(const Poster& post, int rounds, QRandomGenerator& random);

// Posts a January of purchase, return, sale, purchase-return and order documents between the
// customers and suppliers over the catalogue's parquet and timber groups: delivery addresses,
// dispatch instructions partly approved, every state, lines partly distributed over the depot,
// and a sale of a product below its stock. `count` documents, dated in January of
// `year`. No group gives out more than it has: `stock`, what each brings into the year, is kept
// as the documents move it.
void januaryDocuments(const Poster& post, const QStringList& customers,
                      const QStringList& suppliers, int rounds, int count, int year,
                      GroupStock stock, QRandomGenerator& random);

}  // namespace tolvek::cli::demofirm
