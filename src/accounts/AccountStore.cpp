// Every statement of the current accounts: the chart, the address cards, opening balances.
#include <QSqlQuery>
#include <cmath>

#include "accounts/Account.h"
#include "app/Rights.h"
#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "data/TurkishText.h"

namespace tolvek {

// The column-to-member table that every address card statement walks. Its order sets the numbered
// placeholders in cardMatch, the column list in insertCard and the fields addressCards fills. It
// is built once, on the first call.
const std::vector<AddressField>& addressFields() {
  static const std::vector<AddressField> fields = {
      {"KARTON", &AddressCard::KARTON},     {"ADI", &AddressCard::ADI},
      {"ADRES1", &AddressCard::ADRES1},     {"ADRES2", &AddressCard::ADRES2},
      {"POSTAKOD", &AddressCard::POSTAKOD}, {"SEHIR", &AddressCard::SEHIR},
      {"ULKE", &AddressCard::ULKE},         {"TELEFON", &AddressCard::TELEFON},
      {"FAX", &AddressCard::FAX},           {"VERGDA", &AddressCard::VERGDA},
      {"VERGINO", &AddressCard::VERGINO},   {"EMAIL", &AddressCard::EMAIL},
      {"YETKILI", &AddressCard::YETKILI},   {"REF", &AddressCard::REF},
      {"NOT_A", &AddressCard::NOT_A},       {"GRUP1", &AddressCard::GRUP1},
      {"GRUP2", &AddressCard::GRUP2},       {"GRUP3", &AddressCard::GRUP3},
      {"EKADRES1", &AddressCard::EKADRES1}, {"EKADRES2", &AddressCard::EKADRES2},
      {"EKADRES3", &AddressCard::EKADRES3}, {"EKADRES4", &AddressCard::EKADRES4}};
  return fields;
}

namespace accounts {

namespace {

// Reads by column name, so it works on the `SELECT *` rows of both find overloads.
Account readAccount(const QSqlQuery& q) {
  Account a;
  a.HESAPKOD = col::text(q, "HESAPKOD");
  a.TIP = col::text(q, "TIP");
  a.KARTON = col::text(q, "KARTON");
  a.TANIM = col::text(q, "TANIM");
  a.MHSBKODU = col::text(q, "MHSBKODU");
  a.LIMITB = col::number(q, "LIMITB");
  a.LIMITA = col::number(q, "LIMITA");
  return a;
}

// The seven placeholder values used by both the UPDATE and the INSERT in save, so both statements
// must use exactly these names.
Params accountValues(const Account& a) {
  return {{":k", a.HESAPKOD},  {":tip", a.TIP},   {":karton", a.KARTON}, {":tanim", a.TANIM},
          {":mk", a.MHSBKODU}, {":lb", a.LIMITB}, {":la", a.LIMITA}};
}

// A card is matched by every one of its values, NULL-safe: the table has no key of its own.
QString cardMatch(const AddressCard& card, Params& params) {
  QStringList terms;
  int i = 0;
  for (const AddressField& f : addressFields()) {
    // Placeholders are numbered in table order (":o0" for KARTON, ":o1" for ADI and so on). They
    // cannot clash with the ":n_" names that updateCard puts into the same params.
    const QString name = QStringLiteral(":o%1").arg(i++);
    const QString& value = card.*f.member;
    // NULL and empty text read alike, so they must match alike.
    terms << QStringLiteral("IFNULL(%1, _latin5'') COLLATE latin5_bin = %2")
                 .arg(QLatin1String(f.column), name);
    params.emplace_back(name, value);
  }
  // All 22 terms are joined with AND, so a card matches only when every column agrees. Two
  // identical cards both match, and the callers' LIMIT 1 touches just one of them.
  return terms.join(QStringLiteral(" AND "));
}

// The account's tlvkh row. Both cardFingerprint and save use it, so the fingerprint taken on load
// and the rows handed to the save describe the same row.
RowSet cardRows(const QString& code) { return {QStringLiteral("tlvkh"), {{"HESAPKOD", code}}}; }

// The account's opening rows: tlvkc rows with EVRAK 0, the same filter that opening and
// saveOpening's DELETE use.
RowSet openingRows(const QString& code) {
  return {QStringLiteral("tlvkc"), {{"EVRAK", 0}, {"FIRMAKOD", code}}};
}

// Returned by updateCard and deleteCard when no row matched the card's values as they were read.
const QString kChanged = QStringLiteral(
    "Bu adres kartı başka bir istasyonda değiştirilmiş ya da silinmiş. Kartları yeniden okuyun "
    "(Yenile) ve tekrar deneyin.");

}  // namespace

// Reads by position, so the select list must stay HESAPKOD, TANIM, TIP for indexes 0 to 2. KARTON,
// MHSBKODU and the limits are left at their defaults.
std::vector<Account> list(Connection& connection, Order order,
                          const AccountRestriction& restriction) {
  Params params;
  QString sql = QStringLiteral("SELECT HESAPKOD, TANIM, TIP FROM tlvkh");
  // The restriction may add its own parameters to params. An empty condition means no WHERE and
  // every account is listed.
  const QString condition = restriction.condition(QStringLiteral("tlvkh.HESAPKOD"), params);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  sql += order == Order::Name ? QStringLiteral(" ORDER BY TANIM")
                              : QStringLiteral(" ORDER BY HESAPKOD");
  std::vector<Account> out;
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Hesap listesi okunurken"));
  while (q.next()) {
    Account a;
    a.HESAPKOD = col::text(q, 0);
    a.TANIM = col::text(q, 1);
    a.TIP = col::text(q, 2);
    out.push_back(std::move(a));
  }
  return out;
}

QString unknownAccount(const QString& code) {
  return QStringLiteral("Hesap kodu bulunamadı: %1").arg(code);
}

QString unknownAccountName(const QString& name) {
  return QStringLiteral("Hesap adı bulunamadı: %1").arg(name);
}

std::optional<Account> find(Connection& connection, const QString& code) {
  QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM tlvkh WHERE HESAPKOD = :k"),
                                {{":k", code}}, QStringLiteral("Hesap %1 okunurken").arg(code));
  // The server ignores trailing blanks when it compares; the code must match exactly.
  while (q.next()) {
    // Several rows can come back for one code. For example, stored "AB" and "AB " both match "AB";
    // only the exact one is returned.
    if (col::text(q, "HESAPKOD") == code) return readAccount(q);
  }
  return std::nullopt;
}

std::map<QString, Account> find(Connection& connection, const QStringList& codes) {
  std::map<QString, Account> out;
  // No query for an empty list, since "IN ()" would not be valid SQL.
  if (codes.isEmpty()) return out;
  Params params;
  QStringList holders;
  for (int i = 0; i < codes.size(); ++i) {
    holders << QStringLiteral(":k%1").arg(i);
    params.emplace_back(holders.back(), codes[i]);
  }
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT * FROM tlvkh WHERE HESAPKOD IN (%1)").arg(holders.join(u',')), params,
      QStringLiteral("Hesaplar okunurken"));
  while (q.next()) {
    const Account a = readAccount(q);
    // Drops the blank-padded near matches that the server lets through. A code missing from the
    // table is simply absent from the map, and a code repeated in the list yields one entry.
    if (codes.contains(a.HESAPKOD)) out.emplace(a.HESAPKOD, a);
  }
  return out;
}

