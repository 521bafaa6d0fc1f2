/*
 * Implements the field reader that every post kind shares, the run's account cache, and the table
 * that maps kind names to post functions. Fields reads typed values from one JSON object. It
 * throws InputError for wrong types, unknown keys, control characters or unstorable text, and
 * returns Refusal values for complaints that a post function passes on. objects() and texts() hand
 * out child Fields that carry their list place, so complaints about nested fields name it.
 * accountCodes lists the codes an object names so readAccounts can batch them before posting, and
 * account() otherwise looks up one code on demand.
 */
#include "cli/PostKinds.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <map>

#include "data/StoredText.h"
#include "data/TurkishText.h"

namespace tolvek::cli {

namespace {

// A function-local static, built on the first call and shared afterwards.
const std::map<QString, PostFunction>& kinds() {
  static const std::map<QString, PostFunction> all = {
      {QStringLiteral("company"), postCompany},
      {QStringLiteral("user"), postUser},
      {QStringLiteral("account"), postAccount},
      {QStringLiteral("address"), postAddress},
      {QStringLiteral("opening"), postOpening},
      {QStringLiteral("rate"), postRate},
      {QStringLiteral("voucher"), postVoucher},
      {QStringLiteral("group"), postGroup},
      {QStringLiteral("product"), postProduct},
      {QStringLiteral("stock-opening"), postStockOpening},
      {QStringLiteral("purchase"), postPurchase},
      {QStringLiteral("sale"), postSale},
      {QStringLiteral("machine"), postMachine},
      {QStringLiteral("production"), postProduction},
  };
  return all;
}
}  // namespace

// "lines" uses rowPlace's default label, "depot" and the production halves get their own labels,
// and any other list is labelled with its name.
QString itemPlace(const QString& name, std::size_t index) {
  if (name == QLatin1String("lines")) return rowPlace(index);
  if (name == QLatin1String("depot")) return rowPlace(index, QStringLiteral("depo satırı"));
  if (name == QLatin1String("CikG") || name == QLatin1String("GirG")) {
    return rowPlace(index, QStringLiteral("%1 grubu").arg(name));
  }
  return rowPlace(index, QStringLiteral("%1 öğesi").arg(name));
}

void Fields::refuse(const QString& name, const QString& text) const {
  // Throws rather than returns; refuse and wrongType are both [[noreturn]], so code after a call
  // to them runs only when the check passed.
  throw InputError(joinPlaces(place_, QStringLiteral("\"%1\" %2").arg(name, text)));
}

void Fields::wrongType(const QString& name, const char* wanted) const {
  refuse(name, QStringLiteral("alanı %1 olmalı.").arg(QString::fromUtf8(wanted)));
}

// Unlike refuse, this returns the refusal so the post function decides what to report.
Refusal Fields::refusal(const QString& name, const QString& text) const {
  return Refusal::error(aboutField(place_, name, text));
}

QString Fields::text(const QString& name, const QString& fallback) const {
  // A JSON null counts as absent and yields the fallback.
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  const QJsonValue v = object_.value(name);
  if (!v.isString()) wrongType(name, "metin");
  const QString t = v.toString();
  // No screen field lets these in, and stored they would break every listing and file.
  if (auto c = firstControlCharacter(t)) {
    refuse(name,
           QStringLiteral("alanında denetim karakteri (U+%1) olamaz.")
               .arg(QString::number(c->unicode(), 16).toUpper().rightJustified(4, QChar('0'))));
  }
  if (auto c = latin5::firstUnstorable(t)) {
    refuse(name, QStringLiteral("alanı: %1").arg(latin5::unstorableMessage(*c)));
  }
  return t;
}

double Fields::number(const QString& name, double fallback) const {
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  const QJsonValue v = object_.value(name);
  // Only JSON numbers pass; a quoted "5" is refused as a wrong type.
  if (!v.isDouble()) wrongType(name, "sayı");
  return v.toDouble();
}

qint64 Fields::whole(const QString& name, qint64 fallback) const {
  // The fallback goes through number(), and a value with a fraction is refused: 3.0 gives 3, and
  // 2.5 is refused.
  const double v = number(name, static_cast<double>(fallback));
  if (v != static_cast<double>(static_cast<qint64>(v))) wrongType(name, "tam sayı");
  return static_cast<qint64>(v);
}

QDate Fields::date(const QString& name, const QDate& fallback) const {
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  // The date is read through text(), so a non-string value and the character checks apply to dates
  // as well.
  const QString t = text(name);
  // An empty date is a mistake, not a wish for the default: the screen never shows one.
  if (t.isEmpty()) refuse(name, QStringLiteral("alanı boş olamaz."));
  // The date reader would take "2026-01-05T10:00" and drop the hour without a word.
  static const QRegularExpression day(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  // The pattern is checked before parsing, so only the exact YYYY-MM-DD form reaches fromString.
  const QDate d = day.match(t).hasMatch() ? QDate::fromString(t, Qt::ISODate) : QDate();
  if (!d.isValid()) wrongType(name, "YYYY-AA-GG biçiminde bir tarih (saatsiz)");
  return d;
}

QStringList Fields::texts(const QString& name) const {
  QStringList out;
  // An absent list is empty; a null value is not treated as absent here and fails the array check.
  if (!object_.contains(name)) return out;
  const QJsonValue v = object_.value(name);
  if (!v.isArray()) wrongType(name, "metin listesi");
  const QJsonArray items = v.toArray();
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!items[i].isString()) wrongType(name, "metin listesi");
    // Each item at its place, as the logic names it.
    const QJsonObject one{{name, items[i]}};
    // Each item is wrapped in a one-field object so that text()'s checks apply and a complaint
    // names the item's row place.
    out << Fields(one, joinPlaces(place_, rowPlace(static_cast<std::size_t>(i)))).text(name);
  }
  return out;
}

