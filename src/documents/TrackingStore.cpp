// The document tracking panel's statements and the instruction totals of its lines.
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/Rights.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "documents/Tracking.h"

namespace tolvek::tracking {

// The item order pairs with kindCode's codes: index 0 (Satış) is "5", 1 (Alış) is "1" and 2 (İade)
// is "2".
const QStringList& kindItems() {
  static const QStringList items = {QStringLiteral("Satış"), QStringLiteral("Alış"),
                                    QStringLiteral("İade")};
  return items;
}

// documents() uses the chosen item's text as the OK value, and an empty item as "OK below X".
const QStringList& stateItems() { return stateFilterItems(); }

const QStringList& orderItems() {
  static const QStringList items = {QStringLiteral("EVRAK"), QStringLiteral("FIRMA")};
  return items;
}

QString kindCode(int kindItem) {
  static const QStringList codes = {QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")};
  // An index out of range, such as -1 while nothing is chosen, falls back to the first code, so
  // the panel lists sales.
  return codes.value(kindItem, codes.front());
}

namespace {

// The name on each account's first address card: the first card the server returns for the code,
// which is the card the account panel and the sales screen show.
QHash<QString, QString> firstCardNames(Connection& connection, const QString& onlyAccount) {
  // With no account given, every card of every account is read, because the list can name any
  // account.
  QString sql = QStringLiteral("SELECT KARTON, ADI FROM tlvkf");
  Params params;
  if (!onlyAccount.isEmpty()) {
    sql += QStringLiteral(" WHERE KARTON = :firma");
    params.emplace_back(QStringLiteral(":firma"), onlyAccount);
  }
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Adres kartları okunurken"));
  QHash<QString, QString> names;
  while (q.next()) {
    const QString account = col::text(q, 0);
    // Only the first row for each KARTON is kept; the names on later cards of the same account are
    // dropped.
    if (!names.contains(account)) names.insert(account, col::text(q, 1));
  }
  return names;
}

}  // namespace

std::vector<TrackedDocument> documents(Connection& connection, const TrackingChoice& choice) {
  // An account may have several address cards. Joined to them, the list gave a document one row
  // per card and the count beside it was wrong; the cards are read apart instead, the first of
  // each account kept.
  QString sql = QStringLiteral(
      "SELECT tlvkc.EVRAK, tlvkc.FIRMAKOD, tlvkc.TARIH, tlvkc.T, "
      "(tlvkc.BORC + tlvkc.ALACAK) AS STut, tlvkg.Adres1 FROM tlvkc "
      "LEFT JOIN tlvkg ON tlvkc.EVRAK = tlvkg.EvrakNo WHERE tlvkc.T = :tip");
  Params params = {{QStringLiteral(":tip"), kindCode(choice.kind)}};
  // value() also gives an empty string for an index out of range, which selects every state below
  // "X".
  const QString state = stateItems().value(choice.state);
  if (state.isEmpty()) {
    sql += QStringLiteral(" AND tlvkc.OK < 'X'");
  } else {
    sql += QStringLiteral(" AND tlvkc.OK = :ok");
    params.emplace_back(QStringLiteral(":ok"), state);
  }
  // Example: with the filter ticked, "AB12" has 4 characters, so no filter is applied and every
  // account's documents and card names are read.
  const bool filtered = choice.accountFilter && choice.account.size() > 4;
  if (filtered) {
    sql += QStringLiteral(" AND tlvkc.FIRMAKOD = :firma");
    params.emplace_back(QStringLiteral(":firma"), choice.account);
  }
  // Any order index other than 1 sorts by document number.
  sql += choice.order == 1 ? QStringLiteral(" ORDER BY tlvkc.FIRMAKOD")
                           : QStringLiteral(" ORDER BY tlvkc.EVRAK");
  // The names are read before the list and matched in memory by FIRMAKOD; an account with no card
  // gets an empty FirmaAdi.
  const QHash<QString, QString> names =
      firstCardNames(connection, filtered ? choice.account : QString());
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Evrak takip listesi okunurken"));
  std::vector<TrackedDocument> out;
  // QSqlQuery::size() is -1 when the driver cannot report the count, so space is reserved only for
  // a positive size.
  if (q.size() > 0) out.reserve(q.size());
  while (q.next()) {
    TrackedDocument& d = out.emplace_back();
    d.EVRAK = col::whole(q, 0);
    d.FIRMAKOD = col::text(q, 1);
    d.TARIH = col::date(q, 2);
    d.T = col::text(q, 3);
    d.STut = col::number(q, 4);
    d.Adres1 = col::text(q, 5);
    d.FirmaAdi = names.value(d.FIRMAKOD);
  }
  return out;
}

namespace {

std::vector<TrackedDepotRow> depotRows(Connection& connection, qint64 number) {
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT tlvkd.GrupKodu, tlvkd.UrunKodu, tlvkd.Tarih, tlvkd.EvrakNo, "
                     "tlvkd.Sira, tlvkd.Firma, tlvkd.Brmik, tlvkd.Giris, tlvkd.Cikis, tlvkd.Onay, "
                     "tlvkd.Sevk, ((tlvkd.Giris + tlvkd.Cikis) * tlvkp.BirimMik) AS Miktar "
                     "FROM tlvkd LEFT JOIN tlvkp ON tlvkd.GrupKodu = tlvkp.GrupKodu AND "
                     "tlvkd.UrunKodu = tlvkp.UrunKodu WHERE tlvkd.EvrakNo = :n"),
      {{QStringLiteral(":n"), number}},
      QStringLiteral("Evrak %1 depo hareketleri okunurken").arg(number));
  std::vector<TrackedDepotRow> out;
  while (q.next()) {
    TrackedDepotRow& r = out.emplace_back();
    r.GrupKodu = col::text(q, 0);
    r.UrunKodu = col::text(q, 1);
    r.Tarih = col::date(q, 2);
    r.EvrakNo = col::whole(q, 3);
    r.Sira = col::whole(q, 4);
    r.Firma = col::text(q, 5);
    r.Brmik = col::number(q, 6);
    r.Giris = col::number(q, 7);
    r.Cikis = col::number(q, 8);
    r.Onay = col::text(q, 9);
    r.Sevk = col::date(q, 10);
    r.Miktar = col::number(q, 11);
  }
  return out;
}

std::vector<TrackedLine> lines(Connection& connection, qint64 number) {
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT tlvks.GrupKodu, tlvks.Tarih, tlvks.EvrakTip, tlvks.EvrakNo, "
                     "tlvks.Sira, tlvks.Firma, tlvks.Dvz, tlvks.Fiyat, tlvks.Giris, tlvks.Cikis, "
                     "tlvks.Indirim, tlvks.Kdv, tlvks.Kalitein, (tlvks.Giris + tlvks.Cikis) AS "
                     "MTut, tlvku.Tanim AS UrunAdi FROM tlvks LEFT JOIN tlvku ON "
                     "tlvks.GrupKodu = tlvku.GrupKodu WHERE tlvks.EvrakNo = :n"),
      {{QStringLiteral(":n"), number}}, QStringLiteral("Evrak %1 kalemleri okunurken").arg(number));
  std::vector<TrackedLine> out;
  while (q.next()) {
    TrackedLine& l = out.emplace_back();
    l.GrupKodu = col::text(q, 0);
    l.Tarih = col::date(q, 1);
    l.EvrakTip = col::text(q, 2);
    l.EvrakNo = col::whole(q, 3);
    l.Sira = col::whole(q, 4);
    l.Firma = col::text(q, 5);
    l.Dvz = col::text(q, 6);
    l.Fiyat = col::number(q, 7);
    l.Giris = col::number(q, 8);
    l.Cikis = col::number(q, 9);
    l.Indirim = col::number(q, 10);
    l.Kdv = col::number(q, 11);
    l.Kalitein = col::number(q, 12);
    l.MTut = col::number(q, 13);
    l.UrunAdi = col::text(q, 14);
  }
  return out;
}

}  // namespace

