/*
 * Turns the argument list into a command, its words, valued options and flags, then reads typed
 * values and connection settings from them. parse() builds the Options; date(), whole() and
 * number() return nothing when an option is absent and throw UsageError when a given value does
 * not parse. allowOnly() checks option names against the connection options and a command's own
 * list. connection() lays the options over the workstation settings, which it reads afresh from
 * SettingsStore on each call.
 */
#include "cli/Options.h"

#include "data/Format.h"
#include "data/Schema.h"
#include "data/SettingsStore.h"

namespace tolvek::cli {

namespace {
// Connection options are accepted by every command, since allowOnly lets them through whatever
// list it is given.
const QStringList kConnection = {"host", "port", "user", "password", "period", "firm", "database"};
const QStringList kFlags = {"by-value-date", "hide-zero",   "order-karton", "with-goods",
                            "no-stock",      "no-cash",     "no-cheque",    "no-offset",
                            "no-opening",    "show-prices", "help",         "dry-run"};
}  // namespace

Options Options::parse(const QStringList& args) {
  Options o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // A bare "--" or any argument without the prefix falls through to the command or word branches
    // below.
    if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
      QString name = a.mid(2);
      QString value;
      bool inline_ = false;
      // The test is eq > 0, not eq >= 0, so "--=x" keeps "=x" as its name and then takes the next
      // argument as its value.
      if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq > 0) {
        value = name.mid(eq + 1);
        name = name.left(eq);
        inline_ = true;
      }
      // A flag never takes the next argument, and any "=value" written after it is dropped.
      if (kFlags.contains(name)) {
        o.flags_.insert(name);
        continue;
      }
      if (!inline_) {
        if (i + 1 >= args.size()) {
          throw UsageError(QStringLiteral("--%1 seçeneğinin değeri eksik.").arg(name));
        }
        // The next argument is taken as the value even if it starts with "--", so "--company
        // --dry-run" stores "--dry-run" as the company.
        value = args[++i];
      }
      // QMap::insert replaces, so an option given twice keeps its last value.
      o.values_.insert(name, value);
    } else if (o.command_.isEmpty()) {
      // The first argument that is not an option is the command; every later one is a word, in
      // order.
      o.command_ = a;
    } else {
      o.words_ << a;
    }
  }
  return o;
}

std::optional<QDate> Options::date(const QString& name) const {
  if (!values_.contains(name)) return std::nullopt;
  // Only the ISO form is read, so "2.3.2020" or "2020/03/02" throws instead of giving no date.
  const QDate d = QDate::fromString(values_.value(name), Qt::ISODate);
  if (!d.isValid()) {
    throw UsageError(QStringLiteral("--%1 için tarih YYYY-AA-GG biçiminde olmalı: \"%2\"")
                         .arg(name, values_.value(name)));
  }
  return d;
}

std::optional<qint64> Options::whole(const QString& name) const {
  if (!values_.contains(name)) return std::nullopt;
  bool ok = false;
  // toLongLong rejects fractions and spaces, so "--port 5432.0" throws.
  const qint64 n = values_.value(name).toLongLong(&ok);
  if (!ok) {
    throw UsageError(
        QStringLiteral("--%1 için bir tam sayı gerekli: \"%2\"").arg(name, values_.value(name)));
  }
  return n;
}

std::optional<double> Options::number(const QString& name) const {
  if (!values_.contains(name)) return std::nullopt;
  bool ok = false;
  const double n = values_.value(name).toDouble(&ok);
  if (!ok) {
    throw UsageError(
        QStringLiteral("--%1 için bir sayı gerekli: \"%2\"").arg(name, values_.value(name)));
  }
  return n;
}

void Options::allowOnly(const QStringList& allowed) const {
  for (const QString& name : values_.keys() + flags_.values()) {
    // "help" is let through for every command, so a help request never fails as an unknown option.
    if (!kConnection.contains(name) && !allowed.contains(name) && name != QLatin1String("help")) {
      throw UsageError(QStringLiteral("Bilinmeyen seçenek: --%1").arg(name));
    }
  }
}

bool Options::namesDatabase() const {
  return values_.contains("database") || (values_.contains("period") && values_.contains("firm"));
}

ConnectionSettings Options::connection(const QString& fallbackDatabase) const {
  const WorkstationSettings stored = SettingsStore().read().values;
  ConnectionSettings s;
  s.host = value("host", stored.dbAddress);
  s.user = value("user", stored.dbUser);
  s.password = values_.contains("password") ? values_.value("password") : stored.dbPassword;
  s.port = stored.port;
  // A non-numeric --port throws here, before any connection is tried.
  if (auto p = whole("port")) s.port = static_cast<int>(*p);
  if (values_.contains("database")) {
    s.database = values_.value("database");
  } else if (values_.contains("period") || values_.contains("firm")) {
    // Giving only one of --period and --firm is refused rather than falling back to the stored
    // database.
    if (!values_.contains("period") || !values_.contains("firm")) {
      throw UsageError(QStringLiteral("--period ile --firm birlikte verilmeli."));
    }
    s.database = schema::databaseName(values_.value("period"), values_.value("firm"));
  } else if (!fallbackDatabase.isEmpty()) {
    s.database = fallbackDatabase;
  } else if (!stored.userPeriod.isEmpty() || !stored.userCode.isEmpty()) {
    // The database this workstation logged in to last.
    s.database = schema::databaseName(stored.userPeriod, stored.userCode);
  }
  return s;
}

}  // namespace tolvek::cli
