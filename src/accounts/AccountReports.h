// The trial balance and the account movements: their queries, their rows and their report
// definitions.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "data/LeaveOut.h"
#include "reports/Report.h"

namespace tolvek {

class Connection;
struct ReportParams;

struct TrialBalanceQuery {
  QString first;
  QString last;
  QString karton;    // applies from two characters on
  QString currency;  // the account's, from two characters on
  QDate start;
  QDate end;
  bool byValueDate = false;  // orders left out, the value date inside the window
  bool orderKarton = false;
};

// One account's totals in the window; the chart's fields empty for an account without a card.
struct TrialBalanceTotals {
  QString FIRMAKOD;
  QString TANIM;
  QString TIP;
  QString KARTON;
  double TBORC = 0;
  double TALACAK = 0;
};

struct MovementsQuery {
  QString first;
  QString last;
  QDate start;
  QDate end;
  QString currency;  // the account's; empty: every currency
  LeaveOut leaveOut;
};

// One transaction with its account's name and currency (empty without a card).
struct MovementRow {
  QString accountCurrency;
  QString FIRMAKOD;
  QDate TARIH;
  QString T;
  QDate VALOR;
  double EVRAK = 0;
  QString DVZ;
  double BORC = 0;
  double ALACAK = 0;
  QString OK;
  QString TANIM;
  QString HESAP;
  QString BELGE;
  double ILGI = 0;
};

namespace accountreports {

// The totals of every account in range, in the report's order. Throws DbError, also when the
// rows stop coming half way.
void trialBalance(Connection& connection, const TrialBalanceQuery& query,
                  const std::function<void(const TrialBalanceTotals&)>& each);
// The transactions in range by account currency, account, date and type. Throws DbError, also
// when the rows stop coming half way.
void movements(Connection& connection, const MovementsQuery& query,
               const std::function<void(const MovementRow&)>& each);

TrialBalanceQuery trialBalanceQuery(const ReportParams& params);
MovementsQuery movementsQuery(const ReportParams& params);

}  // namespace accountreports

ReportOutput trialBalanceOutput(Connection& connection, const TrialBalanceQuery& query,
                                bool hideZero);
ReportOutput movementsOutput(Connection& connection, const MovementsQuery& query);

const ReportDefinition& trialBalanceReport();
const ReportDefinition& accountMovementsReport();

}  // namespace tolvek
