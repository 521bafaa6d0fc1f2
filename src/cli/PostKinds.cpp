#include "cli/PostKinds.h"

#include <QJsonArray>
#include <map>

#include "data/StoredText.h"

namespace tolvek::cli {

namespace {
[[noreturn]] void wrongType(const QString& name, const char* wanted) {
  throw InputError(QStringLiteral("\"%1\" alanı %2 olmalı.").arg(name, QString::fromUtf8(wanted)));
}

// No screen field lets these in, and stored they would break every listing and file.
void refuseControlCharacters(const QString& name, const QString& value) {
  if (auto c = firstControlCharacter(value)) {
    throw InputError(
        QStringLiteral("\"%1\" alanında denetim karakteri (U+%2) olamaz.")
            .arg(name, QString::number(c->unicode(), 16).toUpper().rightJustified(4, QChar('0'))));
  }
}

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

QString Fields::text(const QString& name, const QString& fallback) const {
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  const QJsonValue v = object_.value(name);
  if (!v.isString()) wrongType(name, "metin");
  refuseControlCharacters(name, v.toString());
  return v.toString();
}

double Fields::number(const QString& name, double fallback) const {
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  const QJsonValue v = object_.value(name);
  if (!v.isDouble()) wrongType(name, "sayı");
  return v.toDouble();
}

qint64 Fields::whole(const QString& name, qint64 fallback) const {
  const double v = number(name, static_cast<double>(fallback));
  if (v != static_cast<double>(static_cast<qint64>(v))) wrongType(name, "tam sayı");
  return static_cast<qint64>(v);
}

QDate Fields::date(const QString& name, const QDate& fallback) const {
  if (!object_.contains(name) || object_.value(name).isNull()) return fallback;
  const QString t = text(name);
  // An empty date is a mistake, not a wish for the default: the screen never shows one.
  if (t.isEmpty()) throw InputError(QStringLiteral("\"%1\" alanı boş olamaz.").arg(name));
  const QDate d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) wrongType(name, "YYYY-AA-GG biçiminde bir tarih");
  return d;
}

QStringList Fields::texts(const QString& name) const {
  QStringList out;
  if (!object_.contains(name)) return out;
  const QJsonValue v = object_.value(name);
  if (!v.isArray()) wrongType(name, "metin listesi");
  for (const QJsonValue& item : v.toArray()) {
    if (!item.isString()) wrongType(name, "metin listesi");
    refuseControlCharacters(name, item.toString());
    out << item.toString();
  }
  return out;
}

std::vector<Fields> Fields::objects(const QString& name) const {
  std::vector<Fields> out;
  if (!object_.contains(name)) return out;
  const QJsonValue v = object_.value(name);
  if (!v.isArray()) wrongType(name, "nesne listesi");
  for (const QJsonValue& item : v.toArray()) {
    if (!item.isObject()) wrongType(name, "nesne listesi");
    out.emplace_back(item.toObject());
  }
  return out;
}

void Fields::allowOnly(const QStringList& known) const {
  for (const QString& key : object_.keys()) {
    if (key != QLatin1String("kind") && !known.contains(key)) {
      throw InputError(QStringLiteral("Bilinmeyen alan: \"%1\"").arg(key));
    }
  }
}

void PostRun::readAccounts(const QStringList& codes) {
  QStringList unread;
  for (const QString& code : codes) {
    if (!code.isEmpty() && !chart_.contains(code) && !unread.contains(code)) unread << code;
  }
  // Bounded lists keep each statement's placeholders well inside what the server takes.
  constexpr qsizetype kPerQuery = 500;
  for (qsizetype start = 0; start < unread.size(); start += kPerQuery) {
    const QStringList part = unread.mid(start, kPerQuery);
    auto found = accounts::find(dm.connection(), part);
    for (const QString& code : part) {
      auto it = found.find(code);
      chart_[code] = it == found.end() ? std::nullopt : std::optional<Account>(it->second);
    }
  }
}

std::optional<Account> PostRun::account(const QString& code) {
  if (!chart_.contains(code)) readAccounts({code});
  return chart_[code];
}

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
