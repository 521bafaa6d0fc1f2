// The panel's reads: one query for the account list, one for each total, one for the rows and one
// for the goods of all documents shown.
#include <QSqlQuery>
#include <QSqlRecord>
#include <set>

#include "accounts/Statement.h"
#include "app/Rights.h"
#include "data/Connection.h"
#include "data/Format.h"

namespace tolvek {

namespace {
// The two-decimal pattern for the earlier and period total labels.
const QString kAmount = QStringLiteral("###,###,###,###,###,###,##0.00");

// The date column that every query filters on: value date when chosen, otherwise document date. It
// is put into the SQL text with arg because a column name cannot be a bound value.
QString column(const StatementQuery& q) {
  return q.byValueDate ? QStringLiteral("VALOR") : QStringLiteral("TARIH");
}

// Binds the account and the date range, which the queries treat as inclusive at both ends.
Params span(const StatementQuery& q) {
  return {{":frkodu", q.account}, {":tar1", q.start}, {":tar2", q.end}};
}

}  // namespace

// The callable keeps a reference to rows, so the vector must outlive it; each call returns the
// next element, then null after the last.
StatementRows rowsOf(const std::vector<StatementRow>& rows) {
  return [&rows, at = std::size_t{0}]() mutable -> const StatementRow* {
    return at < rows.size() ? &rows[at++] : nullptr;
  };
}

// The comparison is on strings and is the same test as T > '0' AND T < '6' in the goods query, so
// the rows asked about here are the ones whose goods were read. For example, "3" passes while "0"
// and "6" do not.
bool hasGoods(const QString& type) {
  return type > QLatin1String("0") && type < QLatin1String("6");
}

QString explanation(const StatementRow& row) { return row.IZAHAT + QLatin1Char(' ') + row.IZAHAT2; }

// The labels of a side that was not found stay empty, while the grand totals and balance are
// always set. The balance is credit minus debit, so a debit of 150 against a credit of 30 gives
// -120.
StatementLabels statementLabels(const Totals& before, const Totals& within) {
  StatementLabels l;
  if (before.found) {
    l.EBorc = fmt::pattern(static_cast<double>(before.debit), kAmount);
    l.EAlacak = fmt::pattern(static_cast<double>(before.credit), kAmount);
  }
  if (within.found) {
    l.DonBor = fmt::pattern(static_cast<double>(within.debit), kAmount);
    l.DonAl = fmt::pattern(static_cast<double>(within.credit), kAmount);
  }
  const long double debit = within.debit + before.debit;
  const long double credit = within.credit + before.credit;
  l.Borc = fmt::number(static_cast<double>(debit), 18, 2);
  l.Alacak = fmt::number(static_cast<double>(credit), 18, 2);
  l.Bakiye = fmt::number(static_cast<double>(credit - debit), 18, 2);
  return l;
}

namespace statement {

std::vector<PanelAccount> panelAccounts(Connection& connection,
                                        const AccountRestriction& restriction) {
  Params params;
  QString sql = QStringLiteral(
      "SELECT tlvkh.*, tlvkf.YETKILI, tlvkf.TELEFON FROM tlvkh "
      "LEFT JOIN tlvkf ON tlvkf.KARTON = tlvkh.HESAPKOD");
  // The restriction may add its own bound values to params, so the condition has to be built
  // before exec.
  const QString condition = restriction.condition(QStringLiteral("tlvkh.HESAPKOD"), params);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Hesap listesi okunurken"));
  std::vector<PanelAccount> out;
  std::set<QString> seen;
  // Positions are looked up by name once, because SELECT tlvkh.* leaves the column order to the
  // table.
  const QSqlRecord r = q.record();
  const int kod = r.indexOf("HESAPKOD"), tip = r.indexOf("TIP"), karton = r.indexOf("KARTON"),
            tanim = r.indexOf("TANIM"), mk = r.indexOf("MHSBKODU"), lb = r.indexOf("LIMITB"),
            la = r.indexOf("LIMITA"), yetkili = r.indexOf("YETKILI"), tel = r.indexOf("TELEFON");
  while (q.next()) {
    // Several address cards may carry one code; the first the server returns is the card.
    if (!seen.insert(col::text(q, kod)).second) continue;
    PanelAccount p;
    p.account = {col::text(q, kod), col::text(q, tip),  col::text(q, karton), col::text(q, tanim),
                 col::text(q, mk),  col::number(q, lb), col::number(q, la)};
    p.YETKILI = col::text(q, yetkili);
    p.TELEFON = col::text(q, tel);
    out.push_back(std::move(p));
  }
  return out;
}

// Returns at most two groups, one for each value of inside, and a side with no rows keeps found
// unset. Example: with start day 10 and end day 20, rows on days 5, 12 and 25 fall as earlier,
// within and excluded.
SpanTotals totals(Connection& connection, const StatementQuery& q) {
  // Everything before the first date is earlier, wherever the last date stands: a last date
  // before the first leaves the period empty, never a gap between the two that neither total
  // counts.
  Params params = span(q);
  params.emplace_back(QStringLiteral(":once"), q.start);
  QSqlQuery r = connection.exec(
      QStringLiteral("SELECT %1 >= :tar1 AS inside, SUM(BORC), SUM(ALACAK) FROM tlvkc "
                     "WHERE FIRMAKOD = :frkodu AND (%1 < :once OR %1 <= :tar2) GROUP BY inside")
          .arg(column(q)),
      params, QStringLiteral("Hesap toplamları okunurken"));
  SpanTotals t;
  while (r.next()) {
    // inside is 1 for rows on or after the first date and 0 for the earlier ones.
    Totals& side = col::whole(r, 0) ? t.within : t.before;
    side.found = true;
    side.debit = col::number(r, 1);
    side.credit = col::number(r, 2);
  }
  return t;
}

// The dates come as a date and the seconds of the day rather than as DATETIME values: the driver
// would turn each of those into a local time, a conversion that asks the system's time-zone file
// about every value and may move a time that falls in a clock change.
RowCursor::RowCursor(Connection& connection, const StatementQuery& query)
    : query_(connection.exec(
          QStringLiteral(
              "SELECT tlvkc.FIRMAKOD, DATE(tlvkc.TARIH) AS TARIH, "
              "TIME_TO_SEC(tlvkc.TARIH) AS SAAT, tlvkc.T, tlvkc.EVRAK, tlvkc.HESKUR, tlvkc.DVZ, "
              "tlvkc.KUR, tlvkc.BORC, tlvkc.ALACAK, tlvkc.USER_ID, DATE(tlvkc.VALOR) AS VALOR, "
              "tlvkc.ILGI, tlvkc.BELGE, tlvkc.OK, tlvkc.HESAP, tlvkx.IZAHAT, tlvkx.IZAHAT2 "
              "FROM tlvkc "
              "LEFT JOIN tlvkx ON tlvkc.EVRAK = tlvkx.EVRAK "
              "WHERE tlvkc.FIRMAKOD = :frkodu AND tlvkc.%1 >= :tar1 AND tlvkc.%1 <= :tar2")
              .arg(column(query)),
          span(query), QStringLiteral("Hesap dökümü okunurken"))) {}

// Every row is written into row_, so the pointer this returns shows the next row after the
// following call; callers that keep rows must copy them, as rows() does.
const StatementRow* RowCursor::next() {
  // The columns stand in the order of the SELECT list.
  enum {
    Kod,
    Tarih,
    Saat,
    Tip,
    Evrak,
    HesKur,
    Dvz,
    Kur,
    Borc,
    Alacak,
    User,
    Valor,
    Ilgi,
    Belge,
    Ok,
    Hesap,
    Izahat,
    Izahat2
  };
  if (!query_.next()) return nullptr;
  StatementRow& s = row_;
  s.FIRMAKOD = col::text(query_, Kod);
  if (query_.isNull(Tarih)) {
    // A null date gives an invalid QDateTime rather than some default date.
    s.TARIH = QDateTime();
  } else {
    // SAAT counts seconds since midnight, so 3600 becomes 01:00:00 on that date; the value is
    // built as UTC, so no time-zone rule touches it.
    const int seconds = static_cast<int>(col::whole(query_, Saat));
    s.TARIH = QDateTime(col::date(query_, Tarih), QTime::fromMSecsSinceStartOfDay(seconds * 1000),
                        Qt::UTC);
  }
  s.T = col::text(query_, Tip);
  s.EVRAK = col::whole(query_, Evrak);
  s.HESKUR = col::number(query_, HesKur);
  s.DVZ = col::text(query_, Dvz);
  s.KUR = col::number(query_, Kur);
  s.BORC = col::number(query_, Borc);
  s.ALACAK = col::number(query_, Alacak);
  s.USER_ID = col::text(query_, User);
  s.VALOR = col::date(query_, Valor);
  s.ILGI = col::whole(query_, Ilgi);
  s.BELGE = col::text(query_, Belge);
  s.OK = col::text(query_, Ok);
  s.HESAP = col::text(query_, Hesap);
  s.IZAHAT = col::text(query_, Izahat);
  s.IZAHAT2 = col::text(query_, Izahat2);
  return &row_;
}

// Drains the cursor into a vector, copying each row out of the reused buffer.
std::vector<StatementRow> rows(Connection& connection, const StatementQuery& query) {
  RowCursor cursor(connection, query);
  std::vector<StatementRow> out;
  while (const StatementRow* r = cursor.next()) out.push_back(*r);
  return out;
}

std::map<qint64, std::vector<GoodsLine>> goods(Connection& connection,
                                               const StatementQuery& query) {
  // One query reads the goods lines of every document in the span that passes the type test.
  // Example: Fiyat 200, Indirim 10 and Cikis+Giris 3 give HFiyat 180 and Tutar 540; with Kalitein
  // 0 and Kdv 18, KdvTutar is 97.2.
  QSqlQuery q = connection.exec(
      QStringLiteral(
          "SELECT EvrakNo, GrupKodu, Fiyat*(100-Indirim)*0.01 AS HFiyat, "
          "Cikis + Giris AS Miktar, (Cikis + Giris) * Fiyat*(100-Indirim) * 0.01 AS Tutar, "
          "(Cikis + Giris) * Fiyat * (100-Indirim) * 0.01 * (100-Kalitein) * 0.01 * Kdv "
          "* 0.01 AS KdvTutar FROM tlvks WHERE EvrakNo IN (SELECT EVRAK FROM tlvkc "
          "WHERE FIRMAKOD = :frkodu AND %1 >= :tar1 AND %1 <= :tar2 "
          "AND T > '0' AND T < '6')")
          .arg(column(query)),
      span(query), QStringLiteral("Evrak malları okunurken"));
  std::map<qint64, std::vector<GoodsLine>> out;
  while (q.next()) {
    // Lines gather under their document number in the order the server returns them; the key is
    // matched against StatementRow::EVRAK.
    out[col::whole(q, 0)].push_back({col::text(q, 1), col::number(q, 2), col::number(q, 3),
                                     col::number(q, 4), col::number(q, 5)});
  }
  return out;
}

// Reads the totals, the labels and, when asked, the goods, but not the rows; a RowCursor opened
// later over the same query supplies those.
Statement read(Connection& connection, const Account& account, const StatementQuery& query,
               bool withGoods) {
  Statement s;
  s.query = query;
  s.account = account;
  const SpanTotals t = totals(connection, query);
  s.before = t.before;
  s.within = t.within;
  s.labels = statementLabels(s.before, s.within);
  if (withGoods) s.goods = goods(connection, query);
  return s;
}

}  // namespace statement
}  // namespace tolvek
