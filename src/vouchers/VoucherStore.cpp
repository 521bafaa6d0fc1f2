// The voucher's rules and its statements.
#include <QSqlQuery>
#include <cmath>
#include <span>

#include "app/Rights.h"
#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/DocumentSave.h"
#include "data/Format.h"
#include "data/MultiRowInsert.h"
#include "data/StoredText.h"
#include "rates/Rates.h"
#include "vouchers/Voucher.h"

namespace tolvek::vouchers {

namespace {

// Fields are named as the voucher screen's fields are, which is how a posted voucher names them.
MaybeRefusal checkTexts(const Voucher& v) {
  // Codes are checked against tlvkc's FIRMAKOD column, the kind against T and the approval against
  // OK, with the labels naming the screen fields in the message; the first text that does not fit
  // ends the check.
  const std::pair<const char*, QString> texts[] = {
      {"FIRMAKOD", v.debit.code}, {"FIRMAKOD", v.credit.code}, {"T", v.kind}, {"OK", v.approval}};
  const QString labels[] = {QStringLiteral("BorKod"), QStringLiteral("AlKod"),
                            QStringLiteral("ComETip"), QStringLiteral("EdOnay")};
  for (int i = 0; i < 4; ++i) {
    if (auto p = textProblem(QStringLiteral("tlvkc"), QLatin1String(texts[i].first), labels[i],
                             texts[i].second)) {
      return Refusal::error(*p);
    }
  }
  // The five explanation lines go to Izahat, then Izahat2 to Izahat5 in tlvkx, so i 2 checks
  // Izahat3; rowPlace(i) tells the message which line it is.
  for (int i = 0; i < 5; ++i) {
    const QString column =
        i == 0 ? QStringLiteral("Izahat") : QStringLiteral("Izahat%1").arg(i + 1);
    if (auto p = textProblem(QStringLiteral("tlvkx"), column, QStringLiteral("MakIzahat"),
                             v.explanations[i], rowPlace(i))) {
      return Refusal::error(*p);
    }
  }
  return std::nullopt;
}

QString subject(qint64 number) { return QStringLiteral("%1 numaralı dekont").arg(number); }

void deleteRows(Connection& c, qint64 number, const QString& doing) {
  // tlvkx is cleared before tlvkc, both by EVRAK; the two deletes run only inside a DocumentSave's
  // write.
  c.exec(QStringLiteral("DELETE FROM tlvkx WHERE EVRAK = :n"), {{":n", number}}, doing);
  c.exec(QStringLiteral("DELETE FROM tlvkc WHERE EVRAK = :n"), {{":n", number}}, doing);
}

// The columns of a voucher's rows in tlvkc and of its explanation in tlvkx, in table order.
const QStringList kRowColumns = {"FIRMAKOD", "TARIH",  "T",       "EVRAK", "HESKUR", "DVZ",  "KUR",
                                 "BORC",     "ALACAK", "USER_ID", "VALOR", "OK",     "HESAP"};
// Evrak first, then the five lines, in the same order as the values writeRows adds.
const QStringList kNoteColumns = {"Evrak", "Izahat", "Izahat2", "Izahat3", "Izahat4", "Izahat5"};

// One tlvkc row in kRowColumns order. HESKUR holds this side's rate, while DVZ, KUR and HESAP hold
// the other side's currency, rate and code. The amount goes to BORC on the debit row and to ALACAK
// on the credit row, with 0 in the other column. Example: debit 100 at rate 1 against a credit at
// 32.5 gives the debit row HESKUR 1, KUR 32.5, BORC 100, ALACAK 0.
std::vector<QVariant> rowValues(const Voucher& v, const VoucherSide& own, const VoucherSide& other,
                                bool debit, const QString& userId) {
  // The same 2-decimal rounding that checkSave judges amounts by, so an amount it accepted is
  // never stored as 0.
  const double amount = fmt::roundTo(own.amount, 2);
  return {own.code,
          v.date,
          v.kind,
          v.number,
          fmt::roundTo(own.rate, 4),
          other.currency,
          fmt::roundTo(other.rate, 4),
          debit ? amount : 0.0,
          debit ? 0.0 : amount,
          userId,
          v.valueDate,
          v.approval,
          other.code};
}

// The one writer of voucher rows, for a save of one voucher and for vouchers written in bulk
// alike: per voucher the debit row, then the credit row, in tlvkc, and the explanation in tlvkx.
// The numbers must have no rows yet.
void writeRows(Connection& c, std::span<const Voucher> vouchers, const QString& userId,
               const QString& doing) {
  MultiRowInsert rows(c, QStringLiteral("tlvkc"), kRowColumns, doing);
  MultiRowInsert notes(c, QStringLiteral("tlvkx"), kNoteColumns, doing);
  // Each voucher adds two tlvkc rows and one tlvkx row; load later tells the sides apart by BORC
  // against ALACAK, not by their order.
  for (const Voucher& v : vouchers) {
    rows.add(rowValues(v, v.debit, v.credit, true, userId));
    rows.add(rowValues(v, v.credit, v.debit, false, userId));
    notes.add({v.number, v.explanations[0], v.explanations[1], v.explanations[2], v.explanations[3],
               v.explanations[4]});
  }
  rows.finish();
  notes.finish();
}
}  // namespace

bool isVoucherKind(const QString& kind) {
  // Exactly one character from K to N; an empty kind or "KL" fails.
  return kind.size() == 1 && kind >= QLatin1String("K") && kind <= QLatin1String("N");
}

QString printedTitle(const QString& kind) {
  if (kind == QLatin1String("K")) return QStringLiteral("KAMBİYO");
  if (kind == QLatin1String("L")) return QStringLiteral("VADE FARKI");
  if (kind == QLatin1String("M")) return QStringLiteral("MAHSUP");
  if (kind == QLatin1String("N")) return QStringLiteral("NAKİT");
  // Any other kind has no title and gives an empty string.
  return {};
}

bool isLocked(const QString& approval, bool periodClosed) {
  // A text comparison: an approval sorting after "0", such as "X" or "1", locks the voucher, while
  // "" and "0" do not.
  return periodClosed || approval > QLatin1String("0");
}

// The first failing test is the one reported, so the order of the tests decides which message the
// clerk sees.
MaybeRefusal checkSave(const Voucher& v, const TDM& dm, bool locked) {
  if (dm.periodIsClosed()) return Refusal::error(msg::periodClosed);
  // A locked voucher can still be saved by a user with userType right '3', who must also hold the
  // voucher right '2' tested next.
  if (locked && !dm.right(area::userType, '3')) {
    return Refusal::error(QStringLiteral("Onaylı Belge. Bu işlemi Yapmaya Yetkiniz Yok !"));
  }
  if (!dm.right(area::vouchers, '2')) return Refusal::error(msg::noRight);
  if (v.number < 1) return Refusal::error(msg::invalidNumber);
  if (v.debit.code == v.credit.code) {
    return Refusal::error(QStringLiteral("Borçlu ve Alacaklı Hesaplar AYNI !"));
  }
  // A code sorting before "0" counts as not given, and the empty code is among these.
  if (v.debit.code < QLatin1String("0")) {
    return Refusal::error(QStringLiteral("Borçlu Hesap Kodu Girin !"));
  }
  if (v.credit.code < QLatin1String("0")) {
    return Refusal::error(QStringLiteral("Alacaklı Hesap Kodu Girin !"));
  }
  // Judged as stored: 0,004 is kept as 0,00.
  if (!(fmt::roundTo(v.debit.amount, 2) > 0) || !(fmt::roundTo(v.credit.amount, 2) > 0)) {
    return Refusal::error(QStringLiteral("Borçlu ve Alacaklı Hesaplar 0 olamaz !"));
  }
  for (const auto& [field, value] :
       {std::pair{"BRTut", v.debit.amount}, std::pair{"ALTut", v.credit.amount},
        std::pair{"BrKur", v.debit.rate}, std::pair{"ALKur", v.credit.rate}}) {
    // The negated < also refuses NaN and infinity, and the bound applies to the rates as well as
    // to the amounts.
    if (!(std::abs(value) < kLargestAmount)) {
      return Refusal::error(
          aboutField({}, QLatin1String(field),
                     QStringLiteral("Tutar ve kur en çok 9.999.999.999.999,99 olabilir; daha "
                                    "büyüğü kuruşuna kadar saklanamaz.")));
    }
  }
  // Only the lists and the account search fill these on screen; a voucher of another kind would
  // vanish from every voucher list.
  if (!isVoucherKind(v.kind)) {
    return Refusal::error(QStringLiteral("Dekont tipi K, L, M ya da N olmalı."));
  }
  if (!v.approval.isEmpty() && v.approval != QLatin1String("X")) {
    return Refusal::error(QStringLiteral("Onay boş ya da \"X\" olmalı."));
  }
  if (auto r = checkValueDate(v.date, v.valueDate)) return r;
  return checkTexts(v);
}

MaybeRefusal checkValueDate(const QDate& date, const QDate& valueDate) {
  if (!storableDate(date)) {
    return Refusal::error(
        aboutField({}, QStringLiteral("ETarih"), QStringLiteral("Evrak tarihi geçersiz.")));
  }
  if (!storableDate(valueDate)) {
    return Refusal::error(
        aboutField({}, QStringLiteral("VTarih"), QStringLiteral("Valör tarihi geçersiz.")));
  }
  // Equal dates pass; a value date one day before the document date is refused.
  if (valueDate < date) {
    return Refusal::error(aboutField({}, QStringLiteral("VTarih"),
                                     QStringLiteral("Valör tarihi evrak tarihinden önce olamaz.")));
  }
  return std::nullopt;
}

MaybeRefusal checkRemove(qint64 number, const TDM& dm, bool locked) {
  // Unlike a save, a locked voucher cannot be deleted whatever the user's rights are, and a closed
  // period gives the same message.
  if (dm.periodIsClosed() || locked) {
    return Refusal::error(QStringLiteral("Kapatılmış Evrak Silinemez !"));
  }
  if (!dm.right(area::vouchers, '3')) return Refusal::error(msg::noRight);
  if (number < 1) return Refusal::error(msg::invalidNumber);
  return std::nullopt;
}

std::optional<double> fixedRate(const QString& currency) {
  if (isLocalCurrency(currency)) return 1.0;
  return std::nullopt;
}

// Rates are filled first, so a converted amount uses the rates just set, and a side without a code
// gets no rate. An amount is converted only when exactly one of the two is missing; when both or
// neither are missing, the amounts stay as they are. A conversion without a usable target rate
// sets 0.
void complete(Connection& connection, Voucher& v, const Missing& missing) {
  auto rate = [&](VoucherSide& s) {
    const auto fixed = fixedRate(s.currency);
    s.rate = fixed ? *fixed : lookUpRate(connection, v.date, s.currency);
  };
  if (missing.debitRate && !v.debit.code.isEmpty()) rate(v.debit);
  if (missing.creditRate && !v.credit.code.isEmpty()) rate(v.credit);
  if (missing.creditAmount && !missing.debitAmount) {
    v.credit.amount = convert(v.debit.amount, v.debit.rate, v.credit.rate).value_or(0);
  } else if (missing.debitAmount && !missing.creditAmount) {
    v.debit.amount = convert(v.credit.amount, v.credit.rate, v.debit.rate).value_or(0);
  }
}

// Example: 100 at rate 1 into rate 32.5 gives 3.0769, rounded to 3.08; a toRate of 0 or NaN gives
// nothing.
std::optional<double> convert(double amount, double fromRate, double toRate) {
  if (!(toRate > 0.0001)) return std::nullopt;
  return fmt::roundTo(amount * fromRate / toRate, 2);
}

double lookUpRate(Connection& connection, const QDate& date, const QString& currency) {
  const auto rate = rates::centralSelling(connection, date, currency);
  // With no quote, or one not above 0, the side falls back to 1 and converts one to one.
  return rate && *rate > 0 ? *rate : 1.0;
}

Loaded load(Connection& connection, qint64 number) {
  const QString doing = QStringLiteral("Dekont %1 okunurken").arg(number);
  // Before the rows: a save that lands between the two reads makes this screen's later save a
  // refusal, never an overwrite.
  const Fingerprint seen = Fingerprint::read(connection, documentRows(number), doing);
  QSqlQuery q =
      connection.exec(QStringLiteral("SELECT tlvkc.*, tlvkx.*, tlvkh.TANIM, tlvkh.TIP FROM tlvkc "
                                     "LEFT JOIN tlvkx ON tlvkx.EVRAK = tlvkc.EVRAK "
                                     "LEFT JOIN tlvkh ON tlvkc.FIRMAKOD = tlvkh.HESAPKOD "
                                     "WHERE tlvkc.EVRAK = :ENosu"),
                      {{":ENosu", number}}, doing);
  // A voucher is found only when the first joined row has an EVRAK above 0.
  const bool found = q.next() && col::whole(q, "EVRAK") > 0;
  // Rows without an account row are a production slip's.
  if (!found && seen.none()) {
    return {std::nullopt, Refusal::error(msg::invalidNumber), Loaded::Failure::NoRows};
  }
  // Stored rows under the number without any tlvkc row, or a tlvkc row whose kind is outside K to
  // N, mean another kind of document.
  if (!found || !isVoucherKind(col::text(q, "T"))) {
    return {std::nullopt, Refusal::error(QStringLiteral("Evrak Numarası Dekont No Değil !")),
            Loaded::Failure::OtherKind};
  }
  // The header fields come from the first row; writeRows gives both rows of a voucher the same
  // date, kind and approval, and the join repeats the explanation on each row.
  Voucher v;
  v.number = number;
  v.date = col::date(q, "TARIH");
  v.valueDate = col::date(q, "VALOR");
  v.kind = col::text(q, "T");
  v.approval = col::text(q, "OK");
  v.explanations = {col::text(q, "Izahat"), col::text(q, "Izahat2"), col::text(q, "Izahat3"),
                    col::text(q, "Izahat4"), col::text(q, "Izahat5")};
  do {
    // A row is the debit side when its BORC is greater than its ALACAK; a row with both at 0 goes
    // to the credit side.
    const bool debit = col::number(q, "ALACAK") < col::number(q, "BORC");
    VoucherSide& side = debit ? v.debit : v.credit;
    side.name = col::text(q, "TANIM");
    side.code = col::text(q, "FIRMAKOD");
    side.currency = col::text(q, "TIP");
    // Only the side's own rate, HESKUR, is read back; KUR and DVZ, which hold the other side's
    // values, are not.
    side.rate = col::number(q, "HESKUR");
    side.amount = debit ? col::number(q, "BORC") : col::number(q, "ALACAK");
  } while (q.next());
  return {v, std::nullopt, Loaded::Failure::None, seen};
}

Fingerprint save(Connection& connection, const Voucher& v, const QString& userId,
                 std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Dekont %1 kaydedilirken").arg(v.number);
  // A number seen empty, and found so again under the lock, has nothing to delete.
  const bool fresh = loaded && loaded->none();
  auto write = [&] {
    if (!fresh) deleteRows(connection, v.number, doing);
    writeRows(connection, {&v, 1}, userId, doing);
  };
  DocumentSave save{documentLockKey(v.number), doing, write};
  save.rows = documentRows(v.number);
  save.loaded = loaded;
  save.subject = subject(v.number);
  return saveDocument(connection, save);
}

void saveNew(Connection& connection, std::vector<Voucher>& vouchers, const QString& userId) {
  constexpr std::size_t kPerUnit = 1000;
  // Example: 2500 vouchers make three units of 1000, 1000 and 500, each under its own block of
  // numbers.
  for (std::size_t start = 0; start < vouchers.size(); start += kPerUnit) {
    const std::span<Voucher> unit(vouchers.data() + start,
                                  std::min(kPerUnit, vouchers.size() - start));
    const qint64 count = static_cast<qint64>(unit.size());
    // The builder gets the first number of a block of count numbers, so a unit of 1000 starting at
    // 501 is numbered 501 to 1500.
    saveUnderNewNumbers(connection, count, [&, unit, count](qint64 first) {
      QStringList keys;
      for (qint64 i = 0; i < count; ++i) {
        unit[i].number = first + i;
        // Every number gets its own lock key; the first becomes the save's main key and the rest
        // go to otherLockKeys.
        keys << documentLockKey(first + i);
      }
      const QString doing =
          QStringLiteral("Dekont %1-%2 kaydedilirken").arg(first).arg(first + count - 1);
      // unit and doing are copied into the writer, while connection and userId are referenced from
      // saveNew's arguments.
      DocumentSave save{keys.takeFirst(), doing, [&connection, &userId, unit, doing] {
                          writeRows(connection, unit, userId, doing);
                        }};
      save.otherLockKeys = keys;
      save.rows = documentRows(first, first + count - 1);
      save.subject = QStringLiteral("%1-%2 numaralı dekontlar").arg(first).arg(first + count - 1);
      save.answersWritten = false;
      return save;
    });
  }
}

void remove(Connection& connection, qint64 number, std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Dekont %1 silinirken").arg(number);
  // Goes through the same DocumentSave path as a save, with removal set; deleteRows clears tlvkx
  // and then tlvkc, and the returned fingerprint is not used.
  DocumentSave save{documentLockKey(number), doing, [&] { deleteRows(connection, number, doing); }};
  save.removal = true;
  save.rows = documentRows(number);
  save.loaded = loaded;
  save.subject = subject(number);
  saveDocument(connection, save);
}

}  // namespace tolvek::vouchers