// The checks run in order and the first failure is returned, with the field it concerns.
std::optional<CardRefusal> checkCard(const Account& a) {
  auto silent = [](CardField field, const QString& text) {
    return CardRefusal{field, Refusal{QString(), text, true}};
  };
  // An empty or one-character code or name is refused through the lambda, which sets the Refusal's
  // third field; the later checks use Refusal::error. "AB" passes this check.
  if (a.HESAPKOD.size() <= 1) {
    return silent(CardField::Code, QStringLiteral("Hesap kodu en az iki karakter olmalı."));
  }
  if (a.TANIM.size() <= 1) {
    return silent(CardField::Name, QStringLiteral("Hesap tanımı en az iki karakter olmalı."));
  }
  // The currency must be a listed currency code or the local currency.
  if (!currencyCodes().contains(a.TIP) && !isLocalCurrency(a.TIP)) {
    return CardRefusal{
        CardField::Currency,
        Refusal::error(
            QStringLiteral("Döviz listeden seçilmeli (\"%1\" bir döviz kodu değil).").arg(a.TIP))};
  }
  // The card's edits hold no more than the columns; post's fields have no such limit.
  struct Text {
    CardField field;
    const char* column;
    const QString& value;
    const char* label;
  };
  for (const Text& t : {Text{CardField::Code, "HESAPKOD", a.HESAPKOD, "Hesap kodu"},
                        Text{CardField::Name, "TANIM", a.TANIM, "Hesap tanımı"},
                        Text{CardField::Karton, "KARTON", a.KARTON, "Karton no"},
                        Text{CardField::AccountingCode, "MHSBKODU", a.MHSBKODU, "Muhasebe kodu"}}) {
    // The limit comes from the schema for each column. If HESAPKOD's width is 12, a 13-character
    // code is refused here, and the loop stops at the first field that is too long.
    const int width = schema::width(QStringLiteral("tlvkh"), QLatin1String(t.column));
    if (t.value.size() > width) {
      return CardRefusal{t.field, Refusal::error(QStringLiteral("%1 en çok %2 karakter olabilir.")
                                                     .arg(QString::fromUtf8(t.label))
                                                     .arg(width))};
    }
  }
  return std::nullopt;
}

