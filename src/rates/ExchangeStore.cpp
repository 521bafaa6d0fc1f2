// The analyses' two reads: the account's transactions and the rates of the window.
#include <QSqlQuery>

#include "data/Connection.h"
#include "data/NextRow.h"
#include "rates/Exchange.h"

namespace tolvek::exchange {

namespace {
// A null value, or one that does not read as a valid date-time, gives no stamp. Otherwise the
// stamp is the date plus whole seconds of the time of day, with milliseconds dropped. For example,
// 14:30:15.900 adds 52215 seconds.
std::optional<Stamp> stampOf(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  const QDateTime when = value.toDateTime();
  if (!when.isValid()) return std::nullopt;
  return tolvek::stampOf(when.date(), when.time().msecsSinceStartOfDay() / 1000);
}
}  // namespace

std::vector<ExchangeTransaction> transactions(Connection& connection, const ExchangeQuery& query) {
  QString sql = QStringLiteral(
      "SELECT TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, VALOR FROM tlvkc "
      "WHERE FIRMAKOD = :hesap");
  Params params = {{QStringLiteral(":hesap"), query.account}};
  appendLeaveOut(query.leaveOut, QStringLiteral("T"), sql, params);
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Hesabın hareketleri okunurken"));
  std::vector<ExchangeTransaction> out;
  // size() is -1 when the driver cannot tell the row count, so the vector is reserved only for a
  // known positive count.
  if (q.size() > 0) out.reserve(static_cast<std::size_t>(q.size()));
  while (nextRow(q, QStringLiteral("Hesabın hareketleri okunurken"))) {
    ExchangeTransaction t;
    // An unreadable transaction date becomes stamp 0, far before any window. Without a value date,
    // such a row falls into the opening sum.
    t.TARIH = stampOf(q.value(0)).value_or(0);
    t.T = col::text(q, 1);
    t.EVRAK = col::whole(q, 2);
    t.HESKUR = col::number(q, 3);
    t.DVZ = col::text(q, 4);
    t.KUR = col::number(q, 5);
    t.BORC = col::number(q, 6);
    t.ALACAK = col::number(q, 7);
    t.VALOR = stampOf(q.value(8));
    out.push_back(std::move(t));
  }
  return out;
}

CentralRates centralRates(Connection& connection, const QDate& first, const QDate& last) {
  CentralRates rates;
  // An invalid or reversed window returns an empty set without querying, so every rate then reads
  // as 0.
  if (!first.isValid() || !last.isValid() || last < first) return rates;
  // The upper bound is the day after the last date, so rates dated on the last day are read
  // whatever their time of day.
  QSqlQuery q = connection.exec(QStringLiteral("SELECT Tarih, Doviz, MerkezSat FROM tlvke "
                                               "WHERE Tarih >= :ilk AND Tarih < :sonraki"),
                                {{":ilk", first}, {":sonraki", last.addDays(1)}},
                                QStringLiteral("Kurlar okunurken"));
  while (nextRow(q, QStringLiteral("Kurlar okunurken")))
    rates.add(col::date(q, 0), col::text(q, 1), col::number(q, 2));
  return rates;
}

}  // namespace tolvek::exchange
