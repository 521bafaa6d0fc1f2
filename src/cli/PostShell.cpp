// post kinds of the shell: the company parameters and users.
#include <QRegularExpression>

#include "app/Company.h"
#include "app/Users.h"
#include "cli/PostKinds.h"
#include "data/StoredText.h"
#include "data/TurkishText.h"

namespace tolvek::cli {

// Two post kinds for the shell's settings: postCompany merges the given fields over the stored
// company card, and postUser builds a new user from its fields. Each first refuses unknown field
// names through allowOnly, then checks its texts with textsProblem under its own key, then its own
// rules. Only after those checks does it write to the connection. The result is the saved record's
// name with no refusal, or an empty label with a refusal.
Posted postCompany(PostRun& run, const Fields& f) {
  f.allowOnly({"FIRMAADI", "ADRES1",   "ADRES2",   "SEHIR",    "POSTA",  "ULKE",  "VERGIDA",
               "VERGINO",  "SIGORTAD", "SIGORTAN", "MUHASEBE", "KURLAR", "ADRES", "TELEFON1",
               "TELEFON2", "FAX",      "EMAIL",    "Tarih",    "KSTUT",  "KSMK",  "stokdvz"});
  // Fields not given keep what the card shows now.
  const Company now = company::load(run.dm.connection()).value_or(Company{});
  // c starts as a copy of now, so every field not named in the input keeps the card's current
  // value; now stays untouched to supply those defaults.
  Company c = now;
  // Each text field's name is paired with a pointer to its member, so one loop can read, default
  // and collect them all; Tarih, KSTUT and KSMK are not texts and are read after.
  const std::pair<const char*, QString Company::*> texts[] = {
      {"FIRMAADI", &Company::FIRMAADI}, {"ADRES1", &Company::ADRES1},
      {"ADRES2", &Company::ADRES2},     {"SEHIR", &Company::SEHIR},
      {"POSTA", &Company::POSTA},       {"ULKE", &Company::ULKE},
      {"VERGIDA", &Company::VERGIDA},   {"VERGINO", &Company::VERGINO},
      {"SIGORTAD", &Company::SIGORTAD}, {"SIGORTAN", &Company::SIGORTAN},
      {"MUHASEBE", &Company::MUHASEBE}, {"KURLAR", &Company::KURLAR},
      {"ADRES", &Company::ADRES},       {"TELEFON1", &Company::TELEFON1},
      {"TELEFON2", &Company::TELEFON2}, {"FAX", &Company::FAX},
      {"EMAIL", &Company::EMAIL},       {"stokdvz", &Company::stokdvz}};
  std::vector<std::pair<QString, QString>> given;
  for (const auto& [name, member] : texts) {
    // f.text falls back to the current value, so each collected pair holds the card's final text,
    // whether given or not.
    c.*member = f.text(QLatin1String(name), now.*member);
    given.emplace_back(QLatin1String(name), c.*member);
  }
  // All texts are checked together, unchanged ones included, and a problem refuses the post before
  // anything is saved.
  if (auto p = textsProblem(QStringLiteral("tlvka"), given)) return {{}, Refusal::error(*p)};
  c.stokdvz = turkishCodeUpper(c.stokdvz);
  c.Tarih = f.date(QStringLiteral("Tarih"), now.Tarih);
  c.KSTUT = static_cast<int>(f.whole(QStringLiteral("KSTUT"), now.KSTUT));
  c.KSMK = static_cast<int>(f.whole(QStringLiteral("KSMK"), now.KSMK));
  // Both decimal counts must lie in 0..4, given or kept: KSTUT 5 is refused naming KSTUT, and so
  // is a stored 5 when KSTUT is not given.
  for (const auto& [name, decimals] : {std::pair{"KSTUT", c.KSTUT}, std::pair{"KSMK", c.KSMK}}) {
    if (decimals < 0 || decimals > 4) {
      return {{},
              f.refusal(QLatin1String(name),
                        QStringLiteral("Küsür basamağı 0 ile 4 arasında olmalı."))};
    }
  }
  company::save(run.dm.connection(), c);
  // The company name is the posted label.
  return {c.FIRMAADI, std::nullopt};
}

Posted postUser(PostRun& run, const Fields& f) {
  f.allowOnly({"User_Name", "User_Pass", "User_Works", "User_Account"});
  // User_Works defaults to sixteen zeros, which the level pattern below accepts; the account is
  // capitalised before the texts are checked.
  const User u{f.text(QStringLiteral("User_Name")), f.text(QStringLiteral("User_Pass")),
               f.text(QStringLiteral("User_Works"), QStringLiteral("0000000000000000")),
               turkishCodeUpper(f.text(QStringLiteral("User_Account")))};
  if (auto p = textsProblem(QStringLiteral("tlvko"), {{"User_Name", u.User_Name},
                                                      {"User_Pass", u.User_Pass},
                                                      {"User_Account", u.User_Account}})) {
    return {{}, Refusal::error(*p)};
  }
  // Ten level digits 0 to 3, then six zeros: "3210000000000000" passes, while "4000000000000000"
  // or a fifteen-character text fails. Being static, it is compiled once.
  static const QRegularExpression levels(QStringLiteral("^[0-3]{10}0{6}$"));
  if (!levels.match(u.User_Works).hasMatch()) {
    return {{},
            Refusal::error(QStringLiteral("User_Works on altı haneli olmalı: on konum için 0-3 "
                                          "arası bir seviye, ardından \"000000\"."))};
  }
  // insert can still refuse, and its refusal is passed back as it is.
  if (auto refused = users::insert(run.dm.connection(), u)) return {{}, refused};
  return {u.User_Name, std::nullopt};
}

}  // namespace tolvek::cli
