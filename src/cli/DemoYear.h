// The demo firm's chart and its year of vouchers, run as a small trading firm's books run.
#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <vector>

#include "vouchers/Voucher.h"

namespace tolvek::cli::demofirm {

enum class Role { Ledger, Customer, Supplier };

// An account of the demo chart with its opening balance, in cents of its own currency: a debit
// above 0, a credit below.
struct DemoAccount {
  QString code;
  QString name;
  QString currency;
  QString karton;
  Role role = Role::Ledger;
  qint64 openingCents = 0;
};

// The cash, bank, cheque, goods, income and expense accounts the vouchers move money through,
// with the openings of the tills.
std::vector<DemoAccount> ledgers();

struct YearPlan {
  QDate first;
  QDate last;
  int vouchers = 0;
  // Every account of the chart, ledgers, customers and suppliers, with its opening.
  std::vector<DemoAccount> accounts;
  // The customer that buys and pays far more often than the rest.
  QString busyCustomer;
  // The central bank selling rate of a currency on a day of the span; 1 for the local currency.
  std::function<double(const QString& currency, const QDate& day)> rate;
};

// The vouchers of the span in date order, unnumbered: sales and collections, purchases and
// payments, expenses, cheques and transfers. Customers never pay more than they owe, suppliers
// are never paid more than they are owed, and no till, bank or cheque account pays out more
// than it holds on the day. The same plan and generator state give the same vouchers.
std::vector<Voucher> yearOfVouchers(const YearPlan& plan, QRandomGenerator& random);

}  // namespace tolvek::cli::demofirm
