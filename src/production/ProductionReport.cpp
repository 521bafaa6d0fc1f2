/*
 * Builds the production inventory report. One query reads the production slip rows of a group-code
 * range up to a date, ordered by group and then in stock history order. GroupWalk folds each
 * group's rows into totals and a running average cost, and its close writes the group's row and
 * adds the balance value to a grand total. reportOutput drives that walk, and productionReport
 * wraps it in a ReportDefinition whose compute takes the range and date from the session's report
 * parameters.
 */
#include "production/ProductionReport.h"

#include <QSqlQuery>

#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "stock/Stock.h"

namespace tolvek {

namespace {

// Quantities show 3 decimals, cost and amount 2; the amount mask carries one more thousands group.
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kCost = QStringLiteral("###,###,###,##0.00");
const QString kAmount = QStringLiteral("###,###,###,###,##0.00");
// The product-code column's name. It is also given to ReportTable with the column list, and
// reportGroup reads rows back by it.
const QString kCode = QStringLiteral("Urun Kodu");

ReportTable reportTable() {
  std::vector<ReportColumn> columns = {
      ReportColumn::text(kCode, 30, QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::text(QStringLiteral("ADI"), 40, QStringLiteral("Adı"), QStringLiteral("Adı")),
      ReportColumn::number(QStringLiteral("Giris"), kQuantity, QStringLiteral("Giriş"),
                           QStringLiteral("Giriş")),
      ReportColumn::number(QStringLiteral("Cikis"), kQuantity, QStringLiteral("Çıkış"),
                           QStringLiteral("Çıkış")),
      ReportColumn::number(QStringLiteral("Bakiye"), kQuantity, QStringLiteral("Bakiye"),
                           QStringLiteral("Bakiye")),
      ReportColumn::number(QStringLiteral("Maliyet"), kCost, QStringLiteral("Maliyet"),
                           QStringLiteral("Maliyet")),
      ReportColumn::number(QStringLiteral("Tutar"), kAmount, QStringLiteral("Tutar"),
                           QStringLiteral("Tutar"))};
  // Index 2 onward are the numeric columns (Giris to Tutar), so only their headers align right.
  for (std::size_t i = 2; i < columns.size(); ++i) columns[i].headerAlign = Align::Right;
  return ReportTable(std::move(columns), kCode);
}

// One group's walk over its slip rows in history order. Production output raises the running
// quantity and value; consumption takes its own price out of them, or empties them when it takes
// more than was produced, so that later output starts a new average.
struct GroupWalk {
  QString code;
  QString name;
  // `in` and `out` sum every row's Giris and Cikis whatever its direction. `quantity` and `value`
  // are the running stock behind the average, and `cost` is the last average taken.
  long double in = 0;
  long double out = 0;
  long double quantity = 0;
  long double value = 0;
  long double cost = 0;

  // Example: produce 10 at 5 (quantity 10, value 50, cost 5); consume 4 at 5 (quantity 6, value
  // 30, cost stays 5); consume 8 (more than 6, so both become 0); produce 2 at 7 (cost 7). A row
  // with equal Giris and Cikis only adds to `in` and `out`.
  void add(double price, double giris, double cikis) {
    in += giris;
    out += cikis;
    if (giris > cikis) {
      quantity += giris;
      value += static_cast<long double>(price) * giris;
      // The average changes only while both quantity and value are positive; otherwise the
      // previous cost stands.
      if (quantity > 0 && value > 0) cost = value / quantity;
    } else if (cikis > giris) {
      // Consumption leaves `cost` as it was and takes value out at the row's own price, not at the
      // average.
      if (cikis <= quantity) {
        quantity -= cikis;
        value -= static_cast<long double>(price) * cikis;
      } else {
        quantity = 0;
        value = 0;
      }
    }
  }

  // The group's row when production brought any of it in; its value joins the grand total
  // whatever its sign, while the row's own amount never goes below 0.
  void close(ReportTable& t, long double& total) const {
    // The balance comes from all-row totals, not from the running quantity, so a group emptied by
    // over-consumption still shows in − out.
    const long double balance = in - out;
    // The total is added before the production test below, so groups without a row still count,
    // negative balances included.
    total += balance * cost;
    if (in <= 0.001L) return;
    const int r = t.addRow();
    t.set(r, kCode, code);
    t.set(r, QStringLiteral("ADI"), name);
    t.set(r, QStringLiteral("Giris"), static_cast<double>(in));
    t.set(r, QStringLiteral("Cikis"), static_cast<double>(out));
    t.set(r, QStringLiteral("Bakiye"), static_cast<double>(balance));
    t.set(r, QStringLiteral("Maliyet"), static_cast<double>(cost));
    // Example: in 10, out 12, cost 5 gives Bakiye −2 and Tutar 0, while −10 went into the grand
    // total.
    t.set(r, QStringLiteral("Tutar"), static_cast<double>(balance > 0 ? balance * cost : 0));
  }
};

}  // namespace

namespace production {

ReportOutput reportOutput(Connection& connection, const QString& firstCode, const QString& lastCode,
                          const QDate& lastDate) {
  ReportOutput out;
  out.table = reportTable();
  out.label1 = QStringLiteral("%1 - %2 Hesapları İmalat Çıkış Raporu Tarih: %3")
                   .arg(firstCode, lastCode, fmt::shortDate(lastDate));
  // The INNER JOIN drops rows whose group has no tlvku entry. Ordering by group first keeps each
  // group's rows together, which the loop's group-change test relies on.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT tlvks.GrupKodu, tlvku.Tanim, tlvks.Fiyat, tlvks.Giris, tlvks.Cikis "
                     "FROM tlvks INNER JOIN tlvku ON tlvks.GrupKodu = tlvku.GrupKodu "
                     "WHERE tlvks.EvrakTip = :tip AND tlvks.GrupKodu >= :FIlkHes AND "
                     "tlvks.GrupKodu <= :FSonHes AND tlvks.Tarih <= :FSonTar "
                     "ORDER BY tlvks.GrupKodu, ") +
          QLatin1String(stock::kHistoryOrder),
      {{QStringLiteral(":tip"), kSlipType},
       {QStringLiteral(":FIlkHes"), firstCode},
       {QStringLiteral(":FSonHes"), lastCode},
       {QStringLiteral(":FSonTar"), lastDate}},
      QStringLiteral("İmalat envanteri okunurken"));
  ReportTable& t = out.table;
  long double total = 0;
  GroupWalk group;
  bool any = false;
  // A read that fails halfway ends the rows as the last one read; the report shows what came
  // before it and its total row, as it always has.
  while (q.next()) {
    const QString code = col::text(q, 0);
    // `any` marks the first row, so a first group whose code is empty still starts a walk of its
    // own.
    if (!any || code != group.code) {
      if (any) group.close(t, total);
      // The aggregate initialisation resets every running figure to 0 for the new group.
      group = GroupWalk{code, col::text(q, 1)};
      any = true;
    }
    group.add(col::number(q, 2), col::number(q, 3), col::number(q, 4));
  }
  // Closes the last group; with no rows at all, the report has only the total row below, at 0.
  if (any) group.close(t, total);
  // The total row fills only ADI and Tutar, so its product code stays empty for reportGroup.
  const int r = t.addRow();
  t.set(r, QStringLiteral("ADI"), QStringLiteral("Genel Toplam"));
  t.set(r, QStringLiteral("Tutar"), static_cast<double>(total));
  return out;
}

QString reportGroup(const ReportOutput& output, int row) { return output.table.text(row, kCode); }

}  // namespace production

