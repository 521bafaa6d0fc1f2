// upgrade-db on a firm another tool kept without keys: refusal, trial, the upgrade itself, the
// copies it takes, and a second run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/Schema.h"
#include "support/CliRunner.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::runCliOn;

namespace {

// Splits output into its lines and drops empty ones, so a trailing newline adds no element.
QStringList lines(const QString& out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

// An empty name connects to the server without choosing a database, which is how databaseExists
// uses it.
Connection connect(const QString& database) {
  return Connection(test::TestServer::instance().settings(database));
}

// Reads the storage engine of a table in the connection's current database, through
// information_schema.
QString engineOf(Connection& c, const QString& table) {
  return c
      .scalar(
          "SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
          "TABLE_NAME = :t",
          {{":t", table}})
      .toString();
}

bool databaseExists(const QString& name) {
  Connection c = connect({});
  return c.scalar("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :n",
                  {{":n", name}})
             .toInt() == 1;
}

// The demo firm's rows in the keyless tables of `name`.
void oldFirm(const QString& name) {
  // The demo firm is made once per test program in tlvkdkaynak1, with a fixed date, and is the
  // source of every old firm. ASSERT_EQ in this void function returns from it early on failure,
  // leaving demoMade false.
  static bool demoMade = false;
  if (!demoMade) {
    ASSERT_EQ(runCliOn({"--database", "tlvkdkaynak1", "demo", "--today", "2026-12-12"}).status, 0);
    demoMade = true;
  }
  test::createWithoutKeys(name);
  Connection c = connect(name);
  // Every schema table is filled from the demo copy, listing only the columns that are not the row
  // key, which the keyless tables lack. The same list serves both the INSERT and the SELECT, so
  // columns line up by name.
  for (const schema::Table& t : schema::tables()) {
    QStringList columns;
    for (const schema::Column& col : t.columns) {
      if (!col.rowKey) columns << QStringLiteral("`%1`").arg(QLatin1String(col.name));
    }
    c.exec(QStringLiteral("INSERT INTO `%1` (%2) SELECT %2 FROM tlvkdkaynak1.`%1`")
               .arg(QLatin1String(t.name), columns.join(", ")));
  }
}

}  // namespace

// The old firm gets several kinds of trouble: an extra tlvkf row, two tlvko rows sharing User_Name
// 'ALİ', a tlvks line numbered 999999 that check-db later reports, and a counter left at 3.
TEST(UpgradeDb, AFirmIsRefusedTriedUpgradedAndLeftAlone) {
  const QString name = "tlvkdeski2";
  oldFirm(name);
  Connection c = connect(name);
  c.exec("INSERT INTO tlvkf (KARTON, ADI) SELECT KARTON, 'Şube' FROM tlvkf LIMIT 1");
  c.exec("INSERT INTO tlvko (User_Name, User_Works) VALUES ('ALİ', '3'), ('ALİ', '1')");
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Giris) VALUES "
      "('KALEM', '2026-02-01', 'A', 999999, 1, 5)");
  c.exec("UPDATE tlvkq SET SIRA = 3");
  const auto before = test::contentSums(c);

  // The trial says what it would do and does none of it.
  const auto trial = runCliOn({"--database", name, "upgrade-db", "--dry-run"});
  // The duplicate pair makes even a dry run fail with status 1.
  EXPECT_EQ(trial.status, 1) << trial.out.toStdString() << trial.err.toStdString();
  // A key-breaking pair is refused with its rows and what to decide, before anything is copied.
  const QStringList refused = lines(trial.out);
  // The first output line opens the report. The refusal, its two rows and the closing advice
  // follow, at least four lines in all.
  ASSERT_GE(refused.size(), 4) << trial.out.toStdString();
  EXPECT_EQ(refused[1],
            "tlvko: User_Name = 'ALİ' olan 2 satır var; tekil anahtar (User_Name) "
            "bunlardan birini kabul eder.");
  EXPECT_EQ(refused[2], "    User_Name='ALİ', User_Works='3'");
  EXPECT_EQ(refused[3], "    User_Name='ALİ', User_Works='1'");
  EXPECT_TRUE(refused.last().startsWith("Karar sizin:"));
  // A real run, with the conflict still present, prints the very same refusal. Like the trial, it
  // changes no content or engine and makes no copy.
  EXPECT_EQ(runCliOn({"--database", name, "upgrade-db"}).out, trial.out);
  EXPECT_EQ(test::contentSums(c), before);
  EXPECT_EQ(engineOf(c, "tlvko"), "MyISAM");
  EXPECT_FALSE(databaseExists(name + "_yedek_20261213"));

  c.exec("DELETE FROM tlvko WHERE User_Name = 'ALİ' AND User_Works = '1'");
  const auto resolved = test::contentSums(c);
  // Once one of the pair is deleted nothing blocks the upgrade. The trial now exits 0 and
  // describes each table's change without making it.
  const auto dry = runCliOn({"--database", name, "upgrade-db", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err.toStdString();
  EXPECT_TRUE(
      dry.out.contains("tlvkc: MyISAM → InnoDB; satır anahtarı Kimlik eklenir; indeks "
                       "(EVRAK) eklenir;"))
      << dry.out.toStdString();
  EXPECT_TRUE(dry.out.endsWith("Deneme: hiçbir şey değiştirilmedi, yedek alınmadı (--dry-run).\n"));
  EXPECT_EQ(test::contentSums(c), resolved);
  EXPECT_EQ(engineOf(c, "tlvkc"), "MyISAM");

  // --today fixes the date that names the copy, tlvkdeski2_yedek_20261213. The checks below show
  // the copy holds the tables as they were before the change.
  const auto up = runCliOn({"--database", name, "upgrade-db", "--today", "2026-12-13"});
  ASSERT_EQ(up.status, 0) << up.out.toStdString() << up.err.toStdString();
  const QStringList said = lines(up.out);
  EXPECT_EQ(said.first(), "Yedek alındı: tlvkdeski2_yedek_20261213 veritabanı, aynı sunucuda.");
  EXPECT_TRUE(said.contains("tlvkk: kilit tablosu oluşturuldu."));
  EXPECT_EQ(said.last(), "tlvkdeski2 yükseltildi.");

  // Every row kept; only the counter moved, to the highest stored number.
  auto after = test::contentSums(c);
  auto expected = resolved;
  after.erase("tlvkq");
  expected.erase("tlvkq");
  EXPECT_EQ(after, expected);
  EXPECT_EQ(lastNumber(c), 999999);
  for (const schema::Table& t : schema::tables()) {
    EXPECT_EQ(engineOf(c, QLatin1String(t.name)), "InnoDB") << t.name;
  }
  // The upgrade keeps the orphan line rather than deleting it, so check-db still exits 1.
  EXPECT_EQ(runCliOn({"--database", name, "check-db"}).status, 1)
      << "the orphan group line is still there to be seen";

  // The copy holds the database as it was.
  Connection copy = connect(name + "_yedek_20261213");
  EXPECT_EQ(test::contentSums(copy), resolved);
  EXPECT_EQ(engineOf(copy, "tlvkc"), "MyISAM");

  // A second run finds nothing to do and copies nothing.
  const auto again = runCliOn({"--database", name, "upgrade-db", "--today", "2026-12-13"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "tlvkdeski2 zaten şemaya uygun: yapılacak bir şey yok.\n");
  EXPECT_FALSE(databaseExists(name + "_yedek_20261213_2"));

  // New documents continue past every stored number.
  EXPECT_EQ(takeNextNumber(c), 1000000);
}

// Columns are first retyped so they can hold values that the schema's types would alter. Each such
// value must be refused with its row, and nothing may change.
TEST(UpgradeDb, ValuesANewTypeWouldChangeAreRefused) {
  const QString name = "tlvkdeski3";
  test::createWithoutKeys(name);
  Connection c = connect(name);
  c.exec("ALTER TABLE tlvkc MODIFY HESAP VARCHAR(30)");
  c.exec("ALTER TABLE tlvks MODIFY Giris VARCHAR(10)");
  c.exec("ALTER TABLE tlvkx MODIFY Izahat VARCHAR(40) CHARACTER SET utf8mb4");
  // Each pair has one value that converts unchanged and one that does not. '120.001' fits in 12
  // characters but the 18-character code does not, '12.5' is a number but 'on' is not, and Ö is in
  // latin5 but € is not.
  c.exec("INSERT INTO tlvkc (HESAP, EVRAK) VALUES ('120.001', 1), ('120.001.0000000001', 2)");
  c.exec("INSERT INTO tlvks (GrupKodu, EvrakNo, Giris) VALUES ('A', 1, '12.5'), ('B', 2, 'on')");
  c.exec("INSERT INTO tlvkx (Evrak, Izahat) VALUES (1, 'Ödeme'), (2, 'Ödeme €')");
  const auto before = test::contentSums(c);
  const auto r = runCliOn({"--database", name, "upgrade-db"});
  EXPECT_EQ(r.status, 1);
  const QStringList said = lines(r.out);
  for (const char* line : {
           "tlvkc.HESAP: 1 satırda 12 karakterden uzun değer var; VARCHAR(12) türüne çevrilirken "
           "değişir.",
           "    EVRAK='2', HESAP='120.001.0000000001'",
           "tlvks.Giris: 1 satırda sayı olmayan değer var; DOUBLE türüne çevrilirken değişir.",
           "    GrupKodu='B', EvrakNo='2', Giris='on'",
           "tlvkx.Izahat: 1 satırda Türkçe karakter kümesinde (latin5) olmayan karakterli değer "
           "var; VARCHAR(40) türüne çevrilirken değişir.",
       }) {
    // Each expected line must appear whole; their order and any other lines are not checked.
    EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line << "\n" << r.out.toStdString();
  }
  EXPECT_EQ(test::contentSums(c), before);
}

// The copy as a file reads back into an empty database with every value as it was.
TEST(UpgradeDb, TheBackupFileGivesTheDatabaseBack) {
  // The values test the dump's quoting: an embedded quote, a semicolon, a backslash, an empty
  // string against NULL, a tiny float and a double that needs full precision.
  const QString name = "tlvkdeski4";
  test::createWithoutKeys(name);
  Connection c = connect(name);
  c.exec(
      "INSERT INTO tlvkh (HESAPKOD, TANIM, LIMITB) VALUES ('120.001', 'Çağrı Şİ''rketi; \\\\ x', "
      "0.1), ('320.001', '', NULL), ('100', NULL, 1e-7)");
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, EVRAK, BORC) VALUES ('120.001', '2026-01-05 "
      "10:11:12', 7, 0.30000000000000004)");
  c.exec("INSERT INTO tlvkq (SIRA) VALUES (7)");
  const auto before = test::contentSums(c);

  QTemporaryDir dir;
  const QString file = dir.filePath("yedek.sql");
  // --backup writes the copy to a file instead of a second database, so no dated copy database
  // appears.
  const auto r = runCliOn({"--database", name, "upgrade-db", "--backup", file});
  ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(lines(r.out).first(),
            QString("Yedek alındı: %1 dosyası (geri yüklemek için: boş bir veritabanına mariadb "
                    "VERITABANI < %1).")
                .arg(file));
  EXPECT_FALSE(databaseExists(name + "_yedek_" + QDate::currentDate().toString("yyyyMMdd")));

  QFile dump(file);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  Connection server = connect({});
  server.exec("CREATE DATABASE tlvkdgeri4");
  Connection back = connect("tlvkdgeri4");
  // The dump is replayed statement by statement, split at a semicolon that ends a line, with lines
  // starting -- dropped. The semicolon inside the TANIM value is followed by a space, so it does
  // not split a statement.
  for (const QString& statement : QString::fromUtf8(dump.readAll()).split(";\n")) {
    QStringList sql;
    for (const QString& line : statement.split('\n')) {
      if (!line.startsWith("--")) sql << line;
    }
    if (!sql.join('\n').trimmed().isEmpty()) back.exec(sql.join('\n'));
  }
  EXPECT_EQ(test::contentSums(back), before);
  // The restored table is MyISAM, so the file recreates the tables as they were before the upgrade
  // changed them.
  EXPECT_EQ(engineOf(back, "tlvkh"), "MyISAM");
}

// Each of these argument lists ends with status 2. They include an extra word after upgrade-db and
// a --backup given no file.
TEST(UpgradeDb, UsageErrors) {
  EXPECT_EQ(runCliOn({"upgrade-db"}).status, 2);
  EXPECT_EQ(runCliOn({"--database", "tlvkdyok2", "upgrade-db"}).status, 2);
  EXPECT_EQ(runCliOn({"--database", "tlvkdyok2", "upgrade-db", "fazla"}).status, 2);
  EXPECT_EQ(runCliOn({"--database", "tlvkdyok2", "upgrade-db", "--backup"}).status, 2);
}

// A database already on InnoDB (as a cluster needs it) that lacks only the row key: the copy is
// read in one transaction and the key numbers the rows already there.
TEST(UpgradeDb, AnInnoDbTableGetsItsRowKey) {
  ASSERT_EQ(runCliOn({"--database", "tlvkdyeni5", "init-db"}).status, 0);
  Connection c = connect("tlvkdyeni5");
  // Kimlik loses AUTO_INCREMENT before the primary key is dropped, since MariaDB allows an
  // auto-increment column only when it is indexed. The two identical rows inserted next are
  // possible only once no key stands in their way.
  c.exec("ALTER TABLE tlvkd MODIFY Kimlik BIGINT UNSIGNED NOT NULL, DROP PRIMARY KEY");
  c.exec("ALTER TABLE tlvkd DROP COLUMN Kimlik");
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, EvrakNo, Sira, Giris) VALUES ('A', 'A1', 1, 1, 2), "
      "('A', 'A1', 1, 1, 2)");
  c.exec("UPDATE tlvkq SET SIRA = 1");
  const auto before = test::contentSums(c);
  // The upgrade only adds the row key, which numbers the two existing rows 1 and 2. Both the live
  // database and the copy match the content from before.
  const auto r = runCliOn({"--database", "tlvkdyeni5", "upgrade-db", "--today", "2026-12-14"});
  ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(lines(r.out),
            (QStringList{"Yedek alındı: tlvkdyeni5_yedek_20261214 veritabanı, aynı sunucuda.",
                         "tlvkd: satır anahtarı Kimlik eklendi.", "tlvkdyeni5 yükseltildi."}));
  EXPECT_EQ(test::contentSums(c), before);
  EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(Kimlik ORDER BY Kimlik) FROM tlvkd").toString(), "1,2");
  Connection copy = connect("tlvkdyeni5_yedek_20261214");
  EXPECT_EQ(test::contentSums(copy), before);
}
