// The demo firm's year: which voucher comes next, for which account and how much, kept to what a
// real firm's books allow from the balances as they stand on the day.
#include "cli/DemoYear.h"

#include <QHash>
#include <algorithm>

#include "data/CodeValues.h"

namespace tolvek::cli::demofirm {

namespace {

// Every code here must be among the plan's accounts, because nameOf, currencyOf and foreign look
// each code up in accounts_ and dereference the result.
const QString kCashYtl = QStringLiteral("100.01");
const QString kBankYtl = QStringLiteral("102.01");
const QString kChequesIn = QStringLiteral("101.01");
const QString kChequesOut = QStringLiteral("103.01");
const QString kGoods = QStringLiteral("153.01");
const QString kSales = QStringLiteral("600.01");
const QString kExportSales = QStringLiteral("601.01");
const QString kInterest = QStringLiteral("642.01");
const QString kExchangeGain = QStringLiteral("646.01");
const QString kExchangeLoss = QStringLiteral("656.01");
const QString kOverheads = QStringLiteral("770.01");
const QString kFinanceCosts = QStringLiteral("780.01");

// The till and the bank account of each currency the firm deals in.
QString cashOf(const QString& currency) {
  // A currency other than USD or EUR, the local one included, falls back to the local till or
  // bank.
  if (currency == QLatin1String("USD")) return QStringLiteral("100.02");
  if (currency == QLatin1String("EUR")) return QStringLiteral("100.03");
  return kCashYtl;
}
QString bankOf(const QString& currency) {
  if (currency == QLatin1String("USD")) return QStringLiteral("102.02");
  if (currency == QLatin1String("EUR")) return QStringLiteral("102.03");
  return kBankYtl;
}

enum class Flow {
  Sale,
  Collection,
  Purchase,
  Payment,
  Expense,
  ChequeDeposit,
  ChequeCleared,
  Transfer,
  InterestCharge,
  ExchangeDifference,
};

// How often each kind of voucher comes, out of 100.
struct Weight {
  Flow flow;
  int weight;
};
// The weights add up to 100, so every pick in 0..99 lands on a flow: for a pick of 60, Sale takes
// 32 and leaves 28, Collection takes 25 and leaves 3, and 3 falls within Purchase.
const Weight kWeights[] = {
    {Flow::Sale, 32},          {Flow::Collection, 25},
    {Flow::Purchase, 17},      {Flow::Payment, 12},
    {Flow::Expense, 5},        {Flow::ChequeDeposit, 3},
    {Flow::ChequeCleared, 2},  {Flow::Transfer, 2},
    {Flow::InterestCharge, 1}, {Flow::ExchangeDifference, 1},
};

// Keeps a running balance in cents for each account, and post() updates it as each voucher is
// made, so every later voucher is judged on the balances its predecessors left.
class Books {
 public:
  // Stores pointers into plan.accounts, so the plan must outlive the Books; customers and
  // suppliers keep chart order for the first-pass walks below.
  Books(const YearPlan& plan, QRandomGenerator& random) : plan_(plan), random_(random) {
    for (const DemoAccount& a : plan.accounts) {
      accounts_.insert(a.code, &a);
      balance_.insert(a.code, a.openingCents);
      if (a.role == Role::Customer) customers_ << a.code;
      if (a.role == Role::Supplier) suppliers_ << a.code;
    }
  }

  std::vector<Voucher> run() {
    // The span counts both ends: 365 days and 730 vouchers put voucher i on day i*365/730, two
    // vouchers a day; the product is formed in 64 bits.
    const qint64 days = plan_.first.daysTo(plan_.last) + 1;
    for (int i = 0; i < plan_.vouchers; ++i) {
      // Evenly over the span, in date order: the balances below are those of the day.
      day_ = plan_.first.addDays(qint64(i) * days / plan_.vouchers);
      next();
    }
    // out_ is moved out, so run() is meant to be called only once per Books.
    return std::move(out_);
  }

 private:
  void next() {
    int pick = static_cast<int>(random_.bounded(100));
    Flow flow = Flow::Sale;
    for (const Weight& w : kWeights) {
      if (pick < w.weight) {
        flow = w.flow;
        break;
      }
      pick -= w.weight;
    }
    // A voucher the balances do not allow today becomes a sale, which is always possible.
    if (!tryFlow(flow)) sale();
  }

