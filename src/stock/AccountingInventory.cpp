/*
 * Values the stock groups of a code range at the end of a period and rolls them up by accounting
 * code. Each group's movement history up to the last date is walked through RunningAverageCost
 * under the accounting rules for the first date. The group's end state becomes five sums tagged
 * with its accounting code. Blank codes and zero balances are dropped, the groups are sorted by
 * code, and each run of one code becomes a row with its average cost, followed by a grand total
 * row.
 */
#include "stock/AccountingInventory.h"

#include <algorithm>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "data/TurkishText.h"
#include "stock/GroupInventory.h"
#include "stock/StockCost.h"

namespace tolvek {

namespace {

const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kCost = QStringLiteral("###,###,###,##0.00");
const QString kAmount = QStringLiteral("###,###,###,###,##0.00");
const QString kAccount = QStringLiteral("MuhKod");
// The order here matches the indexes of GroupValue::sums and the listing's fields.
const QString kSummed[] = {QStringLiteral("Stok"), QStringLiteral("Giris"), QStringLiteral("Cikis"),
                           QStringLiteral("Bakiye"), QStringLiteral("Tutar")};

ReportTable accountingTable() {
  auto number = [](const QString& name, const QString& caption, const QString& pattern) {
    ReportColumn c = ReportColumn::number(name, pattern, caption, caption);
    c.headerAlign = Align::Right;
    return c;
  };
  std::vector<ReportColumn> columns = {
      ReportColumn::text(QStringLiteral("MuhAna"), 4, QString()),
      ReportColumn::text(kAccount, 12, QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::text(QStringLiteral("Urun Kodu"), 30, QString()),
      ReportColumn::text(QStringLiteral("ADI"), 40, QString()),
      number(kSummed[0], QStringLiteral("Stok"), kQuantity),
      number(kSummed[1], QStringLiteral("Giriş"), kQuantity),
      number(kSummed[2], QStringLiteral("Çıkış"), kQuantity),
      number(kSummed[3], QStringLiteral("Bakiye"), kQuantity),
      number(QStringLiteral("Maliyet"), QStringLiteral("Maliyet"), kCost),
      number(kSummed[4], QStringLiteral("Tutar"), kAmount)};
  return ReportTable(std::move(columns), kAccount);
}

// A group's valuation, before the roll-up: Stok, Giris, Cikis, Bakiye, Tutar.
struct GroupValue {
  QString account;
  double sums[5] = {};
};

GroupValue groupValue(const QString& account, const CostState& s) {
  // An example: openingIn 10, openingOut 4, in 25, out 12 give Stok 6, Giris 15, Cikis 8, Bakiye
  // 13 and Tutar 13 × P. A balance at or below 0 is valued at 0.
  const long double balance = s.in - s.out;
  GroupValue g{account};
  g.sums[0] = static_cast<double>(s.openingIn - s.openingOut);
  g.sums[1] = static_cast<double>(s.in - s.openingIn);
  g.sums[2] = static_cast<double>(s.out - s.openingOut);
  g.sums[3] = static_cast<double>(balance);
  g.sums[4] = static_cast<double>(balance > 0 ? balance * s.P : 0);
  return g;
}

}  // namespace

namespace stock {

ReportOutput accountingInventory(Connection& connection, const QString& firstCode,
                                 const QString& lastCode, const QDate& firstDate,
                                 const QDate& lastDate) {
  ReportOutput out;
  out.table = accountingTable();
  out.label1 = QStringLiteral("%1 - %2 Hesapları Muhasebe Stok Envanteri Tarih: %3 - %4")
                   .arg(firstCode, lastCode, fmt::shortDate(firstDate), fmt::shortDate(lastDate));
  QSqlQuery q = openGroupHistory(connection, firstCode, lastCode, lastDate);
  const CostRules rules = CostRules::accountingInventory(firstDate);
  std::vector<GroupValue> groups;
  RunningAverageCost walk(rules);
  Movement m;
  QString code;
  QString name;
  QString account;
  QString rowAccount;
  bool any = false;
  while (nextMovement(q, m, name, &rowAccount)) {
    // The walk restarts whenever GrupKodu differs from the previous row, so a group's rows must
    // arrive together to be valued as one. The account is taken from each group's first row only.
    if (!any || m.GrupKodu != code) {
      if (any) groups.push_back(groupValue(account, walk.state()));
      code = m.GrupKodu;
      account = rowAccount;
      walk = RunningAverageCost(rules);
      any = true;
    }
    walk.add(m);
  }
  // Pushes the last group. With no rows at all, only the zero totals row is produced.
  if (any) groups.push_back(groupValue(account, walk.state()));

  // Blank accounting codes and groups that closed at exactly 0 count nowhere.
  const QString blank = QStringLiteral("   ");
  std::erase_if(groups, [&](const GroupValue& g) {
    // Codes that sort before three blanks under latin5::compare are dropped. The balance test is
    // exact, so a tiny leftover balance keeps its group.
    return latin5::compare(g.account, blank) < 0 || g.sums[3] == 0;
  });
  // Sorts by the four-character main code, then by the whole code. The stable sort keeps the read
  // order of groups that share one account.
  std::stable_sort(groups.begin(), groups.end(), [](const GroupValue& a, const GroupValue& b) {
    const int main = latin5::compare(a.account.left(4), b.account.left(4));
    return main != 0 ? main < 0 : latin5::compare(a.account, b.account) < 0;
  });

  ReportTable& t = out.table;
  long double totals[5] = {};
  // After the sort, the groups of one account are adjacent. j runs to the end of that run, the
  // sums add up in long double, and i jumps to j.
  for (std::size_t i = 0; i < groups.size();) {
    long double sums[5] = {};
    std::size_t j = i;
    for (; j < groups.size() && groups[j].account == groups[i].account; ++j) {
      for (int k = 0; k < 5; ++k) sums[k] += groups[j].sums[k];
    }
    const int r = t.addRow();
    t.set(r, QStringLiteral("MuhAna"), groups[i].account.left(4));
    t.set(r, kAccount, groups[i].account);
    for (int k = 0; k < 5; ++k) {
      t.set(r, kSummed[k], static_cast<double>(sums[k]));
      totals[k] += sums[k];
    }
    // The average cost is Tutar / Bakiye only when both are above 0.001: Tutar 130 over Bakiye 13
    // gives 10. Any other case shows 0.
    const bool valued = sums[4] > 0.001L && sums[3] > 0.001L;
    t.set(r, QStringLiteral("Maliyet"), valued ? static_cast<double>(sums[4] / sums[3]) : 0.0);
    i = j;
  }
  // The totals row carries its caption in Urun Kodu and sets no Maliyet.
  const int r = t.addRow();
  t.set(r, QStringLiteral("Urun Kodu"), QStringLiteral("    Genel Toplam"));
  for (int k = 0; k < 5; ++k) t.set(r, kSummed[k], static_cast<double>(totals[k]));
  return out;
}

}  // namespace stock

const ReportDefinition& accountingInventoryReport() {
  // Built once, on the first call, and shared after that.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("accounting-inventory");
    d.screen = QStringLiteral("TMuhEnv");
    d.caption = QStringLiteral("Muhasebe Envanter");
    d.parameters = ParameterScreen::Stock;
    // The grid and the printed listing only.
    d.hasFile = false;
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    // Each caption shares its x position with the field below it, so the values line up under
    // their headings.
    d.listing.captions = {{QStringLiteral("Stok Kodu"), 1},
                          {QStringLiteral("Stok"), 38, Align::Right},
                          {QStringLiteral("Giriş"), 54, Align::Right},
                          {QStringLiteral("Çıkış"), 69, Align::Right},
                          {QStringLiteral("Bakiye"), 85, Align::Right},
                          {QStringLiteral("Maliyet"), 98, Align::Right},
                          {QStringLiteral("Tutar"), 115, Align::Right}};
    d.listing.fields = {{kAccount, 1},
                        {kSummed[0], 38, Align::Right, 0, 18, 3},
                        {kSummed[1], 54, Align::Right, 0, 18, 3},
                        {kSummed[2], 69, Align::Right, 0, 18, 3},
                        {kSummed[3], 85, Align::Right, 0, 18, 3},
                        {QStringLiteral("Maliyet"), 98, Align::Right, 0, 18, 2},
                        {kSummed[4], 115, Align::Right, 0, 18, 2}};
    // The five inputs are read from the shared dm.report that the parameter screen filled.
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      return stock::accountingInventory(dm.connection(), p.firstCode, p.lastCode, p.firstDate,
                                        p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