TrackedDetail detail(Connection& connection, qint64 number) {
  TrackedDetail out;
  // No statement runs for a number below 1, and both vectors stay empty.
  if (number < 1) return out;
  // The depot rows first: the lines' totals are taken from them.
  out.depot = depotRows(connection, number);
  out.lines = lines(connection, number);
  applyInstructionTotals(out.lines, out.depot);
  return out;
}

void applyInstructionTotals(std::vector<TrackedLine>& lines,
                            const std::vector<TrackedDepotRow>& depot) {
  // Sums are kept in long double so that many small quantities added up lose less precision before
  // the final cast to double.
  struct Sums {
    long double instructed = 0;
    long double sent = 0;
  };
  QHash<QString, Sums> byGroup;
  for (const TrackedDepotRow& r : depot) {
    // operator[] starts a group at zero sums the first time it is seen.
    Sums& s = byGroup[r.GrupKodu];
    s.instructed += r.Miktar;
    // Only an exact "E" counts as sent; any other approval, including empty, is counted only as
    // instructed.
    if (r.Onay == QLatin1String("E")) s.sent += r.Miktar;
  }
  for (TrackedLine& l : lines) {
    // A group with no depot rows gets zeroed Sums. Example: rows of group A with Miktar 10 ("E")
    // and 5 ("H") give every A line TalTop 15, SevkTop 10 and SevkBak 5.
    const Sums s = byGroup.value(l.GrupKodu);
    l.TalTop = static_cast<double>(s.instructed);
    l.SevkTop = static_cast<double>(s.sent);
    l.SevkBak = static_cast<double>(s.instructed - s.sent);
  }
}

Opening openingFor(const QString& T, const QString& rights) {
  // Kind "5" asks only for the sales right. "1" and "2" ask for the purchases right, so a return
  // opens the purchase screen. Any other kind gives None.
  if (T == QLatin1String("5") && rightsAllow(rights, area::sales, '1')) return Opening::Sales;
  if ((T == QLatin1String("2") || T == QLatin1String("1")) &&
      rightsAllow(rights, area::purchases, '1')) {
    return Opening::Purchase;
  }
  return Opening::None;
}

int find(const std::vector<TrackedDocument>& list, qint64 number) {
  // A linear scan that returns the first row carrying the number.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (list[i].EVRAK == number) return i;
  }
  return -1;
}

}  // namespace tolvek::tracking
