/*
 * Keeps the depot chooser's boxes. startPieceChoice sums the stock, recomputePieces derives row
 * quantities from the typed pieces, and checkPieceTransfer tests the last recomputed total. Each
 * box is rounded to 3 decimals, and every test reads the rounded value.
 */
#include "production/SlipPieces.h"

#include "data/Format.h"

namespace tolvek::production {

namespace {
double box(double value) { return fmt::roundTo(value, 3); }
}  // namespace

PieceChoice startPieceChoice(std::vector<DepotPiece> rows, const QString& group,
                             const QDate& date) {
  PieceChoice c;
  c.GrKodu = group;
  c.date = date;
  c.rows = std::move(rows);
  c.CikMik.assign(c.rows.size(), 0);
  long double total = 0;
  for (const DepotPiece& p : c.rows) total += p.MevMik();
  c.MAToplam = box(static_cast<double>(total));
  return c;
}

void recomputePieces(PieceChoice& c) {
  // Below 1 in stock nothing is recomputed, so CToplam keeps its starting 0 and any transfer is
  // refused.
  if (c.MAToplam < 1) return;
  long double total = 0;
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    c.CikMik[i] = c.rows[i].BirimMik * c.rows[i].CikAd;
    total += c.CikMik[i];
  }
  c.CToplam = box(static_cast<double>(total));
}

MaybeRefusal checkPieceTransfer(const PieceChoice& c) {
  if (c.CToplam < 1) return Refusal::error(slipmsg::noPieces);
  return std::nullopt;
}

}  // namespace tolvek::production