  // Every false return comes before post(), so a refused flow writes nothing, though the generator
  // draws it made still count.
  bool tryFlow(Flow flow) {
    switch (flow) {
      case Flow::Sale:
        sale();
        return true;
      case Flow::Collection:
        return collection();
      case Flow::Purchase:
        purchase();
        return true;
      case Flow::Payment:
        return payment();
      case Flow::Expense:
        return expense();
      case Flow::ChequeDeposit:
        // Banks 40 to 100 percent of the cheques on hand; with none on hand the amount is 0, and
        // move() refuses it.
        return move(kBankYtl, kChequesIn, percentOf(balance_.value(kChequesIn), 40, 100), "M",
                    QStringLiteral("Çek tahsili"), QStringLiteral("Alınan çekler bankaya"));
      case Flow::ChequeCleared:
        // Given cheques stand as a credit, so the balance is negated; the cap keeps the bank from
        // paying out more than it holds.
        return move(
            kChequesOut, kBankYtl,
            std::min(percentOf(-balance_.value(kChequesOut), 40, 100), balance_.value(kBankYtl)),
            "M", QStringLiteral("Çek ödemesi"), QStringLiteral("Verilen çek bankadan"));
      case Flow::Transfer:
        return transfer();
      case Flow::InterestCharge:
        return interestCharge();
      case Flow::ExchangeDifference:
        return exchangeDifference();
    }
    return false;
  }

  // The customer of a voucher: the busy one often, else any.
  QString customer() {
    // One voucher in five goes to the busy customer and the rest are drawn evenly from customers_.
    if (random_.bounded(100) < 20) return plan_.busyCustomer;
    return customers_[random_.bounded(int(customers_.size()))];
  }
  // Each customer is sold to, and each supplier bought from, once before any again: every one of
  // them owes or is owed something from the first days.
  QString customerToSell() {
    // With three customers, the first three sales go to them in chart order and only then are
    // customers drawn at random.
    return unsoldCustomers_ < customers_.size() ? customers_[unsoldCustomers_++] : customer();
  }
  QString supplierToBuyFrom() {
    return unusedSuppliers_ < suppliers_.size() ? suppliers_[unusedSuppliers_++] : supplier();
  }
  QString supplier() { return suppliers_[random_.bounded(int(suppliers_.size()))]; }

  // QRandomGenerator::bounded excludes the upper bound, so cents(40, 1500) gives 4000 to 149999
  // cents.
  qint64 cents(int lowUnits, int highUnits) {
    return random_.bounded(qint64(lowUnits) * 100, qint64(highUnits) * 100);
  }
  // The high + 1 makes `high` reachable; integer division truncates, so 40 percent of 12345 is
  // 4938.
  qint64 percentOf(qint64 amount, int low, int high) {
    return amount * random_.bounded(low, high + 1) / 100;
  }

  bool foreign(const QString& code) const {
    return !isLocalCurrency(accounts_.value(code)->currency);
  }
  QString currencyOf(const QString& code) const { return accounts_.value(code)->currency; }
  QString nameOf(const QString& code) const { return accounts_.value(code)->name; }

  // Invoices in dollars and euros fall due 15 to 60 days on, spread without drawing on the
  // generator, so that every other voucher of the year stays as it was.
  static int foreignDue(int serial) { return 15 + serial * 17 % 46; }

  void sale() {
    const QString c = customerToSell();
    // Foreign accounts are given smaller ranges because their amounts are in dollars or euros.
    const qint64 amount = foreign(c) ? cents(40, 1500) : cents(750, 45000);
    const int serial = ++invoices_;
    // The income side is converted from the customer's currency at the day's rates; local invoices
    // fall due 30 days on.
    post(c, foreign(c) ? kExportSales : kSales, amount, Converted::Credit, "M",
         QStringLiteral("Satış faturası S-%1").arg(serial, 6, 10, QChar('0')), nameOf(c),
         foreign(c) ? foreignDue(serial) : 30);
  }

  bool collection() {
    const QString c = customer();
    // A customer's debit balance is what they owe; anything under 100 cents, including a credit
    // balance, refuses the collection.
    const qint64 amount = percentOf(balance_.value(c), 20, 70);
    if (amount < 100) return false;
    const int way = static_cast<int>(random_.bounded(100));
    // Local customers pay by cheque a quarter of the time (way 0..24), with a value date 30 to 90
    // days on; the rest split between cash (way under 55) and bank.
    if (!foreign(c) && way < 25) {
      post(kChequesIn, c, amount, Converted::Neither, "M",
           QStringLiteral("Müşteri çeki %1").arg(++cheques_, 6, 10, QChar('0')), nameOf(c),
           static_cast<int>(random_.bounded(30, 91)));
      return true;
    }
    const bool cash = way < 55;
    post(cash ? cashOf(currencyOf(c)) : bankOf(currencyOf(c)), c, amount, Converted::Neither,
         cash ? "N" : "M", cash ? QStringLiteral("Tahsilat (nakit)") : QStringLiteral("Havale"),
         nameOf(c));
    return true;
  }

