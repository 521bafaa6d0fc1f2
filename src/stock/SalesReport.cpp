/*
 * Builds the sales report from the group history read up to the last date. For each group a
 * RunningAverageCost walks every movement from the group's first one, so the unit cost reflects
 * earlier stock, but only movements dated from firstDate count as sales. Types 5 and 6 add their
 * out quantity, and type 2 subtracts its in quantity as a return, each priced at netPrice and
 * costed at the walked unit cost. The close lambda writes a group's row and adds it into the
 * totals, which form the last row.
 */
#include "stock/SalesReport.h"

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "stock/GroupInventory.h"
#include "stock/StockCost.h"

namespace tolvek {

namespace {

const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kCost = QStringLiteral("###,###,###,##0.00");
const QString kAmount = QStringLiteral("###,###,###,###,##0.00");
const QString kCode = QStringLiteral("Urun Kodu");

ReportTable salesTable() {
  auto amount = [](const char* name, const QString& caption, const QString& file,
                   const QString& pattern) {
    ReportColumn c = ReportColumn::number(QString::fromLatin1(name), pattern, caption, file);
    c.headerAlign = Align::Right;
    return c;
  };
  std::vector<ReportColumn> columns = {
      ReportColumn::text(kCode, 30, QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::text(QStringLiteral("ADI"), 40, QStringLiteral("Adı"), QStringLiteral("Tanım"),
                         Align::Right),
      amount("Cikis", QStringLiteral("Satış Miktarı"), QStringLiteral("Satış Miktarı"), kQuantity),
      amount("Maliyet", QStringLiteral("Maliyet Tutarı"), QStringLiteral("Maliyet Tutarı"), kCost),
      amount("Tutar", QStringLiteral("Satış Tutarı"), QStringLiteral("Satış Tutarı"), kAmount),
      amount("Bakiye", QStringLiteral("Fark"), QStringLiteral("Fark"), kAmount)};
  return ReportTable(std::move(columns), kCode);
}

// What one group sold in the period, and at what cost.
struct GroupSales {
  // Kept as long double while summing and narrowed to double only when written to the table.
  long double sold = 0;
  long double amount = 0;
  long double cost = 0;
};

}  // namespace

namespace stock {

ReportOutput salesReport(Connection& connection, const QString& firstCode, const QString& lastCode,
                         const QDate& firstDate, const QDate& lastDate) {
  ReportOutput out;
  out.table = salesTable();
  out.label1 = QStringLiteral("%1 - %2 Hesapları Satış Raporu Tarih: %3 - %4")
                   .arg(firstCode, lastCode, fmt::shortDate(firstDate), fmt::shortDate(lastDate));
  QSqlQuery q = openGroupHistory(connection, firstCode, lastCode, lastDate);
  const CostRules rules = CostRules::sales();
  ReportTable& t = out.table;
  // Sums only the group rows actually written; groups under the threshold add nothing here.
  GroupSales all;
  GroupSales group;
  QString code;
  QString name;
  // Called on each change of group and once after the loop. A group whose net sales are 0.0009 or
  // less, e.g. one whose returns outweigh its sales, gets no row and stays out of the totals.
  auto close = [&] {
    if (group.sold <= 0.0009L) return;
    const int r = t.addRow();
    t.set(r, kCode, code);
    t.set(r, QStringLiteral("ADI"), name);
    t.set(r, QStringLiteral("Cikis"), static_cast<double>(group.sold));
    t.set(r, QStringLiteral("Maliyet"), static_cast<double>(group.cost));
    t.set(r, QStringLiteral("Tutar"), static_cast<double>(group.amount));
    // Fark is the margin; e.g. 10 sold at net price 5 with a unit cost of 3 gives Tutar 50,
    // Maliyet 30 and Fark 20.
    t.set(r, QStringLiteral("Bakiye"), static_cast<double>(group.amount - group.cost));
    all.sold += group.sold;
    all.amount += group.amount;
    all.cost += group.cost;
  };
  RunningAverageCost walk(rules);
  Movement m;
  QString rowName;
  // Marks that a group is open. It is needed because code starts empty and could otherwise equal
  // an empty group code.
  bool any = false;
  while (nextMovement(q, m, rowName)) {
    if (!any || m.GrupKodu != code) {
      if (any) close();
      code = m.GrupKodu;
      name = rowName;
      // A fresh walk for each group, so costs never carry over from one group to the next.
      walk = RunningAverageCost(rules);
      group = GroupSales{};
      any = true;
    }
    // Priced at the unit cost the row itself was walked at, before the stock ran empty.
    const long double unitCost = walk.add(m).P;
    // Skipped only after the walk, so earlier movements still shape the unit cost.
    if (m.Tarih < firstDate) continue;
    const long double price = netPrice(m);
    // Every other type only advances the cost walk.
    if (m.EvrakTip == QLatin1String("2")) {
      group.sold -= m.Giris;
      group.amount -= price * m.Giris;
      group.cost -= unitCost * m.Giris;
    } else if (m.EvrakTip == QLatin1String("5") || m.EvrakTip == QLatin1String("6")) {
      group.sold += m.Cikis;
      group.amount += price * m.Cikis;
      group.cost += unitCost * m.Cikis;
    }
  }
  // With no rows at all no group is closed, and only the zero totals row is written.
  if (any) close();
  // The totals row has no code, which salesGroup relies on.
  const int r = t.addRow();
  t.set(r, QStringLiteral("Cikis"), static_cast<double>(all.sold));
  t.set(r, QStringLiteral("Tutar"), static_cast<double>(all.amount));
  t.set(r, QStringLiteral("Bakiye"), static_cast<double>(all.amount - all.cost));
  return out;
}

QString salesGroup(const ReportOutput& output, int row) {
  // The totals row is the last one, and it has no code.
  if (row < 0 || row >= output.table.rowCount() - 1) return {};
  return output.table.text(row, kCode);
}

}  // namespace stock

const ReportDefinition& salesReportDefinition() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("sales");
    d.screen = QStringLiteral("TSatRapor");
    d.caption = QStringLiteral("Satış Raporu");
    d.parameters = ParameterScreen::Stock;
    d.title = QStringLiteral("Satış Raporu");
    d.heading = QStringLiteral("SATIŞ RAPORU");
    d.defaultFileName = QStringLiteral("satisraporu.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    d.listing.captions = {{QStringLiteral("Stok Kodu"), 1},
                          {QStringLiteral("Satış Miktarı"), 42, Align::Right},
                          {QStringLiteral("Satış Maliyeti"), 68, Align::Right},
                          {QStringLiteral("Satış Tutarı"), 91, Align::Right},
                          {QStringLiteral("Fark"), 113, Align::Right}};
    d.listing.fields = {{kCode, 1},
                        {QStringLiteral("Cikis"), 44, Align::Right, 0, 18, 2},
                        {QStringLiteral("Maliyet"), 70, Align::Right, 0, 18, 2},
                        {QStringLiteral("Tutar"), 93, Align::Right, 0, 18, 2},
                        {QStringLiteral("Bakiye"), 115, Align::Right, 0, 18, 2}};
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      // Passes the parameters unchanged; unlike the group movements report, the last code is not
      // widened here.
      return stock::salesReport(dm.connection(), p.firstCode, p.lastCode, p.firstDate, p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
