// check-db: reads a period database and says what keeps it from the schema; changes nothing.
#include "app/DatabaseCheck.h"
#include "cli/Commands.h"

namespace tolvek::cli {

int checkDb(const Options& o, Io io) {
  o.allowOnly({});
  if (!o.words().isEmpty()) throw UsageError(QStringLiteral("check-db seçenek almaz."));
  const ConnectionSettings settings = o.connection();
  if (settings.database.isEmpty()) {
    throw UsageError(
        QStringLiteral("Veritabanı belirtilmedi: --period ile --firm ya da --database verin."));
  }
  Connection connection(settings);
  connectOrFail(connection);
  const QStringList findings = checkDatabase(connection);
  for (const QString& line : findings) io.out << line << '\n';
  if (findings.isEmpty()) {
    io.out << settings.database << " sağlam: şemayla uyuşuyor, bulgu yok.\n";
    return Done;
  }
  return Refused;
}

}  // namespace tolvek::cli