// Read when the card is loaded, then handed back to save as its loaded fingerprint.
Fingerprint cardFingerprint(Connection& connection, const QString& code) {
  return Fingerprint::read(connection, {cardRows(code)},
                           QStringLiteral("Hesap %1 okunurken").arg(code));
}

// Returns true when a new account was inserted, false when an existing one was updated. Whether
// the account exists is decided inside the callback that saveDocument runs, under the "hesap:"
// lock name that remove shares.
bool save(Connection& connection, const Account& a, std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Hesap %1 kaydedilirken").arg(a.HESAPKOD);
  bool exists = false;
  DocumentSave save{
      QStringLiteral("hesap:") + a.HESAPKOD, doing, [&] {
        exists = find(connection, a.HESAPKOD).has_value();
        if (exists) {
          connection.exec(
              QStringLiteral("UPDATE tlvkh SET TIP = :tip, KARTON = :karton, TANIM = :tanim, "
                             "MHSBKODU = :mk, LIMITB = :lb, LIMITA = :la WHERE HESAPKOD = :k"),
              accountValues(a), doing);
        } else {
          connection.exec(
              QStringLiteral("INSERT INTO tlvkh (HESAPKOD, TIP, KARTON, TANIM, MHSBKODU, "
                             "LIMITB, LIMITA) VALUES (:k, :tip, :karton, :tanim, :mk, :lb, :la)"),
              accountValues(a), doing);
        }
      }};
  save.rows = {cardRows(a.HESAPKOD)};
  save.loaded = loaded;
  save.subject = QStringLiteral("%1 hesap kartı").arg(a.HESAPKOD);
  saveDocument(connection, save);
  // exists is set only once saveDocument has run the callback.
  return !exists;
}

MaybeRefusal checkDelete(Connection& connection, const QString& code) {
  // Codes of three characters or fewer are never deletable.
  if (code.size() <= 3) return Refusal::error(msg::cannotDelete);
  const bool used = connection
                        .scalar(QStringLiteral("SELECT FIRMAKOD FROM tlvkc WHERE FIRMAKOD = :k "
                                               "LIMIT 1 LOCK IN SHARE MODE"),
                                {{":k", code}}, QStringLiteral("Hesap hareketleri aranırken"))
                        .isValid();
  // Any tlvkc row with the code counts as use, including an opening row with EVRAK 0. So an
  // account with an opening balance cannot be deleted.
  if (used) {
    return Refusal::error(msg::codeInUse);
  }
  return std::nullopt;
}

