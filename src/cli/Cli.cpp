/*
 * Parses one command line, runs the command it names and turns each kind of exception into an exit
 * status. A usage error prints its text followed by the usage screen; connection failures and
 * database errors that lost or never had a connection give status 2; other database errors and
 * Failure give 1. Commands get their database through openSession, which fills a TDM from the
 * connection settings, connects, reads the company row and logs in as administrator.
 * openWritingSession is the same, but first warns on standard error when some tables cannot roll
 * back a unit of work.
 */
#include "cli/Cli.h"

#include <map>

#include "app/Company.h"
#include "app/OldDatabase.h"
#include "app/PeriodDatabase.h"
#include "cli/Commands.h"
#include "data/DatabaseCheckStore.h"
#include "data/Errors.h"

namespace tolvek::cli {

QString usage() {
  return QStringLiteral(
      "Kullanım: tolvek-cli [bağlantı] KOMUT [seçenekler]\n"
      "bağlantı:  --host H --port N --user U --password P\n"
      "           --period P --firm F   (veritabanı \"tlvkd\" + P + F)   ya da   --database AD\n"
      "komutlar:\n"
      "  init-db  [--company AD] [--opening-date YYYY-AA-GG] [--stock-currency DVZ]\n"
      "           [--admin AD --admin-password ŞİFRE]\n"
      "  post     [DOSYA | -]      kartlar ve evraklar, JSON\n"
      "  report   AD [seçenekler] [--format csv|html|pdf] [--output DOSYA]\n"
      "  demo     [--size small|large] [--seed N] [--today YYYY-AA-GG]\n"
      "  cost-update --from EVRAK_NO   imalat fişlerinin maliyetlerini yeniden hesaplar\n"
      "  check-db    veritabanını şemayla karşılaştırır, hiçbir şeyi değiştirmez\n"
      "  upgrade-db  [--dry-run] [--backup DOSYA]   yedek alıp veritabanını şemaya getirir\n"
      "çıkış durumu: 0 tamam; 1 reddedildi; 2 kullanım ya da bağlantı hatası\n");
}

void connectOrFail(Connection& connection) {
  try {
    connection.open();
  } catch (const DbError& e) {
    // Re-thrown as ConnectionFailure so that run reports a failed open with status 2 whatever the
    // DbError was.
    throw ConnectionFailure(e.text());
  }
}

std::unique_ptr<TDM> openSession(const ConnectionSettings& settings) {
  // Checked before any TDM is built or connection tried, so a missing database is a usage error
  // (status 2 plus the usage screen).
  if (settings.database.isEmpty()) {
    throw UsageError(
        QStringLiteral("Veritabanı belirtilmedi: --period ile --firm ya da --database verin."));
  }
  auto dm = std::make_unique<TDM>();
  dm->serverAddress = settings.host;
  dm->port = settings.port;
  dm->dbUser = settings.user;
  dm->dbPassword = settings.password;
  dm->databaseName = settings.database;
  // Must come after the fields above and before connectOrFail, since the connection opens with
  // what was just set.
  dm->applyConnectionSettings();
  connectOrFail(dm->connection());
  // A database without a company row still gives a session, with the default Company's empty name
  // and date.
  const Company c = company::load(dm->connection()).value_or(Company{});
  // Both names take at most the first 16 characters: a 20-character --user logs in as its first
  // 16.
  dm->userName = dm->userId = settings.user.left(16);
  dm->rights = kAdministratorRights;
  dm->loggedIn = true;
  dm->companyName = c.FIRMAADI;
  dm->openingDate = c.Tarih;
  dm->periodClosed = c.KAPAT;
  dm->stockCurrency = c.stokdvz;
  return dm;
}

std::unique_ptr<TDM> openWritingSession(const ConnectionSettings& settings, Io io) {
  auto dm = openSession(settings);
  dm->nonTransactionalTables = databasecheck::nonTransactionalTables(dm->connection());
  if (!dm->nonTransactionalTables.isEmpty()) {
    io.err << QStringLiteral("Uyarı: ") << olddatabase::notAtomicWarning(dm->nonTransactionalTables)
           << '\n';
    // Flushed at once so the warning appears before anything the command writes.
    io.err.flush();
  }
  return dm;
}

int run(const QStringList& args, Io io) {
  using Command = std::function<int(const Options&, Io)>;
  // Built once per process; the lookup is exact, so a misspelled or differently cased command is
  // unknown.
  static const std::map<QString, Command> commands = {
      {QStringLiteral("init-db"), initDb},
      {QStringLiteral("demo"), demo},
      {QStringLiteral("post"), post},
      {QStringLiteral("report"), report},
      {QStringLiteral("cost-update"), costUpdate},
      {QStringLiteral("check-db"), checkDb},
      {QStringLiteral("upgrade-db"), upgradeDb},
  };
  try {
    const Options options = Options::parse(args);
    // --help, or the word help, wins over any command, even one that would be unknown.
    if (options.flag(QStringLiteral("help")) || options.command() == QLatin1String("help")) {
      io.out << usage();
      return Done;
    }
    if (options.command().isEmpty()) throw UsageError(QStringLiteral("Komut verilmedi."));
    const auto it = commands.find(options.command());
    if (it == commands.end()) {
      throw UsageError(QStringLiteral("Bilinmeyen komut: %1").arg(options.command()));
    }
    return it->second(options, io);
  } catch (const UsageError& e) {
    io.err << e.text() << "\n\n" << usage();
    return UsageOrConnection;
  } catch (const ConnectionFailure& e) {
    io.err << e.text() << "\n";
    return UsageOrConnection;
  } catch (const DbError& e) {
    io.err << e.text() << "\n";
    // A lost or missing connection counts as a connection error (2); any other database error
    // counts as a refusal (1).
    return e.lostConnection() || e.notConnected() ? UsageOrConnection : Refused;
  } catch (const Failure& e) {
    io.err << e.text() << "\n";
    return Refused;
  }
}

}  // namespace tolvek::cli
