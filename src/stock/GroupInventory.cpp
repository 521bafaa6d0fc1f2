/*
 * Builds the stock group inventory from one ordered read of the groups' movement history.
 * nextMovement reads each row by the GroupHistoryColumn indices, and groupInventory feeds each
 * group's contiguous run into a fresh RunningAverageCost. When the group code changes, it appends
 * the finished group's row from that cost state. A totals row follows the last group, and the
 * InventoryMarks payload records that it is there. inventoryGroup and isInventoryTotal find the
 * totals row by that mark and its place. The keep filters drop the totals row and clear the mark,
 * so later calls see plain group rows.
 */
#include "stock/GroupInventory.h"

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Format.h"
#include "data/NextRow.h"
#include "stock/StockCost.h"

namespace tolvek {

namespace {

const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kCost = QStringLiteral("###,###,###,##0.00");
const QString kAmount = QStringLiteral("###,###,###,###,##0.00");
const QString kCode = QStringLiteral("Urun Kodu");
const QString kName = QStringLiteral("ADI");
const QString kFlag = QStringLiteral("Uyar");
const QString kBalance = QStringLiteral("Bakiye");
const QString kTotal = QStringLiteral("    Genel Toplam");

// Whether the output still ends in its totals row; the filters take it away.
struct InventoryMarks {
  // Defaults to false, so an output with no mark is read as having no totals row.
  bool totalsLast = false;
};

ReportTable inventoryTable() {
  // Every numeric column gets a right-aligned header and its caption doubles as the file caption.
  auto quantity = [](const char* name, const QString& caption, const QString& pattern) {
    ReportColumn c = ReportColumn::number(QString::fromLatin1(name), pattern, caption, caption);
    c.headerAlign = Align::Right;
    return c;
  };
  ReportColumn flag =
      ReportColumn::text(kFlag, 1, QStringLiteral("!"), QStringLiteral("!"), Align::Center);
  flag.headerAlign = Align::Center;
  std::vector<ReportColumn> columns = {
      ReportColumn::text(kCode, 30, QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::text(kName, 40, QString()),
      flag,
      quantity("Stok", QStringLiteral("Stok"), kQuantity),
      quantity("Giris", QStringLiteral("Giriş"), kQuantity),
      quantity("Cikis", QStringLiteral("Çıkış"), kQuantity),
      quantity("Bakiye", QStringLiteral("Bakiye"), kQuantity),
      quantity("Maliyet", QStringLiteral("Maliyet"), kCost),
      quantity("Tutar", QStringLiteral("Tutar"), kAmount)};
  return ReportTable(std::move(columns), kCode);
}

// One group's row from the state its walk ended in.
void appendGroup(ReportTable& t, const QString& code, const QString& name, const CostState& s) {
  const int r = t.addRow();
  t.set(r, kCode, code);
  // When N is nonzero, the name cell shows "! " followed by firstNegative and the flag column is
  // set; otherwise the group's name is shown.
  if (s.N) {
    t.set(r, kName, QStringLiteral("! ") + QString::number(s.firstNegative));
    t.set(r, kFlag, QStringLiteral("!"));
  } else {
    t.set(r, kName, name);
  }
  const long double balance = s.in - s.out;
  // Example: openingIn 50, openingOut 20, in 80, out 35 give Stok 30, Giris 30, Cikis 15 and
  // Bakiye 45.
  t.set(r, QStringLiteral("Stok"), static_cast<double>(s.openingIn - s.openingOut));
  t.set(r, QStringLiteral("Giris"), static_cast<double>(s.in - s.openingIn));
  t.set(r, QStringLiteral("Cikis"), static_cast<double>(s.out - s.openingOut));
  t.set(r, kBalance, static_cast<double>(balance));
  t.set(r, QStringLiteral("Maliyet"), static_cast<double>(s.P));
  // A zero or negative balance is valued at 0, never at a negative amount.
  t.set(r, QStringLiteral("Tutar"), static_cast<double>(balance > 0 ? balance * s.P : 0));
}

void appendTotals(ReportTable& t) {
  const QString summed[] = {QStringLiteral("Stok"), QStringLiteral("Giris"),
                            QStringLiteral("Cikis"), kBalance, QStringLiteral("Tutar")};
  long double sums[5] = {};
  // Runs before the totals row is added, so it sums only the group rows; Maliyet is not summed and
  // its totals cell stays unset.
  for (int r = 0; r < t.rowCount(); ++r) {
    for (int i = 0; i < 5; ++i) sums[i] += t.number(r, summed[i]);
  }
  const int r = t.addRow();
  t.set(r, kCode, kTotal);
  for (int i = 0; i < 5; ++i) t.set(r, summed[i], static_cast<double>(sums[i]));
}

bool totalsLast(const ReportOutput& output) {
  // The pointer form of any_cast gives null when the payload is empty or holds another type, and
  // that reads as no totals row.
  const auto* marks = std::any_cast<InventoryMarks>(&output.payload);
  return marks && marks->totalsLast;
}

void keepGroups(ReportOutput& output, bool (*keep)(double balance)) {
  ReportTable& t = output.table;
  // Without a totals row this is -1, which matches no row.
  const int totals = totalsLast(output) ? t.rowCount() - 1 : -1;
  t.keepRows([&](int r) { return r != totals && keep(t.number(r, kBalance)); });
  // Cleared so that the last kept group is not later taken for the totals row.
  output.payload = InventoryMarks{false};
}

}  // namespace

namespace stock {

bool nextMovement(QSqlQuery& q, Movement& m, QString& name, QString* accounting) {
  // False after the last row; the text names the read in the error thrown when the cursor stops on
  // one.
  if (!nextRow(q, QString::fromUtf8(kGroupHistoryDoing))) return false;
  m.GrupKodu = col::text(q, ghGrupKodu);
  m.Tarih = col::date(q, ghTarih);
  m.EvrakTip = col::text(q, ghEvrakTip);
  m.EvrakNo = col::whole(q, ghEvrakNo);
  m.Sira = col::whole(q, ghSira);
  m.Fiyat = col::number(q, ghFiyat);
  m.Giris = col::number(q, ghGiris);
  m.Cikis = col::number(q, ghCikis);
  m.Indirim = col::number(q, ghIndirim);
  m.Kalitein = col::number(q, ghKalitein);
  name = col::text(q, ghTanim);
  // Only read when the caller asks for it.
  if (accounting) *accounting = col::text(q, ghHesTip);
  return true;
}

ReportOutput groupInventory(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate,
                            const QDate& lastDate) {
  ReportOutput out;
  out.table = inventoryTable();
  out.label1 = QStringLiteral("%1 - %2 Hesapları Grup Stok Envanteri Tarih: %3 - %4")
                   .arg(firstCode, lastCode, fmt::shortDate(firstDate), fmt::shortDate(lastDate));
  QSqlQuery q = openGroupHistory(connection, firstCode, lastCode, lastDate);
  const CostRules rules = CostRules::groupInventory(firstDate);
  ReportTable& t = out.table;
  QString code;
  QString name;
  RunningAverageCost cost(rules);
  Movement m;
  QString rowName;
  bool any = false;
  while (nextMovement(q, m, rowName)) {
    // The rows come ordered by group code, so each group is one contiguous run; a change of code
    // ends the previous group's run and restarts the cost.
    if (!any || m.GrupKodu != code) {
      if (any) appendGroup(t, code, name, cost.state());
      code = m.GrupKodu;
      name = rowName;
      cost = RunningAverageCost(rules);
      any = true;
    }
    cost.add(m);
  }
  // The last group's row; with no rows at all, a row of zeros under an empty code.
  appendGroup(t, code, name, cost.state());
  appendTotals(t);
  // Marks the row just added as the totals row for inventoryGroup, isInventoryTotal and the
  // filters.
  out.payload = InventoryMarks{true};
  return out;
}

QString inventoryGroup(const ReportOutput& output, int row) {
  // Rows outside the table and the totals row give an empty code.
  if (row < 0 || row >= output.table.rowCount() || isInventoryTotal(output, row)) return {};
  return output.table.text(row, kCode);
}

bool isInventoryTotal(const ReportOutput& output, int row) {
  return totalsLast(output) && row == output.table.rowCount() - 1;
}

void keepNegativeGroups(ReportOutput& output) {
  // Example: a balance of −0.005 is not kept here, and since it is below 0, keepPositiveGroups
  // drops it too.
  keepGroups(output, [](double balance) { return balance <= -0.009; });
}

void keepPositiveGroups(ReportOutput& output) {
  keepGroups(output, [](double balance) { return balance >= 0; });
}

}  // namespace stock

const ReportDefinition& groupInventoryReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("stock-inventory");
    d.screen = QStringLiteral("TGrpEnv");
    d.caption = QStringLiteral("Stok Grup Envanter");
    d.parameters = ParameterScreen::Stock;
    d.title = QStringLiteral("Stok Grup Mizan Dökümü");
    d.heading = QStringLiteral("STOK Grup MİZAN DÖKÜMÜ");
    d.defaultFileName = QStringLiteral("grupenvdokum.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    // The captions and the fields below share the same horizontal positions, so each value prints
    // under its heading.
    d.listing.captions = {{QStringLiteral("Stok Kodu"), 1},
                          {QStringLiteral("Stok"), 38, Align::Right},
                          {QStringLiteral("Giriş"), 54, Align::Right},
                          {QStringLiteral("Çıkış"), 69, Align::Right},
                          {QStringLiteral("Bakiye"), 85, Align::Right},
                          {QStringLiteral("Maliyet"), 98, Align::Right},
                          {QStringLiteral("Tutar"), 115, Align::Right}};
    d.listing.fields = {{kCode, 1},
                        {QStringLiteral("Stok"), 38, Align::Right, 0, 18, 3},
                        {QStringLiteral("Giris"), 54, Align::Right, 0, 18, 3},
                        {QStringLiteral("Cikis"), 69, Align::Right, 0, 18, 3},
                        {kBalance, 85, Align::Right, 0, 18, 3},
                        {QStringLiteral("Maliyet"), 98, Align::Right, 0, 18, 2},
                        {QStringLiteral("Tutar"), 115, Align::Right, 0, 18, 2}};
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      return stock::groupInventory(dm.connection(), p.firstCode, p.lastCode, p.firstDate,
                                   p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
