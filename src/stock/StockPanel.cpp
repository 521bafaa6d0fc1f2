// The stock panel's reads and totals.
#include "stock/StockPanel.h"

#include <QSqlQuery>

#include "data/Connection.h"
#include "stock/StockCost.h"

namespace tolvek::stock {

namespace {

// A LIKE pattern that matches `prefix` literally at the start: '!' escapes the pattern's own
// characters, so a '%' or '_' in a code is only itself.
QString literalPrefix(const QString& prefix) {
  // Example: the prefix "A_1" becomes "A!_1%".
  QString out;
  out.reserve(prefix.size() + 1);
  for (const QChar c : prefix) {
    if (c == u'!' || c == u'%' || c == u'_') out += u'!';
    out += c;
  }
  out += u'%';
  return out;
}

// An exact one-character match: "1" matches '1', but "10" does not.
bool isType(const QString& type, char c) { return type.size() == 1 && type.at(0) == QChar(c); }

}  // namespace

QString unknownGroup(const QString& code) {
  return QStringLiteral("Grup kodu bulunamadı: %1").arg(code);
}

std::vector<PanelGroup> panelGroups(Connection& connection, const QString& codePrefix,
                                    const std::optional<QString>& accountingPrefix) {
  // WHERE 1=1 lets each filter be appended with AND. An empty code prefix, or an absent or empty
  // accounting prefix, adds no filter.
  QString sql = QStringLiteral("SELECT GrupKodu, Tanim, HesTip FROM tlvku WHERE 1=1");
  Params params;
  if (!codePrefix.isEmpty()) {
    sql += QStringLiteral(" AND GrupKodu LIKE :kod ESCAPE '!'");
    params.emplace_back(QStringLiteral(":kod"), literalPrefix(codePrefix));
  }
  if (accountingPrefix && !accountingPrefix->isEmpty()) {
    sql += QStringLiteral(" AND HesTip LIKE :tanim ESCAPE '!'");
    params.emplace_back(QStringLiteral(":tanim"), literalPrefix(*accountingPrefix));
  }
  sql += QStringLiteral(" ORDER BY GrupKodu");
  std::vector<PanelGroup> out;
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Stok grupları okunurken"));
  while (q.next()) out.push_back({col::text(q, 0), col::text(q, 1), col::text(q, 2)});
  return out;
}

double shownPrice(const Movement& row, bool reveal, bool maySeePrices) {
  // Without the right, every price shows 1.00. With it, a reveal shows every row's net price;
  // otherwise only types 2, 5, 6 and Z show it. Example: a type "1" row at net 180 shows 180 when
  // revealed and 1.00 otherwise, and the panel's cost then values that receipt at 1.00.
  if (!maySeePrices) return 1.0;
  const QString& t = row.EvrakTip;
  if (reveal || isType(t, '2') || isType(t, '5') || isType(t, '6') || isType(t, 'Z')) {
    return static_cast<double>(netPrice(row));
  }
  return 1.0;
}

std::vector<double> shownPrices(const std::vector<Movement>& movements, bool reveal,
                                bool maySeePrices) {
  std::vector<double> out;
  out.reserve(movements.size());
  for (const Movement& m : movements) out.push_back(shownPrice(m, reveal, maySeePrices));
  return out;
}

std::vector<Movement> movements(Connection& connection, const QString& group) {
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, Cikis, "
                     "Indirim, Kdv, Kalitein FROM tlvks WHERE GrupKodu = :g ORDER BY ") +
          QLatin1String(kHistoryOrder),
      {{QStringLiteral(":g"), group}}, QStringLiteral("Grup %1 hareketleri okunurken").arg(group));
  std::vector<Movement> out;
  // QSqlQuery::size answers -1 when the driver cannot tell, so the reserve is only a hint.
  if (q.size() > 0) out.reserve(q.size());
  while (q.next()) {
    Movement& m = out.emplace_back();
    m.GrupKodu = group;  // shared, not read 50,000 times
    m.Tarih = col::date(q, 0);
    m.EvrakTip = col::text(q, 1);
    m.EvrakNo = col::whole(q, 2);
    m.Sira = col::whole(q, 3);
    m.Firma = col::text(q, 4);
    m.Dvz = col::text(q, 5);
    m.Fiyat = col::number(q, 6);
    m.Giris = col::number(q, 7);
    m.Cikis = col::number(q, 8);
    m.Indirim = col::number(q, 9);
    m.Kdv = col::number(q, 10);
    m.Kalitein = col::number(q, 11);
  }
  return out;
}

