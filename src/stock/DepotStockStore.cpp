/*
 * Computes a group's depot stock on hand by having the server sum Giris and Cikis per product and
 * join the sums with the product cards, then filtering each product's balance. The selection path
 * (onHand, then startSelection, propose, recomputeTotals, checkTransfer, chosenRows, addRows) uses
 * only carded products with a positive balance. It carries a sales line's need into depot rows of
 * the document. The view path (stockView, stockViewTable, stockViewOutput, stockViewHtml) keeps
 * every nonzero balance and ends in a total row. depotStockReport ties the view path to the report
 * screen.
 */
#include <QSqlQuery>
#include <cmath>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "documents/DocumentEditing.h"
#include "reports/ReportFile.h"
#include "stock/Catalogue.h"
#include "stock/DepotStock.h"
#include "stock/StockPanel.h"

namespace tolvek {

namespace {

const QString kPieces = QStringLiteral("###,###,###,###");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");

// Every quantity the selection stores or compares passes through here, so its tests act on the
// same 3 decimals its boxes show.
double box(double value) { return fmt::roundTo(value, 3); }

enum class Cards { Required, Optional };

// The depot rows of the group summed per product by the server, in one pass over the group's
// index, then matched with their cards: the same sums a walk over the rows in product order gives,
// without sending every row over.
std::vector<DepotStockRow> sums(Connection& connection, const QString& group, Cards cards,
                                bool (*listed)(double in, double out)) {
  // INNER JOIN drops products that have no card in the group; LEFT JOIN keeps them, with their
  // card columns empty.
  const QString join =
      cards == Cards::Required ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN");
  // The group is bound under two names, one for each place it appears in the statement.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT S.UrunKodu, S.Giris, S.Cikis, P.BirimMik, P.Tm1, P.Tanim FROM "
                     "(SELECT UrunKodu, SUM(Giris) AS Giris, SUM(Cikis) AS Cikis FROM tlvkd "
                     "WHERE GrupKodu = :g GROUP BY UrunKodu) AS S ") +
          join +
          QStringLiteral(" tlvkp AS P ON P.GrupKodu = :p AND P.UrunKodu = S.UrunKodu "
                         "ORDER BY S.UrunKodu"),
      {{QStringLiteral(":g"), group}, {QStringLiteral(":p"), group}},
      QStringLiteral("Grup %1 depo mevcudu okunurken").arg(group));
  std::vector<DepotStockRow> rows;
  while (q.next()) {
    const double in = col::number(q, 1);
    const double out = col::number(q, 2);
    // The filter sees the product's summed in and out, not single rows, so one product gives at
    // most one row.
    if (!listed(in, out)) continue;
    DepotStockRow r;
    r.DepKodu = col::text(q, 0);
    r.BirimMik = col::number(q, 3);
    r.Boy = col::number(q, 4);
    r.Tanim = col::text(q, 5);
    // Example: in 10 and out 4 give MevAd 6, and with BirimMik 2.5 that makes MevMik 15.
    r.MevAd = in - out;
    r.MevMik = r.MevAd * r.BirimMik;
    rows.push_back(r);
  }
  return rows;
}

ReportTable viewTable() {
  std::vector<ReportColumn> columns = {
      ReportColumn::text(QStringLiteral("DepKodu"), 24, QStringLiteral("Ürün Kodu"),
                         QStringLiteral("Ürün Kodu")),
      ReportColumn::number(QStringLiteral("BirimMik"), kQuantity, QStringLiteral("Miktar/Ad"),
                           QStringLiteral("Miktar/Adet")),
      ReportColumn::number(QStringLiteral("MevAd"), kPieces, QStringLiteral("Mevcut Adet"),
                           QStringLiteral("Mevcut Adet")),
      ReportColumn::number(QStringLiteral("MevMik"), kQuantity, QStringLiteral("Mevcut Miktar"),
                           QStringLiteral("Mevcut Miktar"))};
  // Starting from 1 leaves the product code's header as it is and right-aligns the three numeric
  // headers.
  for (std::size_t i = 1; i < columns.size(); ++i) columns[i].headerAlign = Align::Right;
  return ReportTable(std::move(columns), QStringLiteral("DepKodu"));
}

}  // namespace

