// The depot chooser of a production slip: what a group's products have in the depot, the pieces
// the clerk gives to production and the boxes that sum them.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "data/Errors.h"
#include "production/Slip.h"

namespace tolvek::production {

// The chooser's rows and boxes. The boxes hold 3 decimals, and the tests are made on what they
// hold.
struct PieceChoice {
  QString GrKodu;
  QDate date;  // the date the consumed lines receive
  std::vector<DepotPiece> rows;
  std::vector<double> CikMik;  // per row: BirimMik × CikAd as last recomputed
  double MAToplam = 0;         // Σ MevMik
  double CToplam = 0;          // Σ CikMik as last recomputed
};

// The chooser as it opens on `rows` (see depotPieces): nothing typed, nothing recomputed.
PieceChoice startPieceChoice(std::vector<DepotPiece> rows, const QString& group, const QDate& date);
// " Yeniden Hesapla ": only when MAToplam is at least 1, every row's CikMik and CToplam from the
// pieces typed.
void recomputePieces(PieceChoice& choice);
// " Mevcut Bilgileri Kaydet " goes on only when the last recomputation found at least 1.
MaybeRefusal checkPieceTransfer(const PieceChoice& choice);

}  // namespace tolvek::production