  void purchase() {
    const QString s = supplierToBuyFrom();
    // A purchase is never refused; local ones pass dueDays 0, so their value date is the voucher's
    // day.
    const qint64 amount = foreign(s) ? cents(60, 1200) : cents(1500, 50000);
    const int serial = ++purchases_;
    post(kGoods, s, amount, Converted::Debit, "M",
         QStringLiteral("Alış faturası A-%1").arg(serial, 6, 10, QChar('0')), nameOf(s),
         foreign(s) ? foreignDue(serial) : 0);
  }

  bool payment() {
    const QString s = supplier();
    // A supplier's balance is a credit, hence the negation; the cheque branch checks only the
    // amount, while cash and bank are capped by what the till or bank holds.
    qint64 amount = percentOf(-balance_.value(s), 20, 70);
    const int way = static_cast<int>(random_.bounded(100));
    if (!foreign(s) && way < 25) {
      if (amount < 100) return false;
      post(s, kChequesOut, amount, Converted::Neither, "M",
           QStringLiteral("Firma çeki %1").arg(++givenCheques_, 6, 10, QChar('0')), nameOf(s),
           static_cast<int>(random_.bounded(30, 91)));
      return true;
    }
    const QString from = way < 45 ? cashOf(currencyOf(s)) : bankOf(currencyOf(s));
    amount = std::min(amount, balance_.value(from));
    if (amount < 100) return false;
    // Tills, whose codes start with "100", get kind "N"; banks get "M".
    post(s, from, amount, Converted::Neither, from.startsWith(QLatin1String("100")) ? "N" : "M",
         QStringLiteral("Ödeme"), nameOf(s));
    return true;
  }

  bool expense() {
    const bool bankCharge = random_.bounded(100) < 20;
    // The || short-circuits, so a bank charge draws no coin and always comes from the local bank.
    const QString from = bankCharge || random_.bounded(2) ? kBankYtl : kCashYtl;
    const qint64 amount = bankCharge ? cents(25, 400) : cents(150, 6000);
    if (amount > balance_.value(from)) return false;
    post(bankCharge ? kFinanceCosts : kOverheads, from, amount, Converted::Neither,
         from == kCashYtl ? "N" : "M",
         bankCharge ? QStringLiteral("Banka masrafı") : QStringLiteral("Genel gider"),
         bankCharge ? nameOf(kBankYtl) : QStringLiteral("Fiş %1").arg(++receipts_));
    return true;
  }

  // The till keeps what a day needs: a full one is taken to the bank, an empty one filled.
  bool transfer() {
    const qint64 cash = balance_.value(kCashYtl);
    // Above 150,000.00 in the till, everything but a random 40,000.00 to 79,999.99 goes to the
    // bank; otherwise 20,000.00 to 59,999.99 is withdrawn, capped by the bank balance.
    if (cash > 15000000) {
      return move(kBankYtl, kCashYtl, cash - cents(40000, 80000), "M", QStringLiteral("Virman"),
                  QStringLiteral("Kasadan bankaya"));
    }
    return move(kCashYtl, kBankYtl, std::min(cents(20000, 60000), balance_.value(kBankYtl)), "M",
                QStringLiteral("Virman"), QStringLiteral("Bankadan kasaya"));
  }

  bool interestCharge() {
    const QString c = customer();
    // Only local customers owing at least 100.00 are charged 1 to 3 percent, never less than
    // 50.00: on 3,000.00, 1 percent is 30.00, so 50.00 is charged.
    if (foreign(c) || balance_.value(c) < 10000) return false;
    post(c, kInterest, std::max<qint64>(5000, percentOf(balance_.value(c), 1, 3)),
         Converted::Neither, "L", QStringLiteral("Vade farkı"), nameOf(c));
    return true;
  }

  bool exchangeDifference() {
    const QString c = customer();
    if (!foreign(c)) return false;
    const qint64 amount = cents(10, 300);
    if (random_.bounded(2)) {
      post(c, kExchangeGain, amount, Converted::Credit, "K", QStringLiteral("Kur farkı"),
           nameOf(c));
      return true;
    }
    // A loss is refused unless the customer owes at least five times its amount, so a loss of
    // 200.00 needs a balance of 1,000.00.
    if (amount * 5 > balance_.value(c)) return false;
    post(kExchangeLoss, c, amount, Converted::Debit, "K", QStringLiteral("Kur farkı"), nameOf(c));
    return true;
  }

  // Money between two accounts of one currency, when the paying one holds it.
  bool move(const QString& to, const QString& from, qint64 amount, const char* kind,
            const QString& line1, const QString& line2) {
    // This one test also drops zero and negative amounts.
    if (amount < 100) return false;
    post(to, from, amount, Converted::Neither, kind, line1, line2);
    return true;
  }

  // Which side's amount follows from the other's at the day's rates, as the voucher screen
  // converts it; sides of one currency are given both.
  enum class Converted { Neither, Debit, Credit };

