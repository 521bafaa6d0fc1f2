// upgrade-db: brings a period database to the schema after a copy, or says why it will not.
#include "app/DatabaseUpgrade.h"
#include "cli/Commands.h"

namespace tolvek::cli {

int upgradeDb(const Options& o, Io io) {
  o.allowOnly({"dry-run", "backup", "today"});
  if (!o.words().isEmpty()) {
    throw UsageError(QStringLiteral("upgrade-db yalnız --dry-run ve --backup DOSYA alır."));
  }
  // A --backup given without a value is refused, so a backup is either absent or names a file.
  if (o.has(QStringLiteral("backup")) && o.value(QStringLiteral("backup")).isEmpty()) {
    throw UsageError(QStringLiteral("--backup bir dosya adı ister."));
  }
  const ConnectionSettings settings = o.connection();
  // A database must be named before any connection is tried.
  if (settings.database.isEmpty()) {
    throw UsageError(
        QStringLiteral("Veritabanı belirtilmedi: --period ile --firm ya da --database verin."));
  }
  UpgradeOptions options;
  options.dryRun = o.flag(QStringLiteral("dry-run"));
  options.backupFile = o.value(QStringLiteral("backup"));
  // today is set only when given; otherwise the options keep their own default.
  if (const auto today = o.date(QStringLiteral("today"))) options.today = *today;
  Connection connection(settings);
  connectOrFail(connection);
  const UpgradeOutcome outcome = upgradeDatabase(connection, options);
  for (const QString& line : outcome.lines) io.out << line << '\n';
  // The outcome's lines are printed either way; a refusal gives the exit status Refused, else
  // Done.
  return outcome.refused ? Refused : Done;
}

}  // namespace tolvek::cli