namespace depot {

std::vector<DepotStockRow> onHand(Connection& connection, const QString& group) {
  // Strictly greater, so products whose balance is zero or negative are never offered for
  // selection.
  return sums(connection, group, Cards::Required, [](double in, double out) { return in > out; });
}

std::vector<DepotStockRow> stockView(Connection& connection, const QString& group) {
  // Negative balances are listed too; only a balance of exactly 0 is left out.
  return sums(connection, group, Cards::Optional,
              [](double in, double out) { return in - out != 0; });
}

double totalOnHand(const std::vector<DepotStockRow>& rows) {
  // Summed in long double; an empty list gives 0.
  long double total = 0;
  for (const DepotStockRow& r : rows) total += r.MevMik;
  return static_cast<double>(total);
}

double openQuantity(const Document& d, int line) {
  // A line outside the document gives 0, which is under kLeastDistributed, so no distribution
  // opens for it.
  if (line < 0 || line >= static_cast<int>(d.lines.size())) return 0;
  const DocumentLine& l = d.lines[line];
  // Example: Miktar 10 with a depot total of 7.4 leaves 2.6 to distribute.
  return l.Miktar - box(documents::depotTotal(d, l.GrupKodu));
}

DepotSelection startSelection(Connection& connection, qint64 evNo, const QString& group,
                              double need, const QDate& date) {
  return startSelection(onHand(connection, group), evNo, group, need, date);
}

DepotSelection startSelection(std::vector<DepotStockRow> rows, qint64 evNo, const QString& group,
                              double need, const QDate& date) {
  DepotSelection s;
  s.EvNo = evNo;
  s.GrKodu = group;
  s.date = date;
  s.rows = std::move(rows);
  s.MAToplam = box(totalOnHand(s.rows));
  s.IsMiktar = box(need);
  // Example: a need of 12 against 8.5 on hand becomes 8.5, which then equals MAToplam, so propose
  // takes everything on hand.
  if (s.IsMiktar > s.MAToplam) s.IsMiktar = s.MAToplam;
  // Stays 0 when MAToplam is under 1, because recomputeTotals then returns without touching it.
  s.CToplam = 0;
  // The proposal comes first so that the totals below are computed from the proposed counts.
  propose(s);
  recomputeTotals(s);
  return s;
}

void propose(DepotSelection& s) {
  // Below 1 on hand, no counts are proposed and each CikAd keeps what it held.
  if (s.MAToplam < 1) return;
  // Both sides are boxed to 3 decimals, so a need that was capped to the stock matches it exactly.
  if (s.IsMiktar == s.MAToplam) {
    for (DepotStockRow& r : s.rows) r.CikAd = r.MevAd;
    return;
  }
  // The share is a percentage. Example: need 30 of 120 gives 25; a product with MevMik 48 and
  // BirimMik 2.5 gets trunc(48 × 25 × 0.01 / 2.5) = trunc(4.8) = 4 pieces.
  const long double share = static_cast<long double>(s.IsMiktar) * 100 / s.MAToplam;
  for (DepotStockRow& r : s.rows) {
    // Same share of every product's stock, so the proposal never exceeds the need.
    r.CikAd = r.BirimMik == 0
                  ? 0.0
                  : static_cast<double>(std::trunc(r.MevMik * share * 0.01L / r.BirimMik));
  }
}

void recomputeTotals(DepotSelection& s) {
  // Below 1 on hand, CikMik and CToplam keep their earlier values.
  if (s.MAToplam < 1) return;
  long double total = 0;
  for (DepotStockRow& r : s.rows) {
    r.CikMik = r.BirimMik * r.CikAd;
    total += r.CikMik;
  }
  s.CToplam = box(static_cast<double>(total));
}

MaybeRefusal checkTransfer(DepotSelection& s, qint64 talNo) {
  // Counts typed after the last recomputation are the choice: they are never taken for none.
  recomputeTotals(s);
  // The instruction number is tested before the choice, so a transfer with neither is refused for
  // the number.
  if (talNo < 1) return Refusal::error(invalidInstruction);
  // The test is on quantity, not pieces. Example: 1 piece at BirimMik 0.5 gives CToplam 0.5 and is
  // refused as nothing chosen.
  if (s.CToplam < 1) return Refusal::error(nothingChosen);
  return std::nullopt;
}

std::vector<DocumentDepotRow> chosenRows(const DepotSelection& s, qint64 talNo) {
  std::vector<DocumentDepotRow> out;
  for (const DepotStockRow& r : s.rows) {
    // Only a count of exactly 0 is skipped.
    if (r.CikAd == 0) continue;
    DocumentDepotRow d;
    d.GrupKodu = s.GrKodu;
    d.UrunKodu = r.DepKodu;
    d.Tarih = s.date;
    // The instruction number is stored in the row's Sira.
    d.Sira = talNo;
    d.Miktar = r.CikAd;
    d.BirimMik = r.BirimMik;
    // The instruction and the check list print the product by its name.
    d.Tanim = r.Tanim;
    out.push_back(d);
  }
  return out;
}

void addRows(Document& d, const std::vector<DocumentDepotRow>& rows) {
  // Taken by value, so the clamp below changes the document's copy and not the caller's rows.
  for (DocumentDepotRow r : rows) {
    if (r.Sira < 0) r.Sira = 0;
    d.depot.push_back(r);
  }
  // The document is sorted once, after all the rows are in.
  documents::sortRows(d);
}

ReportTable stockViewTable(const std::vector<DepotStockRow>& rows) {
  ReportTable t = viewTable();
  for (const DepotStockRow& r : rows) {
    const int i = t.addRow();
    t.set(i, QStringLiteral("DepKodu"), r.DepKodu);
    t.set(i, QStringLiteral("BirimMik"), r.BirimMik);
    t.set(i, QStringLiteral("MevAd"), r.MevAd);
    t.set(i, QStringLiteral("MevMik"), r.MevMik);
  }
  return t;
}

ReportOutput stockViewOutput(const QString& group, const std::vector<DepotStockRow>& rows) {
  ReportOutput out;
  out.table = stockViewTable(rows);
  ReportTable& t = out.table;
  // The total row is added after the product rows; stockViewHtml relies on it being the last row.
  const int total = t.addRow();
  for (const char* blank : {"DepKodu", "BirimMik", "MevAd"}) {
    // A null QVariant leaves the first three cells of the total row blank.
    t.set(total, QLatin1String(blank), QVariant());
  }
  // The total is the boxed sum of MevMik over the same rows the grid shows.
  t.set(total, QStringLiteral("MevMik"), box(totalOnHand(rows)));
  out.label1 = group;
  return out;
}

QString stockViewHtml(const ReportDefinition& report, const ReportOutput& output) {
  const ReportTable& t = output.table;
  QString html = reportfile::head(report.title, report.heading, {output.label1});
  for (const ReportColumn& c : t.columns())
    html += reportfile::headerCell(c.fileCaption, c.headerAlign);
  // Example: 5 product rows plus the total give rowCount 6, so rows 0 to 4 are written here and
  // row 5 below.
  const int rows = t.rowCount() - 1;  // the last row is the total
  for (int r = 0; r < rows; ++r) {
    html += QStringLiteral("<tr>");
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) {
      html += reportfile::cell(t.fileText(r, c), t.column(c).cellAlign);
    }
    html += QStringLiteral("</tr>");
  }
  const int last = static_cast<int>(t.columns().size()) - 1;
  // Three literal blank cells stand for the first three columns, and the total row's last column
  // is written after them.
  html += QStringLiteral("<tr><td> </td><td align=right> </td><td align=right> </td>") +
          reportfile::cell(t.fileText(rows, last), Align::Right) + QStringLiteral("</tr>");
  return html + reportfile::tail();
}

}  // namespace depot

const ReportDefinition& depotStockReport() {
  // Built on the first call and shared by every later one.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("depot-stock");
    d.screen = QStringLiteral("TDepoGor");
    d.caption = QStringLiteral("Depo Mevcut");
    d.parameters = ParameterScreen::None;
    d.title = QStringLiteral("Satış Raporu");
    d.heading = QStringLiteral("DEPO MEVCUT RAPORU");
    d.defaultFileName = QStringLiteral("depomevcut.xls");
    // The view has its grid and its report file, no printed listing.
    d.printable = false;
    d.compute = [](TDM& dm) {
      const QString group = dm.report.group;
      // An unknown group is refused before any stock is read.
      if (!stock::findGroup(dm.connection(), group)) throw InputError(stock::unknownGroup(group));
      return depot::stockViewOutput(group, depot::stockView(dm.connection(), group));
    };
    d.html = depot::stockViewHtml;
    return d;
  }();
  return report;
}

}  // namespace tolvek
