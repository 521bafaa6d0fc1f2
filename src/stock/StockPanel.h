// The stock panel: the group list, one group's movements in history order with the prices the
// clerk may see, its depot sums, and the eight totals with the running cost.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "stock/Stock.h"

namespace tolvek {

class Connection;

struct PanelTotals {
  double groupIn = 0;
  double groupOut = 0;
  double groupBalance = 0;
  double cost = 0;  // the panel's running average cost after the last row
  double depotIn = 0;
  double depotOut = 0;
  double depotBalance = 0;
  double waiting = 0;  // depot out not yet dispatched (Onay other than "E")
};

struct PanelGroup {
  QString GrupKodu;
  QString Tanim;
  QString HesTip;
};

// The depot rows of a group that have a product card, summed in group units (× BirimMik) as they
// are read: the panel shows no depot row, only these sums, so the rows are never kept.
struct DepotSums {
  long double in = 0;
  long double out = 0;
  long double waiting = 0;
  qint64 rows = 0;
};

struct PanelData {
  std::vector<Movement> movements;  // in history order
  std::vector<double> shown;        // GFiyat of each movement, as the clerk may see it
  DepotSums depot;                  // zero for a group without movements
  PanelTotals totals;               // with the list standing on its first row
};

namespace stock {

// The refusal of a group code that names no group.
QString unknownGroup(const QString& code);

// The groups whose code starts with `codePrefix` (when not empty) and, when given and not empty,
// whose accounting code starts with `accountingPrefix`; by code. Prefixes match literally: '%' and
// '_' typed by the clerk are characters like any other.
std::vector<PanelGroup> panelGroups(Connection& connection, const QString& codePrefix,
                                    const std::optional<QString>& accountingPrefix);

// GFiyat: the net price when prices are revealed or the row is a return, sale, purchase return or
// order ("2", "5", "6", "Z"); 1.00 otherwise, and always 1.00 for a clerk who may not see prices
// (position 1 of the rights below '2').
double shownPrice(const Movement& row, bool reveal, bool maySeePrices);
// GFiyat of every row.
std::vector<double> shownPrices(const std::vector<Movement>& movements, bool reveal,
                                bool maySeePrices);

// The group's movements in history order.
std::vector<Movement> movements(Connection& connection, const QString& group);
// The group's depot rows joined with their product cards (rows without a card left out), summed.
DepotSums depotSums(Connection& connection, const QString& group);

// The group's movements and, when it has any, its depot sums; totals as the panel shows them on
// its first row.
PanelData loadPanel(Connection& connection, const QString& group, bool reveal, bool maySeePrices);

// The eight totals. The depot sums count only when `current` (the movement the list stands on) is
// of a type above "0" other than "7".
PanelTotals panelTotals(const std::vector<Movement>& movements, const std::vector<double>& shown,
                        const DepotSums& depot, const Movement* current);

// The quantity the opening window proposes: the Giris of the group's opening row (number 0) when
// above 0.0009, else 0.
double proposedOpeningQuantity(const std::vector<Movement>& movements);

}  // namespace stock

}  // namespace tolvek
