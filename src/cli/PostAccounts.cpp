// post kinds of the current accounts and rates: account cards, address cards, opening balances,
// daily rates.
#include "accounts/Account.h"
#include "cli/PostKinds.h"
#include "data/StoredText.h"
#include "data/TurkishText.h"
#include "rates/Rates.h"

namespace tolvek::cli {

// Builds the card from the object and saves it only if the card check passes; the returned key is
// the normalised HESAPKOD.
Posted postAccount(PostRun& run, const Fields& f) {
  // An unknown field throws an InputError here, before any field is read.
  f.allowOnly({"HESAPKOD", "TIP", "KARTON", "TANIM", "MHSBKODU", "LIMITB", "LIMITA"});
  Account a;
  a.HESAPKOD = codeInput(f.text(QStringLiteral("HESAPKOD")));
  a.TIP = turkishCodeUpper(f.text(QStringLiteral("TIP")));
  a.KARTON = turkishCodeUpper(f.text(QStringLiteral("KARTON")));
  a.TANIM = f.text(QStringLiteral("TANIM"));
  a.MHSBKODU = codeInput(f.text(QStringLiteral("MHSBKODU")));
  a.LIMITB = f.number(QStringLiteral("LIMITB"));
  a.LIMITA = f.number(QStringLiteral("LIMITA"));
  // A refused card returns an empty key with the check's refusal, and nothing is saved.
  if (auto refused = accounts::checkCard(a)) return {{}, refused->refusal};
  accounts::save(run.dm.connection(), a);
  // Drops the run's cached chart entry for this code, so a later object naming it reads the saved
  // card and not an earlier "no such account" answer.
  run.accountChanged(a.HESAPKOD);
  return {a.HESAPKOD, std::nullopt};
}

// Reads the address fields through addressFields(), whose entries pair a JSON column name with a
// member pointer. The same list builds the allowed keys, fills the card and collects the texts for
// textsProblem, so all three stay aligned.
Posted postAddress(PostRun& run, const Fields& f) {
  QStringList names;
  for (const AddressField& field : addressFields()) names << QLatin1String(field.column);
  f.allowOnly(names);
  AddressCard card;
  for (const AddressField& field : addressFields()) {
    // An absent field leaves the member as empty text, which is text()'s default.
    card.*field.member = f.text(QLatin1String(field.column));
  }
  // KARTON and REF are normalised before the text check, so the check sees the values that will be
  // inserted.
  card.KARTON = turkishCodeUpper(card.KARTON);
  card.REF = turkishCodeUpper(card.REF);
  std::vector<std::pair<QString, QString>> given;
  for (const AddressField& field : addressFields()) {
    given.emplace_back(QLatin1String(field.column), card.*field.member);
  }
  // Any problem that textsProblem reports becomes an error refusal, and nothing is inserted.
  if (auto p = textsProblem(QStringLiteral("tlvkf"), given)) return {{}, Refusal::error(*p)};
  accounts::insertCard(run.dm.connection(), card);
  return {card.KARTON, std::nullopt};
}

Posted postOpening(PostRun& run, const Fields& f) {
  f.allowOnly({"FIRMAKOD", "BORC", "ALACAK"});
  // The session-level opening check runs first, so its refusal comes before any field of the
  // object is judged.
  if (auto refused = accounts::checkOpening(run.dm)) return {{}, refused};
  const QString code = f.text(QStringLiteral("FIRMAKOD"));
  // This looks the account up directly on the connection and does not go through the run's chart
  // cache.
  const auto account = accounts::find(run.dm.connection(), code);
  if (!account) {
    return {{},
            f.refusal(QStringLiteral("FIRMAKOD"),
                      QStringLiteral("Hesap kodu hesap planında yok: %1").arg(code))};
  }
  // Only one side may be given. If neither is given, the side is Debit and the amount is
  // number()'s default 0. For example, {"FIRMAKOD":"120","ALACAK":50} posts a credit of 50.
  if (f.has(QStringLiteral("BORC")) && f.has(QStringLiteral("ALACAK"))) {
    return {
        {},
        Refusal::error(QStringLiteral("Devir ya borç ya alacak olur; ikisi birden verilemez."))};
  }
  accounts::OpeningBalance o;
  o.account = code;
  // The balance takes its currency from the account card's TIP, not from the object.
  o.currency = account->TIP;
  o.date = run.dm.openingDate;
  o.side = f.has(QStringLiteral("ALACAK")) ? Side::Credit : Side::Debit;
  o.amount = f.number(o.side == Side::Credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"));
  // Zero passes; only a negative amount is refused, and the refusal names whichever side was read.
  if (o.amount < 0) {
    return {{},
            f.refusal(o.side == Side::Credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"),
                      QStringLiteral("Devir tutarı eksi olamaz."))};
  }
  // The opening date comes from the session, so it is checked only after every field check has
  // passed.
  if (!o.date.isValid()) {
    return {{}, Refusal::error(msg::noOpeningDate)};
  }
  accounts::saveOpening(run.dm.connection(), o, run.dm.userId);
  return {code, std::nullopt};
}

Posted postRate(PostRun& run, const Fields& f) {
  f.allowOnly({"Tarih", "Doviz", "MerkezAl", "MerkezSat", "SerbestAl", "SerbestSat", "BankaAl",
               "BankaSat"});
  RateRow r;
  // If the object gives no Tarih, the rate is dated today; if it gives no Doviz, the currency is
  // "USD".
  r.Tarih = f.date(QStringLiteral("Tarih"), QDate::currentDate());
  r.Doviz = turkishCodeUpper(f.text(QStringLiteral("Doviz"), QStringLiteral("USD")));
  r.MerkezAl = f.number(QStringLiteral("MerkezAl"));
  r.MerkezSat = f.number(QStringLiteral("MerkezSat"));
  r.SerbestAl = f.number(QStringLiteral("SerbestAl"));
  r.SerbestSat = f.number(QStringLiteral("SerbestSat"));
  r.BankaAl = f.number(QStringLiteral("BankaAl"));
  r.BankaSat = f.number(QStringLiteral("BankaSat"));
  // Every rate that is not given is 0, so the save check judges those zeros.
  if (auto refused = rates::checkSave(r)) return {{}, refused};
  rates::save(run.dm.connection(), r);
  // The key is the ISO date, a space, and the normalised currency code.
  return {r.Tarih.toString(Qt::ISODate) + QLatin1Char(' ') + r.Doviz, std::nullopt};
}

}  // namespace tolvek::cli
