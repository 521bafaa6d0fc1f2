// Every statement of the stock opening balances.
#include <QSqlQuery>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Format.h"
#include "data/StoredText.h"
#include "stock/StockOpening.h"

namespace tolvek::stock {

namespace {
// A save writes rows only when the depot total or the group quantity reaches this; below it, the
// group's opening is only deleted.
constexpr double kSomething = 0.001;

// The group row in tlvks and the depot rows in tlvkd. openingFingerprint reads this same set and
// saveOpening checks it, so a fingerprint from one is comparable at the other.
std::vector<RowSet> openingRows(const QString& group) {
  return {{QStringLiteral("tlvks"), {{"EvrakNo", 0}, {"GrupKodu", group}}},
          {QStringLiteral("tlvkd"), {{"EvrakNo", 0}, {"GrupKodu", group}}}};
}
}  // namespace

double openingDepotTotal(const std::vector<OpeningLine>& lines) {
  long double sum = 0;
  // Pieces times unit quantity, summed in long double: 3 pieces of 2.5 add 7.5, and a line whose
  // card is gone adds nothing.
  for (const OpeningLine& l : lines) sum += static_cast<long double>(l.MevAd) * l.BirimMik;
  return static_cast<double>(sum);
}

MaybeRefusal checkOpeningValues(const StockOpening& o) {
  // Named as the opening window and a posted opening name them, a product by its row.
  std::vector<std::pair<QString, double>> values = {{QStringLiteral("GFiyat"), o.GFiyat},
                                                    {QStringLiteral("GToplam"), o.GToplam}};
  // values and places run in step: the two header values have no row place, and each product's
  // pieces get its row's place.
  std::vector<QString> places = {{}, {}};
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    values.emplace_back(QStringLiteral("MevAd"), o.lines[i].MevAd);
    places.push_back(rowPlace(i));
  }
  // Only the first value that fails is reported, header values before rows.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [field, value] = values[i];
    if (value < 0) {
      return Refusal::error(aboutField(
          places[i], field, QStringLiteral("Devir fiyatı, miktarı ve adetleri eksi olamaz.")));
    }
    // As every other document: what a DOUBLE keeps to the cent.
    if (!(value < kLargestAmount)) {
      // Written as !(value < limit), so a NaN is refused too.
      return Refusal::error(aboutField(
          places[i], field,
          QStringLiteral(
              "Devir fiyatı, miktarı ve adetleri en çok 9.999.999.999.999,99 olabilir.")));
    }
  }
  return std::nullopt;
}

bool openingWritesRows(const StockOpening& o) {
  // Example: no group quantity and lines totalling 0.0005 write nothing, so the save only removes
  // the old opening.
  return openingDepotTotal(o.lines) >= kSomething || o.GToplam >= kSomething;
}

MaybeRefusal checkOpening(const TDM& dm) {
  // Checked in this order: a closed period or a missing right is a warning, and a missing opening
  // date, needed to date the rows, is an error.
  if (dm.periodIsClosed()) return Refusal::warning(openingMsg::periodClosed);
  if (!dm.right(1, '3')) return Refusal::warning(openingMsg::noRight);
  if (!dm.openingDate.isValid()) return Refusal::error(msg::noOpeningDate);
  return std::nullopt;
}

MaybeRefusal addOpeningLine(std::vector<OpeningLine>& lines, const QString& group,
                            const std::optional<ProductChoice>& chosen) {
  // The chooser answers with the rows current when it closed: with no product current there is
  // nothing to add, and a row without a code would be written as one.
  if (!chosen || chosen->product.isEmpty()) return std::nullopt;
  if (chosen->group != group) return Refusal::error(openingMsg::notOfGroup);
  for (const OpeningLine& l : lines) {
    if (l.DepKodu == chosen->product) return Refusal::error(openingMsg::duplicate);
  }
  // The new line takes the chooser's unit quantity and 1 piece.
  lines.push_back({chosen->product, chosen->unitQuantity, 1});
  return std::nullopt;
}

std::vector<OpeningLine> openingLines(Connection& connection, const QString& group) {
  // The LEFT JOIN keeps depot rows whose product has no card; the pieces are read back from Giris,
  // where saveOpening writes them.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT D.UrunKodu, P.BirimMik, D.Giris FROM tlvkd AS D LEFT JOIN tlvkp AS P "
                     "ON P.UrunKodu = D.UrunKodu AND P.GrupKodu = D.GrupKodu "
                     "WHERE D.EvrakNo = 0 AND D.GrupKodu = :g ORDER BY D.GrupKodu, D.UrunKodu"),
      {{QStringLiteral(":g"), group}}, QStringLiteral("Grup %1 devri okunurken").arg(group));
  std::vector<OpeningLine> out;
  while (q.next()) out.push_back({col::text(q, 0), col::number(q, 1), col::number(q, 2)});
  return out;
}

