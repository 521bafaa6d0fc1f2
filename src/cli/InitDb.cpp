// init-db and demo: new period databases.
#include <QRegularExpression>

#include "app/PeriodDatabase.h"
#include "cli/Commands.h"
#include "data/CodeValues.h"
#include "data/Errors.h"

namespace tolvek::cli {

namespace {

// The options of init-db over the defaults of a new firm.
NewPeriod periodFrom(const Options& o, const ConnectionSettings& settings) {
  // The database name is taken from `settings`, which initDb has already checked against the
  // login-screen pattern.
  NewPeriod p;
  p.databaseName = settings.database;
  p.companyName = o.value(QStringLiteral("company"), QStringLiteral("Yeni Firma"));
  const QString period = o.value(QStringLiteral("period"));
  // Only a four-character period above 1900 becomes the opening year: "2024" gives 1 January of
  // that year, while "24" or "A1" fall back to the current year.
  const int year =
      period.size() == 4 && period.toInt() > 1900 ? period.toInt() : QDate::currentDate().year();
  p.openingDate = o.date(QStringLiteral("opening-date")).value_or(QDate(year, 1, 1));
  p.stockCurrency = o.value(QStringLiteral("stock-currency"), QStringLiteral("YTL"));
  p.adminName = o.value(QStringLiteral("admin"), QStringLiteral("ADMIN"));
  p.adminPassword = o.value(QStringLiteral("admin-password"), QStringLiteral("admin"));
  return p;
}

int create(const NewPeriod& period, const ConnectionSettings& settings, Io io) {
  ConnectionSettings server = settings;
  // The server is reached without naming a database, because the one being made does not exist
  // yet.
  server.database.clear();
  Connection connection(server);
  connectOrFail(connection);
  createPeriodDatabase(connection, period);
  io.out << "init-db " << period.databaseName << "\n";
  return Done;
}

}  // namespace

int initDb(const Options& o, Io io) {
  // Unknown options are refused before anything else is checked, so a mistyped name is reported
  // first.
  o.allowOnly({"company", "opening-date", "stock-currency", "admin", "admin-password"});
  if (!o.namesDatabase()) {
    throw UsageError(QStringLiteral("init-db için --period ile --firm ya da --database verin."));
  }
  // The login screen reaches only "tlvkd" + period + firm code of up to four letters or digits
  // each; a database named otherwise could be made but never opened.
  static const QRegularExpression part(QStringLiteral("^[A-Za-z0-9]{1,4}$"));
  static const QRegularExpression whole(QStringLiteral("^tlvkd[A-Za-z0-9]{2,8}$"));
  // Each part is checked on its own, so the message names the option that is wrong.
  for (const char* name : {"period", "firm"}) {
    const QString value = o.value(QLatin1String(name));
    if (o.has(QLatin1String(name)) && !part.match(value).hasMatch()) {
      throw UsageError(QStringLiteral("--%1 1 ile 4 arası harf ya da rakam olmalı: \"%2\"")
                           .arg(QLatin1String(name), value));
    }
  }
  // The whole name is checked as well, which covers a name given directly with --database.
  if (!whole.match(o.connection().database).hasMatch()) {
    throw UsageError(QStringLiteral("Veritabanı adı \"tlvkd\" + dönem + firma kodu olmalı (her "
                                    "biri 1-4 harf ya da rakam): \"%1\"")
                         .arg(o.connection().database));
  }
  // The stock currency is checked against the code list before any connection is opened.
  const QString currency = o.value(QStringLiteral("stock-currency"), QStringLiteral("YTL"));
  if (!currencyCodes().contains(currency)) {
    throw UsageError(QStringLiteral("--stock-currency döviz listesinden olmalı (%1): \"%2\"")
                         .arg(currencyCodes().join(QStringLiteral(", ")), currency));
  }
  const ConnectionSettings settings = o.connection();
  return create(periodFrom(o, settings), settings, io);
}

}  // namespace tolvek::cli
