// The depot stock on hand of a group, computed from all of its depot rows each time it is asked
// for: the stock view with its report, and the selection that distributes a sales line over the
// depot's products under one dispatch instruction.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "data/Errors.h"
#include "documents/Document.h"
#include "reports/Report.h"

namespace tolvek {

class Connection;

// One product's stock on hand, and in the selection what is taken of it.
struct DepotStockRow {
  QString DepKodu;      // the product code
  QString Tanim;        // the product's name; empty without a card
  double Boy = 0;       // the card's Tm1
  double BirimMik = 0;  // 0 without a card
  double MevAd = 0;     // pieces on hand: Σ Giris − Σ Cikis
  double MevMik = 0;    // MevAd × BirimMik
  double CikAd = 0;     // pieces to take
  double CikMik = 0;    // BirimMik × CikAd
};

// The selection screen's boxes and rows. The quantity boxes hold 3 decimals, and every test and
// ratio is made on what they hold.
struct DepotSelection {
  qint64 EvNo = 0;
  QString GrKodu;
  QDate date;  // the date the added depot rows receive
  double MAToplam = 0;
  double IsMiktar = 0;
  double CToplam = 0;
  std::vector<DepotStockRow> rows;
};

namespace depot {

inline const QString invalidInstruction = QStringLiteral("Talimat Numarası geçersiz !");
inline const QString nothingChosen = QStringLiteral("Ürün Seçimi Yok !");

// The selection's stock: products with a card only, positive balances only, by product code.
std::vector<DepotStockRow> onHand(Connection& connection, const QString& group);
// The stock view's: products without a card at a unit quantity of 0, every balance but 0
// (negative ones too), by product code.
std::vector<DepotStockRow> stockView(Connection& connection, const QString& group);

// Σ MevMik of the rows.
double totalOnHand(const std::vector<DepotStockRow>& rows);

// What a sales line still needs from the depot: its quantity less the depot total as its box
// shows it (3 decimals). The distribution opens only when this is at least 2.
double openQuantity(const Document& d, int line);
inline constexpr double kLeastDistributed = 2;

// The selection as it shows: the stock read, MAToplam, the need cut to it, the proposal and the
// totals.
DepotSelection startSelection(Connection& connection, qint64 evNo, const QString& group,
                              double need, const QDate& date);
// From `rows` and the need: the same without reading.
DepotSelection startSelection(std::vector<DepotStockRow> rows, qint64 evNo, const QString& group,
                              double need, const QDate& date);

// Only when MAToplam is at least 1: everything on hand when the need equals it, else each
// product's same share of its stock, truncated to whole pieces. A product whose unit quantity is
// 0 cannot be proportioned and is proposed 0 pieces.
void propose(DepotSelection& s);
// Only when MAToplam is at least 1: CikMik of every row and CToplam.
void recomputeTotals(DepotSelection& s);

// The totals recomputed from the counts as they were typed, then the refusals of the transfer in
// their order: no instruction number, nothing chosen.
MaybeRefusal checkTransfer(DepotSelection& s, qint64 talNo);
// A depot row of the sales document per product with pieces to take, under instruction `talNo`,
// in the order of the stock rows.
std::vector<DocumentDepotRow> chosenRows(const DepotSelection& s, qint64 talNo);
// The rows into the document, each posted as the sales screen posts a depot row.
void addRows(Document& d, const std::vector<DocumentDepotRow>& rows);

// The stock view's grid: a row per product.
ReportTable stockViewTable(const std::vector<DepotStockRow>& rows);
// The stock view's report: the grid's rows and a total row whose only value is CToplam.
ReportOutput stockViewOutput(const QString& group, const std::vector<DepotStockRow>& rows);
// The report file: the common head and cells, the total row of blank cells with CToplam last.
QString stockViewHtml(const ReportDefinition& report, const ReportOutput& output);

}  // namespace depot

const ReportDefinition& depotStockReport();

}  // namespace tolvek
