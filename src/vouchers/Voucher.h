// Vouchers: an amount moved from one current account to another, each side in its own currency
// at its own rate; two rows of tlvkc and one of tlvkx under one document number.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"

namespace tolvek {

class Connection;
class TDM;

struct VoucherSide {
  QString code;       // BorKod / AlKod
  QString name;       // Borclu / Alacakli
  QString currency;   // BorTip / AlTip
  double rate = 0;    // BrKur / ALKur
  double amount = 0;  // BRTut / ALTut
};

struct Voucher {
  qint64 number = 0;                   // ENo
  QDate date;                          // ETarih
  QDate valueDate;                     // VTarih
  QString kind = QStringLiteral("L");  // ComETip
  QString approval;                    // EdOnay: empty or "X"
  VoucherSide debit;
  VoucherSide credit;
  std::array<QString, 5> explanations;
};

namespace vouchers {

// The four kinds and their printed titles.
bool isVoucherKind(const QString& kind);
QString printedTitle(const QString& kind);

// A voucher is locked while the period is closed or its mark is greater than "0" (approved).
bool isLocked(const QString& approval, bool periodClosed);

// The save tests, in their order, with their messages; then what the tables cannot hold as it
// is (texts, dates, amounts beyond a cent's precision). Run before a number is taken.
MaybeRefusal checkSave(const Voucher& voucher, const TDM& dm, bool locked);

// The value date may not fall before the document date; both must be real dates.
MaybeRefusal checkValueDate(const QDate& date, const QDate& valueDate);

// The delete tests of a voucher, in their order.
MaybeRefusal checkRemove(qint64 number, const TDM& dm, bool locked);

// The rate a side of the local currency always has; nothing for other currencies.
std::optional<double> fixedRate(const QString& currency);

// What a voucher was given without; `complete` fills it as the screen's captions would.
struct Missing {
  bool debitRate = false;
  bool creditRate = false;
  bool debitAmount = false;
  bool creditAmount = false;
};

// A missing rate: 1 for the local currency, else looked up as "Kur" does; a missing amount is
// converted from the other side as "Tutar" does. Sides need their currency first.
void complete(Connection& connection, Voucher& voucher, const Missing& missing);

// `amount` at `fromRate` expressed at `toRate`, rounded to 2 decimals; nothing when the target
// rate is not above 0.0001.
std::optional<double> convert(double amount, double fromRate, double toRate);

// The rate a side takes for its currency on the document date: the central bank selling rate
// when it is above 0, else 1.
double lookUpRate(Connection& connection, const QDate& date, const QString& currency);

struct Loaded {
  enum class Failure { None, NoRows, OtherKind };
  std::optional<Voucher> voucher;
  MaybeRefusal refusal;
  Failure failure = Failure::None;
  // The stored rows of the number as they were read, for the save and the delete to compare.
  Fingerprint fingerprint = {};
};

// Reads voucher `number`: "Evrak Numarası geçersiz !" when it has no rows, "Evrak Numarası
// Dekont No Değil !" when it is another kind of document. Account names and currencies come from
// the chart as it is now.
Loaded load(Connection& connection, qint64 number);

// Replaces every row of the number by the voucher through the one document save: rates stored
// with 4 decimals, amounts with 2. Throws on failure, leaving the old voucher as it was:
// ChangedElsewhere when the rows stored are no longer those `loaded` (the screen's fingerprint;
// no rows for a number taken for a new voucher); without `loaded` whatever is stored is
// replaced. Answers the fingerprint of what was written.
Fingerprint save(Connection& connection, const Voucher& voucher, const QString& userId,
                 std::optional<Fingerprint> loaded = std::nullopt);

// Writes new vouchers under numbers taken from the counter a block at a time, a thousand
// vouchers to a unit of work, each unit as one document save of all its numbers; sets every
// voucher's number. The rows are those `save` writes, with a few statements per unit instead of
// a handful per voucher. Run `checkSave` on each first, as for `save`.
void saveNew(Connection& connection, std::vector<Voucher>& vouchers, const QString& userId);

// Deletes the voucher's rows, as one document save; refused as `save` is when `loaded` is given.
void remove(Connection& connection, qint64 number,
            std::optional<Fingerprint> loaded = std::nullopt);

}  // namespace vouchers
}  // namespace tolvek
