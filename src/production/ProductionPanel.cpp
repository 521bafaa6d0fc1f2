/*
 * Reads for the production panel: the slip headers a SlipFilter picks, the group rows of one slip,
 * and the product lines of one of its groups. Each read builds its SQL with named parameters and
 * runs it through Connection::exec with a context text. It then copies the columns by position
 * into plain row structs, so each SELECT list and the col:: reads under it must change together.
 * SlipFilter's setters keep `from` no later than `to`, whichever end is picked first.
 */
#include "production/ProductionPanel.h"

#include <QSqlQuery>

#include "data/CodeValues.h"
#include "data/Connection.h"

namespace tolvek {

// Example: with `to` at 5 March, choosing 10 March as `from` moves `to` to 10 March as well.
void SlipFilter::setFrom(const QDate& date) {
  from = date;
  if (to < date) to = date;
}

// Mirrors setFrom. With `from` at 10 March, choosing 5 March as `to` moves `from` back to 5 March.
void SlipFilter::setTo(const QDate& date) {
  to = date;
  if (from > date) from = date;
}

namespace production {

std::vector<ListedSlip> slips(Connection& connection, const SlipFilter& filter) {
  // The LEFT JOIN keeps a slip listed even when it has no tlvkg row to supply Adres1.
  QString sql = QStringLiteral(
      "SELECT tlvkc.EVRAK, tlvkc.TARIH, tlvkc.OK, tlvkc.DVZ, tlvkg.Adres1 FROM tlvkc "
      "LEFT JOIN tlvkg ON tlvkc.EVRAK = tlvkg.EvrakNo WHERE tlvkc.T = :tip");
  Params params = {{QStringLiteral(":tip"), kSlipType}};
  // Each optional condition is appended together with its own parameters, so the SQL and `params`
  // always name the same placeholders.
  if (!filter.state.isEmpty()) {
    sql += QStringLiteral(" AND tlvkc.OK = :ok");
    params.emplace_back(QStringLiteral(":ok"), filter.state);
  }
  // Both ends are inclusive, and the dates are used as the setters left them.
  if (filter.byDate) {
    sql += QStringLiteral(" AND tlvkc.TARIH >= :ktarih1 AND tlvkc.TARIH <= :ktarih2");
    params.emplace_back(QStringLiteral(":ktarih1"), filter.from);
    params.emplace_back(QStringLiteral(":ktarih2"), filter.to);
  }
  sql += QStringLiteral(" ORDER BY tlvkc.EVRAK");
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("İmalat fişleri okunurken"));
  std::vector<ListedSlip> out;
  while (q.next()) {
    ListedSlip s;
    // The indexes follow the SELECT list above: EVRAK 0 through Adres1 4.
    s.EVRAK = col::whole(q, 0);
    s.TARIH = col::date(q, 1);
    s.OK = col::text(q, 2);
    s.DVZ = col::text(q, 3);
    s.Adres1 = col::text(q, 4);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<SlipGroupRow> slipGroups(Connection& connection, qint64 number) {
  std::vector<SlipGroupRow> out;
  // A number below 1, such as the 0 of a slip not yet numbered, returns an empty list without
  // querying.
  if (number < 1) return out;
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis FROM "
                     "tlvks WHERE EvrakNo = :n ORDER BY GrupKodu"),
      {{QStringLiteral(":n"), number}},
      QStringLiteral("İmalat fişi %1 grupları okunurken").arg(number));
  while (q.next()) {
    SlipGroupRow r;
    r.GrupKodu = col::text(q, 0);
    r.Tarih = col::date(q, 1);
    r.EvrakTip = col::text(q, 2);
    r.EvrakNo = col::whole(q, 3);
    r.Sira = col::whole(q, 4);
    r.Fiyat = col::number(q, 5);
    r.Giris = col::number(q, 6);
    r.Cikis = col::number(q, 7);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<SlipLineRow> slipLines(Connection& connection, qint64 number, const QString& group) {
  std::vector<SlipLineRow> out;
  // As in slipGroups, a number below 1 is not queried. The group must match exactly, so an empty
  // `group` finds only lines stored with an empty group code.
  if (number < 1) return out;
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, Cikis, Onay FROM "
                     "tlvkd WHERE EvrakNo = :n AND GrupKodu = :g ORDER BY GrupKodu, UrunKodu"),
      {{QStringLiteral(":n"), number}, {QStringLiteral(":g"), group}},
      QStringLiteral("İmalat fişi %1 ürünleri okunurken").arg(number));
  while (q.next()) {
    SlipLineRow r;
    r.GrupKodu = col::text(q, 0);
    r.UrunKodu = col::text(q, 1);
    r.Tarih = col::date(q, 2);
    r.EvrakNo = col::whole(q, 3);
    r.Sira = col::whole(q, 4);
    r.Giris = col::number(q, 5);
    r.Cikis = col::number(q, 6);
    r.Onay = col::text(q, 7);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace production

}  // namespace tolvek
