// The rows of the analyses and their exchange and due-date parts.
#include <algorithm>
#include <cmath>

#include "data/CodeValues.h"
#include "data/Format.h"
#include "rates/Exchange.h"

namespace tolvek {

namespace {
constexpr qint64 kDay = 86400;
// Rates at or below this count as missing, here as everywhere a rate is taken.
constexpr double kNoRate = 0.00009;

long double interestOn(long double balance, double rate, qint64 days) {
  return balance * rate * days / 36500;
}
}  // namespace

Stamp stampOf(const QDate& date, int secondsOfDay) {
  return date.toJulianDay() * kDay + secondsOfDay;
}

QDate dateOf(Stamp stamp) {
  qint64 day = stamp / kDay;
  if (stamp < 0 && stamp % kDay != 0) --day;
  return QDate::fromJulianDay(day);
}

void CentralRates::add(const QDate& day, const QString& currency, double rate) {
  rates_.insert({day.toJulianDay(), currency}, rate);
}

double CentralRates::at(const QDate& day, const QString& currency) const {
  return rates_.value({day.toJulianDay(), currency}, 0.0);
}

namespace exchange {

QString rateProblem(const QDate& date) {
  return fmt::shortDate(date) +
         QStringLiteral(
             "  Tarihli Kur sorunu mevcuttur. Gerekli kontrolleri yaptıktan sonra "
             "tekrar rapor alın.");
}

ExchangeResult analyse(std::vector<ExchangeTransaction> transactions, const CentralRates& rates,
                       const ExchangeQuery& query, const QString& accountCurrency) {
  ExchangeResult result;
  std::vector<ExchangeRow>& rows = result.rows;
  rows.reserve(transactions.size() + 2);
  const Stamp first = stampOf(query.first);
  // The window ends with the last value date's day, whatever time of day a row carries.
  const Stamp afterLast = stampOf(query.last.addDays(1));
  long double opening = 0;
  for (const ExchangeTransaction& t : transactions) {
    // A value date before the transaction date, or none, counts from the transaction date.
    const Stamp valor = t.VALOR && *t.VALOR >= t.TARIH ? *t.VALOR : t.TARIH;
    if (valor < first) {
      opening += static_cast<long double>(t.ALACAK) - t.BORC;
      continue;
    }
    if (valor >= afterLast) continue;
    ExchangeRow r;
    r.EVRAK = t.EVRAK;
    r.T = t.T;
    r.TARIH = t.TARIH;
    r.VALOR = valor;
    r.DVZ = t.DVZ;
    r.KUR = t.HESKUR > kNoRate && t.KUR > kNoRate ? t.HESKUR / t.KUR : 1.0;
    r.CKUR = r.KUR;
    r.ISLEME = t.ALACAK - t.BORC;
    r.ISLEMY = r.ISLEME;
    rows.push_back(std::move(r));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ExchangeRow& a, const ExchangeRow& b) {
    if (a.VALOR != b.VALOR) return a.VALOR < b.VALOR;
    return a.T < b.T;
  });
  if (query.due && opening != 0) {
    ExchangeRow o;
    o.DVZ = accountCurrency;
    o.TARIH = o.VALOR = first;
    o.T = QStringLiteral("0");
    o.KUR = o.CKUR = 1;
    o.ISLEME = o.ISLEMY = static_cast<double>(opening);
    rows.insert(rows.begin(), std::move(o));
  }
  result.transactions = static_cast<int>(rows.size());

  const bool localAccount = isLocalCurrency(accountCurrency);
  for (ExchangeRow& r : rows) {
    if (r.TARIH < r.VALOR && r.DVZ != accountCurrency) {
      const QDate day = dateOf(r.VALOR);
      const double accountRate = localAccount ? 1.0 : rates.at(day, accountCurrency);
      const double rowRate = isLocalCurrency(r.DVZ) ? 1.0 : rates.at(day, r.DVZ);
      if (accountRate > kNoRate && rowRate > kNoRate) {
        const double cross = accountRate / rowRate;
        r.CKUR = cross;
        r.ISLEMY = r.ISLEME > 0.001 || r.ISLEME < -0.009 ? r.ISLEME * r.KUR / cross : 0.0;
      } else if (!result.problemDate) {
        result.problemDate = day;
      }
    }
    result.booked += r.ISLEME;
    result.revalued += r.ISLEMY;
    if (query.due) r.BAKIYEE = static_cast<double>(result.revalued);
  }

  result.duePart = query.due && query.rate > 0.01;
  if (!result.duePart || rows.empty()) return result;
  long double running = 0;
  Stamp previous = rows.front().VALOR;
  for (ExchangeRow& r : rows) {
    if (r.T == QLatin1String("L")) result.accruals += r.ISLEMY;
    const qint64 days = (r.VALOR - previous) / kDay;
    previous = r.VALOR;
    running += interestOn(running, query.rate, days) + r.ISLEMY;
    r.BAKIYEY = static_cast<double>(running);
  }
  const Stamp last = stampOf(query.last);
  if (last > previous) {
    ExchangeRow x;
    x.closing = true;
    x.T = QStringLiteral("X");
    x.TARIH = x.VALOR = last;
    x.BAKIYEE = static_cast<double>(running);
    running += interestOn(running, query.rate, (last - previous) / kDay);
    x.BAKIYEY = static_cast<double>(running);
    rows.push_back(std::move(x));
  }
  // The whole window's interest: the closing balance less what the rows brought, also when a
  // closing row carries only the last period's balance before interest.
  result.interest = running - result.revalued;
  return result;
}

}  // namespace exchange
}  // namespace tolvek