MaybeRefusal remove(Connection& connection, const QString& code) {
  const QString doing = QStringLiteral("Hesap %1 silinirken").arg(code);
  MaybeRefusal refused;
  // Same "hesap:" lock name as save, so a save and a delete of one account run one after the
  // other.
  saveDocument(connection, {QStringLiteral("hesap:") + code,
                            doing,
                            [&] {
                              // Checked again under a lock: another workstation may have posted
                              // to it since the question.
                              refused = checkDelete(connection, code);
                              if (!refused) {
                                connection.exec(
                                    QStringLiteral("DELETE FROM tlvkh WHERE HESAPKOD = :k"),
                                    {{":k", code}}, doing);
                              }
                            },
                            {}});
  return refused;
}

std::vector<Account> chart(Connection& connection, QString first, QString last) {
  // Reversed bounds are swapped by latin5 order, so "Z".."A" reads like "A".."Z". An empty bound
  // leaves that end open, and "WHERE 1=1" lets each bound append with AND.
  if (latin5::compare(first, last) > 0) std::swap(first, last);
  Params params;
  QString sql = QStringLiteral("SELECT HESAPKOD, TANIM, TIP, KARTON FROM tlvkh WHERE 1=1");
  if (!first.isEmpty()) {
    sql += QStringLiteral(" AND HESAPKOD >= :first");
    params.emplace_back(":first", first);
  }
  if (!last.isEmpty()) {
    sql += QStringLiteral(" AND HESAPKOD <= :last");
    params.emplace_back(":last", last);
  }
  sql += QStringLiteral(" ORDER BY HESAPKOD");
  std::vector<Account> out;
  QSqlQuery q = connection.exec(sql, params, QStringLiteral("Hesap planı okunurken"));
  while (q.next()) {
    Account a;
    a.HESAPKOD = col::text(q, 0);
    a.TANIM = col::text(q, 1);
    a.TIP = col::text(q, 2);
    a.KARTON = col::text(q, 3);
    out.push_back(std::move(a));
  }
  return out;
}

// Every card, in the order the server returns them, each column read by name from addressFields.
std::vector<AddressCard> addressCards(Connection& connection) {
  std::vector<AddressCard> out;
  QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM tlvkf"), {},
                                QStringLiteral("Adres kartları okunurken"));
  while (q.next()) {
    AddressCard c;
    for (const AddressField& f : addressFields())
      c.*f.member = col::text(q, QLatin1String(f.column));
    out.push_back(std::move(c));
  }
  return out;
}

// Each placeholder is named after its own column, for example ":KARTON".
void insertCard(Connection& connection, const AddressCard& card) {
  QStringList names, holders;
  Params params;
  for (const AddressField& f : addressFields()) {
    names << QLatin1String(f.column);
    holders << QLatin1Char(':') + QLatin1String(f.column);
    params.emplace_back(QLatin1Char(':') + QLatin1String(f.column), card.*f.member);
  }
  connection.exec(QStringLiteral("INSERT INTO tlvkf (%1) VALUES (%2)")
                      .arg(names.join(QLatin1Char(',')), holders.join(QLatin1Char(','))),
                  params, QStringLiteral("Adres kartı eklenirken"));
}

// Returns at once when nothing changed. The SET values use ":n_" names and the WHERE matches the
// card as it was read. If no row is changed, the card no longer holds those values and kChanged is
// returned.
MaybeRefusal updateCard(Connection& connection, const AddressCard& before,
                        const AddressCard& after) {
  if (before == after) return std::nullopt;
  Params params;
  QStringList sets;
  for (const AddressField& f : addressFields()) {
    const QString name = QStringLiteral(":n_") + QLatin1String(f.column);
    sets << QLatin1String(f.column) + QStringLiteral(" = ") + name;
    params.emplace_back(name, after.*f.member);
  }
  const QString where = cardMatch(before, params);
  const qint64 changed = connection.execCount(QStringLiteral("UPDATE tlvkf SET %1 WHERE %2 LIMIT 1")
                                                  .arg(sets.join(QStringLiteral(", ")), where),
                                              params, QStringLiteral("Adres kartı kaydedilirken"));
  if (changed == 0) return Refusal::error(kChanged);
  return std::nullopt;
}

