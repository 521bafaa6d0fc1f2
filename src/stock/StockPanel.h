// The stock panel: the group list, one group's movements in history order with the prices the
// clerk may see, its depot rows, and the eight totals with the running cost.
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

struct PanelData {
  std::vector<Movement> movements;  // in history order
  std::vector<double> shown;        // GFiyat of each movement, as the clerk may see it
  std::vector<DepotRow> depot;      // only of products that have a card
  PanelTotals totals;
};

namespace stock {

// The groups whose code starts with `codePrefix` (when not empty) and, when given and not empty,
// whose accounting code starts with `accountingPrefix`; by code. Prefixes match literally.
std::vector<PanelGroup> panelGroups(Connection& connection, const QString& codePrefix,
                                    const std::optional<QString>& accountingPrefix);

// GFiyat: the net price when prices are revealed or the row is a return, sale, purchase return or
// order ("2", "5", "6", "Z"); 1.00 otherwise, and always 1.00 for a clerk who may not see prices
// (position 1 of the rights below '2').
double shownPrice(const Movement& row, bool reveal, bool maySeePrices);

// The group's movements in history order and, when it has any, its depot rows with their
// products' unit quantities; totals computed as the panel shows them.
PanelData loadPanel(Connection& connection, const QString& group, bool reveal,
                    bool maySeePrices);

// The eight totals. Depot rows count only when `current` (the movement the list stands on) is of a
// type above "0" other than "7".
PanelTotals panelTotals(const std::vector<Movement>& movements, const std::vector<double>& shown,
                        const std::vector<DepotRow>& depot, const Movement* current);

// The quantity the opening window proposes: the Giris of the group's opening row (number 0) when
// above 0.0009, else 0.
double proposedOpeningQuantity(const std::vector<Movement>& movements);

}  // namespace stock

}  // namespace tolvek