StockOpening storedOpening(Connection& connection, const QString& group) {
  StockOpening o;
  o.group = group;
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT Tarih, Fiyat, Giris FROM tlvks WHERE EvrakNo = 0 AND GrupKodu = :g"),
      {{QStringLiteral(":g"), group}}, QStringLiteral("Grup %1 devri okunurken").arg(group));
  // Only the first group row is read; with none, the date stays invalid and the price and quantity
  // stay 0.
  if (q.next()) {
    o.date = col::date(q, 0);
    o.GFiyat = col::number(q, 1);
    o.GToplam = col::number(q, 2);
  }
  o.lines = openingLines(connection, group);
  return o;
}

Fingerprint openingFingerprint(Connection& connection, const QString& group) {
  return Fingerprint::read(connection, openingRows(group),
                           QStringLiteral("Grup %1 devri okunurken").arg(group));
}

Fingerprint saveOpening(Connection& connection, const StockOpening& o,
                        std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Grup %1 devri kaydedilirken").arg(o.group);
  const bool writes = openingWritesRows(o);
  // The deletes come first, depot rows then the group row, so a save replaces the opening; with
  // nothing to write, it ends after them.
  auto write = [&] {
    const Params group = {{QStringLiteral(":g"), o.group}};
    connection.exec(QStringLiteral("DELETE FROM tlvkd WHERE EvrakNo = 0 AND GrupKodu = :g"), group,
                    doing);
    connection.exec(QStringLiteral("DELETE FROM tlvks WHERE EvrakNo = 0 AND GrupKodu = :g"), group,
                    doing);
    if (!writes) return;
    // The group row is a type "1" receipt numbered 0 at the rounded price and quantity, so
    // movement walks value it as a receipt and proposedOpeningQuantity finds it.
    connection.exec(
        QStringLiteral("INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Dvz, Fiyat, "
                       "Giris, Cikis, Indirim, Kdv, Kalitein) VALUES (:g, :ktarih, :tip, :no, "
                       ":sira, :dvz, :fiyat, :giris, :cikis, :indirim, :kdv, :kalitein)"),
        {{QStringLiteral(":g"), o.group},
         {QStringLiteral(":ktarih"), o.date},
         {QStringLiteral(":tip"), QStringLiteral("1")},
         {QStringLiteral(":no"), 0},
         {QStringLiteral(":sira"), 0},
         {QStringLiteral(":dvz"), QStringLiteral("")},
         {QStringLiteral(":fiyat"), fmt::roundTo(o.GFiyat, 2)},
         {QStringLiteral(":giris"), fmt::roundTo(o.GToplam, 3)},
         {QStringLiteral(":cikis"), 0.0},
         {QStringLiteral(":indirim"), 0.0},
         {QStringLiteral(":kdv"), 0.0},
         {QStringLiteral(":kalitein"), 0.0}},
        doing);
    // Depot rows carry unrounded pieces and Onay "E", which depotSums treats as approved, so the
    // opening adds nothing to the waiting dispatch; :ktarih fills both Tarih and Sevk.
    for (const OpeningLine& l : o.lines) {
      connection.exec(
          QStringLiteral("INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, "
                         "Cikis, Onay, Sevk) VALUES (:g, :urun, :ktarih, :no, :sira, :giris, "
                         ":cikis, :onay, :ktarih)"),
          {{QStringLiteral(":g"), o.group},
           {QStringLiteral(":urun"), l.DepKodu},
           {QStringLiteral(":ktarih"), o.date},
           {QStringLiteral(":no"), 0},
           {QStringLiteral(":sira"), 0},
           {QStringLiteral(":giris"), l.MevAd},
           {QStringLiteral(":cikis"), 0.0},
           {QStringLiteral(":onay"), QStringLiteral("E")}},
          doing);
    }
  };
  // Every group's opening carries number 0, so the lock is the group's: two workstations saving
  // one group's opening at once must not leave two opening rows.
  DocumentSave save{QStringLiteral("devir-stok:") + o.group, doing, write};
  save.rows = openingRows(o.group);
  save.loaded = loaded;
  save.subject = QStringLiteral("%1 grubunun devri").arg(o.group);
  return saveDocument(connection, save);
}

}  // namespace tolvek::stock
