// post kind voucher: as the voucher screen saves it, with the accounts taken from the chart as the
// account search gives them.
#include "accounts/Account.h"
#include "cli/PostKinds.h"
#include "data/DocumentCounter.h"
#include "vouchers/Voucher.h"

namespace tolvek::cli {

namespace {

// Fills a side from the chart, as the account search does.
MaybeRefusal side(PostRun& run, const Fields& f, const QString& codeField, VoucherSide& s) {
  s.code = f.text(codeField);
  if (s.code.isEmpty()) return std::nullopt;  // the save test names the empty side
  const auto account = run.account(s.code);
  if (!account) {
    return f.refusal(codeField, QStringLiteral("Hesap kodu hesap planında yok: %1").arg(s.code));
  }
  s.name = account->TANIM;
  s.currency = account->TIP;
  return std::nullopt;
}

}  // namespace

Posted postVoucher(PostRun& run, const Fields& f) {
  f.allowOnly({"ENo", "ETarih", "VTarih", "ComETip", "EdOnay", "BorKod", "BrKur", "BRTut", "AlKod",
               "ALKur", "ALTut", "MakIzahat"});
  Voucher v;
  const qint64 requested = f.whole(QStringLiteral("ENo"));
  if (requested < 0) return {{}, f.refusal(QStringLiteral("ENo"), msg::invalidNumber)};
  v.date = f.date(QStringLiteral("ETarih"), QDate::currentDate());
  v.valueDate = f.date(QStringLiteral("VTarih"), v.date);
  v.kind = f.text(QStringLiteral("ComETip"), QStringLiteral("L"));
  v.approval = f.text(QStringLiteral("EdOnay"));
  const QStringList lines = f.texts(QStringLiteral("MakIzahat"));
  if (lines.size() > 5)
    return {
        {},
        f.refusal(QStringLiteral("MakIzahat"), QStringLiteral("En çok beş açıklama satırı olur."))};
  for (int i = 0; i < lines.size(); ++i) v.explanations[i] = lines[i];
  run.readAccounts({f.text(QStringLiteral("BorKod")), f.text(QStringLiteral("AlKod"))});
  if (auto r = side(run, f, QStringLiteral("BorKod"), v.debit)) return {{}, r};
  if (auto r = side(run, f, QStringLiteral("AlKod"), v.credit)) return {{}, r};
  v.debit.rate = f.number(QStringLiteral("BrKur"));
  v.credit.rate = f.number(QStringLiteral("ALKur"));
  v.debit.amount = f.number(QStringLiteral("BRTut"));
  v.credit.amount = f.number(QStringLiteral("ALTut"));
  vouchers::complete(run.dm.connection(), v,
                     {!f.has(QStringLiteral("BrKur")), !f.has(QStringLiteral("ALKur")),
                      !f.has(QStringLiteral("BRTut")), !f.has(QStringLiteral("ALTut"))});

  bool locked = false;
  if (requested > 0) {
    const vouchers::Loaded existing = vouchers::load(run.dm.connection(), requested);
    if (existing.voucher) {
      locked = vouchers::isLocked(existing.voucher->approval, run.dm.periodIsClosed());
    } else if (existing.failure == vouchers::Loaded::Failure::OtherKind ||
               requested > lastNumber(run.dm.connection())) {
      // Another kind of document, or a number the counter never gave out.
      return {{}, f.refusal(QStringLiteral("ENo"), existing.refusal->text)};
    }
  }
  // Every test runs before a number is taken: a refusal must not use one up.
  v.number = requested > 0 ? requested : 1;
  if (auto refused = vouchers::checkSave(v, run.dm, locked || run.dm.periodIsClosed()))
    return {{}, refused};
  if (requested == 0) {
    // A number fresh from the counter has no rows to delete first.
    std::vector<Voucher> fresh{v};
    vouchers::saveNew(run.dm.connection(), fresh, run.dm.userId);
    return {QString::number(fresh.front().number), std::nullopt};
  }
  vouchers::save(run.dm.connection(), v, run.dm.userId);
  return {QString::number(v.number), std::nullopt};
}

}  // namespace tolvek::cli
