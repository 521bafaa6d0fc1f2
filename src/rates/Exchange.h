// The exchange and due-date analyses of one account: its transactions over a window of value
// dates, revalued at the central bank rates of their value dates, with the interest the revalued
// balance earns.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "data/LeaveOut.h"

namespace tolvek {

class Connection;

struct ExchangeQuery {
  QString account;
  QDate first;  // first value date
  QDate last;   // last value date
  // The due-date analysis: transactions before the window make an opening row, and an annual
  // rate above 0.01 percent adds the interest. The exchange analysis alone has neither.
  bool due = false;
  double rate = 0;
  LeaveOut leaveOut;
};

// A moment as a count of seconds: cheap to compare and subtract for tens of thousands of rows.
using Stamp = qint64;
Stamp stampOf(const QDate& date, int secondsOfDay = 0);
QDate dateOf(Stamp stamp);

// One row of tlvkc as the analyses read it.
struct ExchangeTransaction {
  Stamp TARIH = 0;
  QString T;
  qint64 EVRAK = 0;
  double HESKUR = 0;
  QString DVZ;
  double KUR = 0;
  double BORC = 0;
  double ALACAK = 0;
  std::optional<Stamp> VALOR;  // none for an empty value date
};

// MerkezSat by (day, currency).
class CentralRates {
 public:
  void add(const QDate& day, const QString& currency, double rate);
  // 0 when the day has no row for the currency.
  double at(const QDate& day, const QString& currency) const;

 private:
  QHash<std::pair<qint64, QString>, double> rates_;
};

struct ExchangeRow {
  qint64 EVRAK = 0;
  QString T;
  Stamp TARIH = 0;
  Stamp VALOR = 0;
  QString DVZ;
  double KUR = 0;
  double CKUR = 0;
  double ISLEME = 0;
  double ISLEMY = 0;
  std::optional<double> BAKIYEE;
  std::optional<double> BAKIYEY;
  bool closing = false;  // the "X" row: only its dates, type and balances
};

struct ExchangeResult {
  std::vector<ExchangeRow> rows;
  int transactions = 0;  // the rows before a closing row
  long double booked = 0;
  long double revalued = 0;
  // The first value date whose rates were missing for a row that should have been revalued.
  std::optional<QDate> problemDate;
  bool duePart = false;
  long double interest = 0;  // the whole window's
  long double accruals = 0;
};

namespace exchange {

// The account's transactions, in the order the server returns them, less the kinds left out.
std::vector<ExchangeTransaction> transactions(Connection& connection, const ExchangeQuery& query);
// MerkezSat of every currency on every day from `first` to `last`, in one read.
CentralRates centralRates(Connection& connection, const QDate& first, const QDate& last);

// The rows and sums of the analysis of an account whose currency is `accountCurrency`.
ExchangeResult analyse(std::vector<ExchangeTransaction> transactions, const CentralRates& rates,
                       const ExchangeQuery& query, const QString& accountCurrency);

// The message of the first value date without rates.
QString rateProblem(const QDate& date);

}  // namespace exchange
}  // namespace tolvek
