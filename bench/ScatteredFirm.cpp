/*
 * Builds the benchmark firm through the program's own stores: 200 account cards, opening balances
 * for the first 150, then a year of two-row vouchers saved in batches of 20,000. Stretch turns a
 * voucher index into a voucher: integer stepping decides whether it involves the busy or the small
 * account, and a shared generator picks the other accounts, the type, the dates and the amounts.
 * Because the generator has a fixed seed and the vouchers are drawn in index order, equal `rows`
 * give equal content. fillScatteredFirm returns the row, number and per-account counts that follow
 * from the arithmetic.
 */
#include "ScatteredFirm.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

#include "accounts/Account.h"
#include "data/Connection.h"
#include "support/Builders.h"
#include "vouchers/Voucher.h"

namespace tolvek::bench {

namespace {

// 130 + 65 + the 5 ledger accounts make the 200 cards; the 150 openings go to the first 150 of
// them, so all customers and the first 20 suppliers have one.
constexpr int kCustomers = 130;
constexpr int kSuppliers = 65;
constexpr int kOpenings = 150;
const QString kUser = QStringLiteral("OLCUM");

const char* const kNotes[] = {"Satış faturası", "Tahsilat", "Ödeme",     "Virman",
                              "Çek tahsili",    "Avans",    "Kur farkı", "Alış faturası"};

// The vouchers of one stretch of the year: voucher i of `total` involves the busy account when
// i * busyCount / total steps up, the small one likewise with its own phase; both counts come out
// exact and the rows spread evenly through the year.
class Stretch {
 public:
  Stretch(const ScatteredFirm& firm, qint64 total, qint64 busyCount, qint64 smallCount)
      : firm_(firm), total_(total), busyCount_(busyCount), smallCount_(smallCount) {}

  Voucher voucher(qint64 i, QRandomGenerator& random) const {
    // Index times days over total spreads the vouchers evenly: with 365 days and 499,925 vouchers,
    // voucher 250,000 falls on day 182.
    const qint64 days = firm_.first.daysTo(firm_.last) + 1;
    Voucher v;
    v.date = firm_.first.addDays(i * days / total_);
    // The value date is 0, 15 or 30 days later, capped at the year's last day.
    v.valueDate = std::min(v.date.addDays(15 * random.bounded(3)), firm_.last);
    v.kind = QString(QChar("KLMN"[random.bounded(4)]));
    if (random.bounded(5) == 0) v.approval = QStringLiteral("X");
    const bool busy = steps(i, busyCount_, 0);
    const bool small = steps(i, smallCount_, total_ / 3);
    // The others are every account but the busy and the small one.
    auto other = [&] { return firm_.accounts[2 + random.bounded(int(firm_.accounts.size()) - 2)]; };
    QString a = busy ? firm_.busy : small ? firm_.small : other();
    // When both step on the same index, the voucher joins the busy and the small account.
    QString b = busy && small ? firm_.small : other();
    while (b == a) b = other();
    // Swapping 45% of them puts each account on both sides.
    if (random.bounded(100) < 45) std::swap(a, b);
    // Whole cents from 10.00 to 24,999.99.
    const double amount = static_cast<double>(random.bounded(1000, 2500000)) / 100;
    v.debit = {a, {}, QStringLiteral("YTL"), 1, amount};
    v.credit = {b, {}, QStringLiteral("YTL"), 1, amount};
    v.explanations[0] = QStringLiteral("%1 %2")
                            .arg(QString::fromUtf8(kNotes[random.bounded(int(std::size(kNotes)))]))
                            .arg(i + 1);
    v.explanations[1] = QStringLiteral("Ölçüm şirketi belge %1").arg(random.bounded(100000));
    return v;
  }

 private:
  // True where the integer quotient rises between i and i+1. For total 10, count 3 and phase 0,
  // the quotients i*3/10 rise at i = 3, 6 and 9, three times. With phase below total, the quotient
  // goes from 0 to count over the whole range, so it rises exactly count times.
  bool steps(qint64 i, qint64 count, qint64 phase) const {
    return (i * count + phase) / total_ != ((i + 1) * count + phase) / total_;
  }

  // A reference: the firm must outlive the Stretch.
  const ScatteredFirm& firm_;
  qint64 total_, busyCount_, smallCount_;
};

}  // namespace

ScatteredFirm fillScatteredFirm(Connection& c, qint64 rows) {
  QElapsedTimer timer;
  timer.start();
  ScatteredFirm firm;
  test::addCompany(c, QStringLiteral("Ölçüm Parke ve Kereste Ltd. Şti."), firm.first);
  auto account = [&](const QString& code, const QString& name) {
    accounts::save(c, {code, QStringLiteral("YTL"), QString(), name, code.left(3), 0, 0});
    firm.accounts << code;
  };
  for (int i = 1; i <= kCustomers; ++i) {
    account(QStringLiteral("120.%1").arg(i, 3, 10, QChar('0')),
            QStringLiteral("Müşteri %1 Yapı Market").arg(i));
  }
  for (int i = 1; i <= kSuppliers; ++i) {
    account(QStringLiteral("320.%1").arg(i, 3, 10, QChar('0')),
            QStringLiteral("Satıcı %1 Orman Ürünleri").arg(i));
  }
  for (const char* code : {"100.01", "102.01", "153.01", "600.01", "770.01"}) {
    account(QLatin1String(code), QStringLiteral("Defter %1").arg(QLatin1String(code)));
  }
  firm.busy = firm.accounts[0];
  firm.small = firm.accounts[1];

  QRandomGenerator random(20260101);
  for (int i = 0; i < kOpenings; ++i) {
    accounts::OpeningBalance o;
    o.account = firm.accounts[i];
    o.currency = QStringLiteral("YTL");
    o.date = firm.first;
    // Customer openings are debits; the others are credits.
    o.side = o.account.startsWith(QLatin1String("120")) ? Side::Debit : Side::Credit;
    o.amount = static_cast<double>(random.bounded(100000, 9000000)) / 100;
    accounts::saveOpening(c, o, kUser);
  }

  // For 1,000,000 rows: 999,850 voucher rows, 499,925 vouchers, 49,993 busy and 4,999 small. The
  // floor of 2 keeps at least one voucher.
  const qint64 voucherRows = std::max<qint64>(2, rows - kOpenings);
  const qint64 total = voucherRows / 2;
  const qint64 busyCount = (voucherRows + 10) / 20;
  const qint64 smallCount = (voucherRows + 100) / 200;
  const Stretch year(firm, total, busyCount, smallCount);
  constexpr qint64 kBatch = 20000;
  for (qint64 start = 0; start < total; start += kBatch) {
    std::vector<Voucher> batch;
    for (qint64 i = start; i < std::min(total, start + kBatch); ++i) {
      batch.push_back(year.voucher(i, random));
    }
    // Progress goes to stderr with a carriage return, so it rewrites one line.
    vouchers::saveNew(c, batch, kUser);
    std::fprintf(stderr, "\r  firma: %lld / %lld dekont, %.0f s",
                 static_cast<long long>(start + batch.size()), static_cast<long long>(total),
                 timer.elapsed() / 1000.0);
  }
  std::fprintf(stderr, "\n");
  // Each voucher writes a debit row and a credit row.
  firm.rows = kOpenings + 2 * total;
  firm.lastNumber = total;
  // The +1 is each account's opening row, since the busy and the small account are among the 150.
  firm.busyRows = busyCount + 1;
  firm.smallRows = smallCount + 1;
  return firm;
}

}  // namespace tolvek::bench