// Matches the card by all its values as read. LIMIT 1 removes just one of any identical
// duplicates, and zero rows removed gives kChanged.
MaybeRefusal deleteCard(Connection& connection, const AddressCard& card) {
  Params params;
  const QString where = cardMatch(card, params);
  const qint64 removed =
      connection.execCount(QStringLiteral("DELETE FROM tlvkf WHERE %1 LIMIT 1").arg(where), params,
                           QStringLiteral("Adres kartı silinirken"));
  if (removed == 0) return Refusal::error(kChanged);
  return std::nullopt;
}

MaybeRefusal checkOpening(const TDM& dm) {
  // The closed period is checked before the voucher right, so a closed period is reported first.
  if (dm.periodIsClosed()) {
    return Refusal::error(msg::periodClosed);
  }
  if (!dm.right(area::vouchers, '3')) {
    return Refusal::error(msg::noRight);
  }
  return std::nullopt;
}

std::optional<OpeningBalance> opening(Connection& connection, const QString& code) {
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT COUNT(*), MIN(TARIH), MIN(DVZ), SUM(BORC), SUM(ALACAK) FROM tlvkc "
                     "WHERE EVRAK = 0 AND FIRMAKOD = :k"),
      {{":k", code}}, QStringLiteral("Hesap %1 devri okunurken").arg(code));
  if (!q.next() || col::whole(q, 0) == 0) return std::nullopt;
  OpeningBalance o;
  o.account = code;
  o.date = col::date(q, 1);
  o.currency = col::text(q, 2);
  const double net = fmt::roundTo(col::number(q, 3) - col::number(q, 4), 2);
  o.side = net < 0 ? Side::Credit : Side::Debit;
  o.amount = std::abs(net);
  return o;
}

Fingerprint openingFingerprint(Connection& connection, const QString& code) {
  return Fingerprint::read(connection, {openingRows(code)},
                           QStringLiteral("Hesap %1 devri okunurken").arg(code));
}

Fingerprint saveOpening(Connection& connection, const OpeningBalance& o, const QString& userId,
                        std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Hesap %1 devri kaydedilirken").arg(o.account);
  auto write = [&] {
    // Every existing opening row is removed first, so at most one is left afterwards.
    connection.exec(QStringLiteral("DELETE FROM tlvkc WHERE EVRAK = 0 AND FIRMAKOD = :k"),
                    {{":k", o.account}}, doing);
    // An amount of 0.009 or less writes no row, so saving a zero amount deletes the opening. For
    // example, 0.005 leaves none.
    if (o.amount > 0.009) {
      const bool debit = o.side == Side::Debit;
      // Written with rate 1.000 in both rate columns, type 'D', OK 'X' and the opening date also
      // as value date.
      connection.exec(
          QStringLiteral("INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, "
                         "ALACAK, USER_ID, VALOR, OK, HESAP) VALUES (:k, :ktarih, 'D', 0, 1.000, "
                         ":dvz, 1.000, :borc, :alacak, :user, :ktarih, 'X', '')"),
          {{":k", o.account},
           {":ktarih", o.date},
           {":dvz", o.currency},
           {":borc", debit ? o.amount : 0.0},
           {":alacak", debit ? 0.0 : o.amount},
           {":user", userId}},
          doing);
    }
  };
  // Every account's opening carries number 0, so the lock is the account's: two workstations
  // saving one account's opening at once must not leave two opening rows.
  DocumentSave save{QStringLiteral("devir:") + o.account, doing, write};
  save.rows = {openingRows(o.account)};
  save.loaded = loaded;
  save.subject = QStringLiteral("%1 hesabının devri").arg(o.account);
  // Returns what saveDocument returns for the account's opening rows.
  return saveDocument(connection, save);
}

}  // namespace accounts
}  // namespace tolvek