const ReportDefinition& productionReport() {
  // A function-local static built by the lambda on the first call only, and returned by reference
  // after that.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("production");
    d.screen = QStringLiteral("TImEnv");
    d.caption = QStringLiteral("İmalat Envanter");
    d.parameters = ParameterScreen::Stock;
    // The grid and the printed listing only.
    d.hasFile = false;
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    // Every listing field sits 2 columns right of its caption. The name column is not printed, and
    // the code prints under "Stok Kodu".
    d.listing.captions = {{QStringLiteral("Stok Kodu"), 1},
                          {QStringLiteral("Giriş"), 42, Align::Right},
                          {QStringLiteral("Çıkış"), 57, Align::Right},
                          {QStringLiteral("Bakiye"), 72, Align::Right},
                          {QStringLiteral("Maliyet"), 91, Align::Right},
                          {QStringLiteral("Tutar"), 113, Align::Right}};
    d.listing.fields = {{kCode, 1},
                        {QStringLiteral("Giris"), 44, Align::Right, 0, 18, 2},
                        {QStringLiteral("Cikis"), 59, Align::Right, 0, 18, 2},
                        {QStringLiteral("Bakiye"), 74, Align::Right, 0, 18, 2},
                        {QStringLiteral("Maliyet"), 93, Align::Right, 0, 18, 2},
                        {QStringLiteral("Tutar"), 115, Align::Right, 0, 18, 2}};
    // Runs with the range and date held in the session's report parameters.
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      return production::reportOutput(dm.connection(), p.firstCode, p.lastCode, p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
