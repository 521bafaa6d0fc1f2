// The reads of the trial balance and the account movements: one query each, read forward.
#include <QSqlQuery>

#include "accounts/AccountReports.h"
#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/NextRow.h"

namespace tolvek::accountreports {

namespace {
// A filter of one character is no filter: the parameter screen counts from two.
bool filters(const QString& value) { return value.size() >= 2; }
}  // namespace

// Any non-empty option, whatever its text, selects the reading by value date.
TrialBalanceQuery trialBalanceQuery(const ReportParams& p) {
  return {p.firstCode, p.lastCode,          p.karton,     p.currency, p.firstDate,
          p.lastDate,  !p.option.isEmpty(), p.orderKarton};
}

MovementsQuery movementsQuery(const ReportParams& p) {
  return {p.firstCode, p.lastCode, p.firstDate, p.lastDate, p.currency, p.leaveOut};
}

// Builds one grouped query and calls each once per account row, ordered by code or by KARTON then
// code. The same totals object is reused for every row, so a callback keeps only what it copies.
void trialBalance(Connection& connection, const TrialBalanceQuery& query,
                  const std::function<void(const TrialBalanceTotals&)>& each) {
  // Rows of kNoAccount are left out of both reports by this first condition.
  Params params = {{":sentinel", kNoAccount},
                   {":first", query.first},
                   {":last", query.last},
                   {":tar1", query.start},
                   {":tar2", query.end}};
  QString sql = QStringLiteral(
      "SELECT tlvkc.FIRMAKOD, tlvkh.TANIM, tlvkh.TIP, tlvkh.KARTON, SUM(tlvkc.BORC) AS TBORC, "
      "SUM(tlvkc.ALACAK) AS TALACAK FROM tlvkc LEFT JOIN tlvkh ON tlvkc.FIRMAKOD = tlvkh.HESAPKOD "
      "WHERE tlvkc.FIRMAKOD <> :sentinel AND tlvkc.FIRMAKOD >= :first "
      "AND tlvkc.FIRMAKOD <= :last");
  // Currency and KARTON filter only from two characters on; an empty or one-character value leaves
  // every account in.
  if (filters(query.currency)) {
    sql += QStringLiteral(" AND tlvkh.TIP = :currency");
    params.emplace_back(QStringLiteral(":currency"), query.currency);
  }
  if (filters(query.karton)) {
    sql += QStringLiteral(" AND tlvkh.KARTON = :karton");
    params.emplace_back(QStringLiteral(":karton"), query.karton);
  }
  // The period still starts on TARIH but ends on VALOR, so a movement counts when entered from the
  // start and due by the end.
  if (query.byValueDate) {
    // By value date an order has no value yet: it is left out.
    sql +=
        QStringLiteral(" AND tlvkc.T <> :order AND tlvkc.TARIH >= :tar1 AND tlvkc.VALOR <= :tar2");
    params.emplace_back(QStringLiteral(":order"), QStringLiteral("Z"));
  } else {
    sql += QStringLiteral(" AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2");
  }
  // The card columns are grouped too, so each FIRMAKOD gives one row; an account without a card
  // row still gives one, its card columns NULL from the left join.
  sql += QStringLiteral(" GROUP BY tlvkc.FIRMAKOD, tlvkh.TANIM, tlvkh.TIP, tlvkh.KARTON");
  sql += query.orderKarton ? QStringLiteral(" ORDER BY tlvkh.KARTON, tlvkc.FIRMAKOD")
                           : QStringLiteral(" ORDER BY tlvkc.FIRMAKOD");
  const QString doing = QStringLiteral("Cari mizan okunurken");
  QSqlQuery q = connection.exec(sql, params, doing);
  TrialBalanceTotals t;
  while (nextRow(q, doing)) {
    t.FIRMAKOD = col::text(q, 0);
    t.TANIM = col::text(q, 1);
    t.TIP = col::text(q, 2);
    t.KARTON = col::text(q, 3);
    t.TBORC = col::number(q, 4);
    t.TALACAK = col::number(q, 5);
    each(t);
  }
}

// Reads every movement of the code and date range as one row and passes it to each; the row object
// is reused, so a callback copies what it keeps.
void movements(Connection& connection, const MovementsQuery& query,
               const std::function<void(const MovementRow&)>& each) {
  Params params = {{":sentinel", kNoAccount},
                   {":first", query.first},
                   {":last", query.last},
                   {":tar1", query.start},
                   {":tar2", query.end}};
  QString sql = QStringLiteral(
      "SELECT tlvkh.TIP, tlvkc.FIRMAKOD, tlvkc.TARIH, tlvkc.T, tlvkc.VALOR, tlvkc.EVRAK, "
      "tlvkc.DVZ, tlvkc.BORC, tlvkc.ALACAK, tlvkc.OK, tlvkh.TANIM, tlvkc.HESAP, tlvkc.BELGE, "
      "tlvkc.ILGI FROM tlvkc LEFT JOIN tlvkh ON tlvkc.FIRMAKOD = tlvkh.HESAPKOD "
      "WHERE tlvkc.FIRMAKOD <> :sentinel AND tlvkc.FIRMAKOD >= :first "
      "AND tlvkc.FIRMAKOD <= :last AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2");
  // The leave-out choice works on the document type column and is added before the currency
  // filter.
  appendLeaveOut(query.leaveOut, QStringLiteral("tlvkc.T"), sql, params);
  // Unlike the trial balance, any non-empty currency filters here, a single character included.
  if (!query.currency.isEmpty()) {
    sql += QStringLiteral(" AND tlvkh.TIP = :currency");
    params.emplace_back(QStringLiteral(":currency"), query.currency);
  }
  // By account currency first, an account without a card (no currency) before all; within an
  // account by date and type. The server sorts codes byte by byte, as the program compares them.
  sql += QStringLiteral(" ORDER BY COALESCE(tlvkh.TIP, ''), tlvkc.FIRMAKOD, tlvkc.TARIH, tlvkc.T");
  const QString doing = QStringLiteral("Cari hareketler okunurken");
  QSqlQuery q = connection.exec(sql, params, doing);
  MovementRow r;
  while (nextRow(q, doing)) {
    r.accountCurrency = col::text(q, 0);
    r.FIRMAKOD = col::text(q, 1);
    // TARIH and VALOR are read as dates, EVRAK and ILGI as numbers.
    r.TARIH = col::date(q, 2);
    r.T = col::text(q, 3);
    r.VALOR = col::date(q, 4);
    r.EVRAK = col::number(q, 5);
    r.DVZ = col::text(q, 6);
    r.BORC = col::number(q, 7);
    r.ALACAK = col::number(q, 8);
    r.OK = col::text(q, 9);
    r.TANIM = col::text(q, 10);
    r.HESAP = col::text(q, 11);
    r.BELGE = col::text(q, 12);
    r.ILGI = col::number(q, 13);
    each(r);
  }
}

}  // namespace tolvek::accountreports