DepotSums depotSums(Connection& connection, const QString& group) {
  // The inner join leaves out the depot rows of products whose card is gone.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT D.Giris, D.Cikis, D.Onay, P.BirimMik FROM tlvkd AS D "
                     "INNER JOIN tlvkp AS P ON D.GrupKodu = P.GrupKodu AND D.UrunKodu = P.UrunKodu "
                     "WHERE D.GrupKodu = :g"),
      {{QStringLiteral(":g"), group}},
      QStringLiteral("Grup %1 depo hareketleri okunurken").arg(group));
  DepotSums s;
  const QString approved = QStringLiteral("E");
  while (q.next()) {
    // Depot quantities are in pieces; times the product's unit quantity they are in group units.
    // Example: 4 pieces out of a 2.5 unit product add 10 to out, and also to waiting unless Onay
    // is "E".
    const long double unit = col::number(q, 3);
    const long double out = col::number(q, 1) * unit;
    s.in += col::number(q, 0) * unit;
    s.out += out;
    if (col::text(q, 2) != approved) s.waiting += out;
    ++s.rows;
  }
  return s;
}

PanelData loadPanel(Connection& connection, const QString& group, bool reveal, bool maySeePrices) {
  PanelData d;
  d.movements = movements(connection, group);
  // Depot rows are read for the group of the movement list's rows: none without movements.
  if (!d.movements.empty()) d.depot = depotSums(connection, group);
  d.shown = shownPrices(d.movements, reveal, maySeePrices);
  // The first movement in the history order decides whether the depot totals count; with no
  // movements there is none, and they are not filled.
  d.totals = panelTotals(d.movements, d.shown, d.depot,
                         d.movements.empty() ? nullptr : &d.movements.front());
  return d;
}

PanelTotals panelTotals(const std::vector<Movement>& movements, const std::vector<double>& shown,
                        const DepotSums& depot, const Movement* current) {
  RunningAverageCost walk(CostRules::stockPanel());
  for (size_t i = 0; i < movements.size(); ++i) {
    // If the shown list is shorter than the movements, the rest are priced at 1.00, as if masked.
    walk.add(movements[i], i < shown.size() ? shown[i] : 1.0);
  }
  const CostState& s = walk.state();
  PanelTotals t;
  t.groupIn = static_cast<double>(s.in);
  t.groupOut = static_cast<double>(s.out);
  t.groupBalance = static_cast<double>(s.in - s.out);
  t.cost = static_cast<double>(s.P);
  // A string comparison: types such as "1" or "Z" count, while an empty type, "0" or "7" leave the
  // depot totals unfilled.
  const bool counted =
      current && current->EvrakTip > QLatin1String("0") && current->EvrakTip != QLatin1String("7");
  if (counted) {
    t.depotIn = static_cast<double>(depot.in);
    t.depotOut = static_cast<double>(depot.out);
    t.depotBalance = static_cast<double>(depot.in - depot.out);
    t.waiting = static_cast<double>(depot.waiting);
  }
  return t;
}

double proposedOpeningQuantity(const std::vector<Movement>& movements) {
  for (const Movement& m : movements) {
    // Only the first row numbered 0 of type "1" is looked at, the group row that saveOpening
    // writes; a quantity of 0.0009 or less proposes 0.
    if (m.EvrakNo == 0 && isType(m.EvrakTip, '1')) return m.Giris > 0.0009 ? m.Giris : 0.0;
  }
  return 0;
}

}  // namespace tolvek::stock
