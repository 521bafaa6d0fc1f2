/*
 * Builds the stock card report of one group. stockCardOutput looks the group up and loads the
 * panel's movements, their shown prices and their totals. It then walks the movements once through
 * two running average costs, the stock panel's and production's, and writes one row per movement
 * from their states. Three total rows from the panel's totals close the table. stockCardReport
 * holds the report's fixed definition, whose compute step passes the session's group, reveal
 * choice and two rights to stockCardOutput.
 */
#include "stock/StockCardReport.h"

#include "app/TDM.h"
#include "stock/Catalogue.h"
#include "stock/StockCost.h"
#include "stock/StockOpening.h"
#include "stock/StockPanel.h"

namespace tolvek {

namespace {
const QString kNumber = QStringLiteral("###,###,###,##0");
const QString kPrice = QStringLiteral("###,###,###,##0.00");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kProduction = QStringLiteral("###,###,###,##0.0000");

ReportTable cardTable() {
  return ReportTable(
      {ReportColumn::date("Tarih", "Tarih", "Tarih"),
       ReportColumn::number("EvrakNo", kNumber, "Evrak No", "Evrak No"),
       ReportColumn::text("Tip", 4, "Tip", "Tip", Align::Center),
       ReportColumn::number("Fiyat", kPrice, "Fiyat", "Fiyat"),
       ReportColumn::number("Giris", kQuantity, "Giriş", "Giriş"),
       ReportColumn::number("Cikis", kQuantity, "Çıkış", "Çıkış"),
       ReportColumn::number("Bakiye", kQuantity, "Bakiye", "Bakiye"),
       ReportColumn::number("Maliyet", kPrice, "Maliyet", "Maliyet"),
       ReportColumn::number("Imalat", kProduction, "İmalat Maliyeti", "İmalat Maliyeti"),
       ReportColumn::text("Gecersiz", 1, "!", "!", Align::Center)});
}

// A total row: its name under "Tip", the given cells, every other cell empty.
void totalRow(ReportTable& t, const QString& name,
              std::initializer_list<std::pair<const char*, double>> cells) {
  // Every column is first set to a null value, so a total row leaves the columns it does not name
  // empty; the named cells are then written over them.
  const int r = t.addRow();
  for (const ReportColumn& c : t.columns()) t.set(r, c.name, QVariant());
  t.set(r, "Tip", name);
  for (const auto& [column, value] : cells) t.set(r, QLatin1String(column), value);
}
}  // namespace

ReportOutput stockCardOutput(Connection& connection, const QString& group, bool reveal,
                             bool mayReveal, bool maySeePrices) {
  // The group is checked before anything is loaded, so an unknown code ends in an InputError with
  // no movement reads; card also gives the code and name for the label.
  const auto card = stock::findGroup(connection, group);
  if (!card) throw InputError(stock::unknownGroup(group));
  const PanelData d = stock::loadPanel(connection, group, reveal && mayReveal, maySeePrices);
  ReportOutput out;
  out.table = cardTable();
  ReportTable& t = out.table;
  // The panel walk values receipts at the shown price. The production walk ignores it and values
  // them at the net price, so its cost stays unmasked even when prices are hidden.
  RunningAverageCost panel(CostRules::stockPanel());
  RunningAverageCost production(CostRules::production());
  for (size_t i = 0; i < d.movements.size(); ++i) {
    const Movement& m = d.movements[i];
    panel.add(m, d.shown[i]);
    production.add(m);
    // state() is read after add. So after a row that leaves the balance below 0.001, Maliyet shows
    // 0: the panel's rules empty the cost then, while production's never do.
    const CostState& p = panel.state();
    const CostState& q = production.state();
    const int r = t.addRow();
    t.set(r, "Tarih", m.Tarih);
    t.set(r, "EvrakNo", static_cast<double>(m.EvrakNo));
    t.set(r, "Tip", m.EvrakTip);
    t.set(r, "Fiyat", d.shown[i]);
    t.set(r, "Giris", m.Giris);
    t.set(r, "Cikis", m.Cikis);
    // The running balance of the rows with a digit type; rows of other types leave it as it was.
    t.set(r, "Bakiye", static_cast<double>(p.in - p.out));
    t.set(r, "Maliyet", static_cast<double>(p.P));
    t.set(r, "Imalat", static_cast<double>(q.P));
    // Marked while production's walk has gone negative at any earlier row or its unit cost is
    // below 0.001; once negative, every later row keeps the mark.
    t.set(r, "Gecersiz", q.valid() ? QString() : QStringLiteral("!"));
  }
  const PanelTotals& s = d.totals;
  // loadPanel's own walk ran over the same rows with the same rules and shown prices, so this
  // Maliyet equals the last movement row's.
  totalRow(t, QStringLiteral("Grup"),
           {{"Giris", s.groupIn},
            {"Cikis", s.groupOut},
            {"Bakiye", s.groupBalance},
            {"Maliyet", s.cost}});
  totalRow(t, QStringLiteral("Depo"),
           {{"Giris", s.depotIn}, {"Cikis", s.depotOut}, {"Bakiye", s.depotBalance}});
  // The depot's outgoing quantity not yet approved goes under Bakiye; panelTotals does not fill
  // this or the Depo figures unless it counted the depot.
  totalRow(t, QStringLiteral("Sevk"), {{"Bakiye", s.waiting}});
  out.label1 = QStringLiteral("Stok Kartı %1 - %2").arg(card->GrupKodu, card->Tanim);
  return out;
}

const ReportDefinition& stockCardReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("stock-card");
    d.screen = QStringLiteral("TAnaStok");
    d.caption = QStringLiteral("Stok Panel");
    d.parameters = ParameterScreen::None;
    d.title = QStringLiteral("Stok Kartı");
    d.heading = QStringLiteral("STOK KARTI");
    d.defaultFileName = QStringLiteral("stokkart.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("StokKart");
    d.listing.captions = {{QStringLiteral("Tarih"), 1},
                          {QStringLiteral("Evrak No"), 24, Align::Right},
                          {QStringLiteral("Tip"), 26},
                          {QStringLiteral("Fiyat"), 40, Align::Right},
                          {QStringLiteral("Giriş"), 53, Align::Right},
                          {QStringLiteral("Çıkış"), 66, Align::Right},
                          {QStringLiteral("Bakiye"), 79, Align::Right},
                          {QStringLiteral("Maliyet"), 93, Align::Right},
                          {QStringLiteral("İmalat Maliyeti"), 110, Align::Right},
                          {QStringLiteral("!"), 112}};
    // Field names are the table's column names and captions its headings, at the same positions;
    // each numeric field's last value equals its column's format decimals above.
    d.listing.fields = {{QStringLiteral("Tarih"), 1},
                        {QStringLiteral("EvrakNo"), 24, Align::Right, 0, 18, 0},
                        {QStringLiteral("Tip"), 26},
                        {QStringLiteral("Fiyat"), 40, Align::Right, 0, 18, 2},
                        {QStringLiteral("Giris"), 53, Align::Right, 0, 18, 3},
                        {QStringLiteral("Cikis"), 66, Align::Right, 0, 18, 3},
                        {QStringLiteral("Bakiye"), 79, Align::Right, 0, 18, 3},
                        {QStringLiteral("Maliyet"), 93, Align::Right, 0, 18, 2},
                        {QStringLiteral("Imalat"), 110, Align::Right, 0, 18, 4},
                        {QStringLiteral("Gecersiz"), 112}};
    d.compute = [](TDM& dm) {
      // The reveal is the cost label's: only for a clerk whose position 1 is above '2'.
      return stockCardOutput(dm.connection(), dm.report.group, dm.report.showPrices,
                             dm.right(1, '3'), dm.right(1, '2'));
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