  void post(const QString& debit, const QString& credit, qint64 amountCents, Converted converted,
            const char* kind, const QString& line1, const QString& line2, int dueDays = 0) {
    Voucher v;
    v.date = day_;
    // Value dates are clamped to the last day of the span.
    v.valueDate = std::min(day_.addDays(dueDays), plan_.last);
    v.kind = QLatin1String(kind);
    // One voucher in five, drawn here, carries approval "X".
    if (random_.bounded(5) == 0) v.approval = QStringLiteral("X");
    v.explanations[0] = line1;
    v.explanations[1] = line2;
    auto side = [&](const QString& code, VoucherSide& s) {
      s.code = code;
      s.name = nameOf(code);
      s.currency = currencyOf(code);
      s.rate = plan_.rate(s.currency, day_);
    };
    side(debit, v.debit);
    side(credit, v.credit);
    const double amount = static_cast<double>(amountCents) / 100;
    // The converted side starts at 0 and is then filled from the other side's amount through
    // vouchers::convert, and stays 0 when that gives no value.
    v.debit.amount = converted == Converted::Debit ? 0 : amount;
    v.credit.amount = converted == Converted::Credit ? 0 : amount;
    if (converted == Converted::Debit) {
      v.debit.amount = vouchers::convert(amount, v.credit.rate, v.debit.rate).value_or(0);
    } else if (converted == Converted::Credit) {
      v.credit.amount = vouchers::convert(amount, v.debit.rate, v.credit.rate).value_or(0);
    }
    // Only accounts of the same currency as the amount are kept in the balances; the converted
    // side is always an income, expense or goods account.
    if (converted != Converted::Debit) balance_[debit] += amountCents;
    if (converted != Converted::Credit) balance_[credit] -= amountCents;
    out_.push_back(std::move(v));
  }

  const YearPlan& plan_;
  // Shared with the caller; each draw shifts every later voucher, which is why foreignDue avoids
  // drawing.
  QRandomGenerator& random_;
  QHash<QString, const DemoAccount*> accounts_;
  QHash<QString, qint64> balance_;
  QStringList customers_;
  QStringList suppliers_;
  // Cursors into customers_ and suppliers_ for the first pass made by customerToSell and
  // supplierToBuyFrom.
  qsizetype unsoldCustomers_ = 0;
  qsizetype unusedSuppliers_ = 0;
  int invoices_ = 0, purchases_ = 0, cheques_ = 0, givenCheques_ = 0, receipts_ = 0;
  QDate day_;
  std::vector<Voucher> out_;
};

}  // namespace

std::vector<DemoAccount> ledgers() {
  struct Row {
    const char* code;
    const char* name;
    const char* currency;
    const char* karton;
    qint64 openingCents;
  };
  // Openings are in cents of each row's currency, so 4825075 is 48,250.75.
  static const Row rows[] = {
      {"100.01", "Merkez Kasa", "YTL", "KASA", 4825075},
      {"100.02", "Döviz Kasası Dolar", "USD", "KASA", 0},
      {"100.03", "Döviz Kasası Avro", "EUR", "KASA", 0},
      {"102.01", "Ziraat Bankası Vadesiz TL", "YTL", "BANKA", 31540000},
      {"102.02", "Garanti Bankası Dolar", "USD", "BANKA", 2180000},
      {"102.03", "İş Bankası Avro", "EUR", "BANKA", 1295000},
      {"101.01", "Alınan Çekler", "YTL", "CEK", 0},
      {"103.01", "Verilen Çekler", "YTL", "CEK", 0},
      {"153.01", "Ticari Mallar", "YTL", "STOK", 0},
      {"600.01", "Yurt İçi Satışlar", "YTL", "GELIR", 0},
      {"601.01", "Yurt Dışı Satışlar", "EUR", "GELIR", 0},
      {"642.01", "Faiz Gelirleri", "YTL", "GELIR", 0},
      {"646.01", "Kambiyo Karları", "YTL", "GELIR", 0},
      {"656.01", "Kambiyo Zararları", "YTL", "GIDER", 0},
      {"770.01", "Genel Yönetim Giderleri", "YTL", "GIDER", 0},
      {"780.01", "Finansman Giderleri", "YTL", "GIDER", 0},
  };
  std::vector<DemoAccount> out;
  for (const Row& r : rows) {
    out.push_back({QLatin1String(r.code), QString::fromUtf8(r.name), QLatin1String(r.currency),
                   QLatin1String(r.karton), Role::Ledger, r.openingCents});
  }
  return out;
}

std::vector<Voucher> yearOfVouchers(const YearPlan& plan, QRandomGenerator& random) {
  // A fresh Books per call; the caller's generator is left advanced by every draw the year made.
  return Books(plan, random).run();
}

}  // namespace tolvek::cli::demofirm