std::vector<Fields> Fields::objects(const QString& name) const {
  std::vector<Fields> out;
  if (!object_.contains(name)) return out;
  const QJsonValue v = object_.value(name);
  if (!v.isArray()) wrongType(name, "nesne listesi");
  const QJsonArray items = v.toArray();
  for (qsizetype i = 0; i < items.size(); ++i) {
    // One non-object item refuses the whole list.
    if (!items[i].isObject()) wrongType(name, "nesne listesi");
    out.emplace_back(items[i].toObject(),
                     joinPlaces(place_, itemPlace(name, static_cast<std::size_t>(i))));
  }
  return out;
}

void Fields::allowOnly(const QStringList& known) const {
  // "kind" is always allowed, since it selects the post function.
  for (const QString& key : object_.keys()) {
    if (key != QLatin1String("kind") && !known.contains(key)) {
      throw InputError(joinPlaces(place_, QStringLiteral("Bilinmeyen alan: \"%1\"").arg(key)));
    }
  }
}

void PostRun::readAccounts(const QStringList& codes) {
  QStringList unread;
  for (const QString& code : codes) {
    // A code the tables cannot hold is in no chart; its object is refused when it is read.
    if (code.isEmpty() || latin5::firstUnstorable(code)) continue;
    if (!chart_.contains(code) && !unread.contains(code)) unread << code;
  }
  // Bounded lists keep each statement's placeholders well inside what the server takes.
  constexpr qsizetype kPerQuery = 500;
  // Codes are queried in chunks of 500; 1200 unread codes take three queries of 500, 500 and 200.
  for (qsizetype start = 0; start < unread.size(); start += kPerQuery) {
    const QStringList part = unread.mid(start, kPerQuery);
    auto found = accounts::find(dm.connection(), part);
    for (const QString& code : part) {
      auto it = found.find(code);
      // Codes with no account are cached as nothing, so a missing account is not queried again in
      // the run.
      chart_[code] = it == found.end() ? std::nullopt : std::optional<Account>(it->second);
    }
  }
}

std::optional<Account> PostRun::account(const QString& code) {
  // If readAccounts skipped the code, operator[] inserts an empty entry and the result is nothing.
  if (!chart_.contains(code)) readAccounts({code});
  return chart_[code];
}

// Only purchase and sale FIRMAKOD and voucher BorKod and AlKod are gathered. Non-string values are
// left for Fields to refuse when the object is read.
QStringList accountCodes(const QJsonObject& object) {
  QStringList codes;
  const QString kind = object.value(QStringLiteral("kind")).toString();
  if (kind == QLatin1String("purchase") || kind == QLatin1String("sale")) {
    const QJsonValue v = object.value(QStringLiteral("FIRMAKOD"));
    if (v.isString()) codes << v.toString();
  }
  if (kind == QLatin1String("voucher")) {
    for (const char* field : {"BorKod", "AlKod"}) {
      const QJsonValue v = object.value(QLatin1String(field));
      if (v.isString()) codes << v.toString();
    }
  }
  return codes;
}

std::optional<PostFunction> postKind(const QString& kind) {
  const auto it = kinds().find(kind);
  if (it == kinds().end()) return std::nullopt;
  return it->second;
}

}  // namespace tolvek::cli
