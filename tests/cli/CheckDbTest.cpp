// check-db on databases other tools made: what it finds, and nothing on our own.
#include <gtest/gtest.h>

#include "data/Connection.h"
#include "data/Schema.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using test::createWithoutKeys;
using test::runCliOn;

namespace {

// Drops empty pieces, such as the one after the final newline, so whole outputs compare as plain
// line lists.
QStringList lines(const QString& out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

}  // namespace

// The database is made by createWithoutKeys, then filled with rows and altered columns. Every line
// check-db prints is compared with a list built in the order of schema::tables(). Within a table
// the order is engine, collation, type, missing indexes, then duplicate or null key rows.
TEST(CheckDb, FindsWhatAToolWithoutKeysLeftAndNotWhatTheSchemaAllows) {
  createWithoutKeys(QStringLiteral("tlvkdeski1"));
  Connection c(test::TestServer::instance().settings(QStringLiteral("tlvkdeski1")));
  // The first two inserts must yield no finding, so tlvkf and tlvkh get only their per-table
  // engine and index lines.
  for (const char* sql : {
           // Two address cards of one account are legal; so are codes differing in case only.
           "INSERT INTO tlvkf (KARTON, ADI) VALUES ('120001', 'Merkez'), ('120001', 'Şube')",
           "INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES ('abc', 'küçük'), ('ABC', 'büyük')",
           // Two users of one name, two rates of one day and currency: keys refuse the second.
           // Users
           // without a name are many to a unique key.
           "INSERT INTO tlvko (User_Name, User_Works) VALUES ('ALI', '3'), ('ALI', '1'), "
           "('VELI', '1'), (NULL, '1'), (NULL, '1')",
           "INSERT INTO tlvke (Tarih, Doviz, MerkezAl) VALUES ('2026-01-05', 'USD', 1.2), "
           "('2026-01-05', 'USD', 1.3), ('2026-01-05', 'EUR', 1.4)",
           "INSERT INTO tlvke (Tarih, Doviz) VALUES (NULL, 'USD')",
           // A group line whose document has no account rows, with a number past the counter.
           "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Giris) VALUES "
           "('KALEM', '2026-02-01', 'A', 7, 1, 5)",
           "INSERT INTO tlvkq (SIRA) VALUES (3)",
           "ALTER TABLE tlvkc MODIFY EVRAK INT",
           "ALTER TABLE tlvkb MODIFY MakKodu VARCHAR(3) COLLATE latin5_turkish_ci",
       }) {
    c.exec(QLatin1String(sql));
  }

  const auto r = runCliOn({"--database", "tlvkdeski1", "check-db"});
  // Status 1 means findings were reported; a sound database gives 0, and usage or connection
  // errors give 2.
  EXPECT_EQ(r.status, 1) << r.err.toStdString();
  QStringList expected;
  for (const schema::Table& t : schema::tables()) {
    const QString name = QLatin1String(t.name);
    // Every table made without keys is expected on MyISAM, so each table contributes at least this
    // line.
    expected << name + " tablosu MyISAM, olması gereken InnoDB (kayıtlar işlem içinde yazılamaz).";
    if (name == "tlvkb") {
      expected << "tlvkb.MakKodu sütununun karşılaştırması latin5_turkish_ci, olması gereken "
                  "latin5_bin.";
    }
    if (name == "tlvkc") expected << "tlvkc.EVRAK sütununun türü int(11), olması gereken bigint.";
    for (const schema::Index& i : t.indexes) {
      // The index kind is picked as primary first, then unique, then plain. For example, the tlvke
      // primary key on Tarih and Doviz gives "tlvke tablosunda birincil anahtar (Tarih, Doviz)
      // yok."
      expected << QStringLiteral("%1 tablosunda %2 (%3) yok.")
                      .arg(name,
                           i.primary  ? "birincil anahtar"
                           : i.unique ? "tekil anahtar"
                                      : "indeks",
                           i.columns.join(", "));
    }
    if (name == "tlvke") {
      // The two USD rows of 2026-01-05 form one duplicate group of 2, while the EUR row that day
      // has its own key. The row with a NULL Tarih is reported separately, since a primary key
      // takes no nulls.
      expected << "tlvke: Tarih = '2026-01-05 00:00:00', Doviz = 'USD' olan 2 satır var; "
                  "birincil anahtar (Tarih, Doviz) bunlardan birini kabul eder."
               << "tlvke: Tarih ya da Doviz boş olan 1 satır var; birincil anahtar (Tarih, Doviz) "
                  "boş değer kabul etmez.";
    }
    if (name == "tlvko") {
      // Only ALI is reported: VELI is single, and the two NULL names pass because a unique key
      // accepts any number of nulls.
      expected << "tlvko: User_Name = 'ALI' olan 2 satır var; tekil anahtar (User_Name) "
                  "bunlardan birini kabul eder.";
    }
  }
  // The group line for document 7 has no account rows, so it shows in the groups integrity list.
  // The counter at 3 lies below the largest stored number 7, which gives the second line.
  expected << "Bütünlük listesi groups: GrupKodu = KALEM, Tarih = 2026-02-01, EvrakNo = 7, Tip = "
              "A, Giris = 5, Cikis = 0."
           << "Evrak sayacı tlvkq.SIRA 3, kayıtlı en büyük evrak numarası 7 (tlvks.EvrakNo): ilk "
              "yeni evrak sayacı bunun ötesine geçirir (upgrade-db de geçirir).";
  EXPECT_EQ(lines(r.out), expected) << r.out.toStdString();

  // Reading changed nothing.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvko").toInt(), 5);
  // The engine is still MyISAM, so check-db converted nothing while reading.
  EXPECT_EQ(c.scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                     "DATABASE() AND TABLE_NAME = 'tlvko'")
                .toString(),
            "MyISAM");
}

// A fresh database with one table and one column dropped must give exactly those two lines, in the
// order check-db prints them.
TEST(CheckDb, MissingTablesAndColumnsAreSaid) {
  test::FreshDatabase db;
  db.connection().exec("DROP TABLE tlvkx");
  db.connection().exec("ALTER TABLE tlvkb DROP COLUMN MakEkN");
  const auto r = runCliOn({"--database", db.name(), "check-db"});
  EXPECT_EQ(r.status, 1) << r.err.toStdString();
  EXPECT_EQ(lines(r.out), QStringList({"tlvkb.MakEkN sütunu yok.", "tlvkx tablosu yok."}))
      << r.out.toStdString();
}

// Both a bare init-db database and a demo firm must pass with status 0 and the single sound line
// naming the database.
TEST(CheckDb, OurOwnDatabasesAreSound) {
  ASSERT_EQ(runCliOn({"--database", "tlvkdyeni1", "init-db"}).status, 0);
  ASSERT_EQ(runCliOn({"--database", "tlvkdornek1", "demo", "--today", "2026-12-12"}).status, 0);
  for (const QString database : {"tlvkdyeni1", "tlvkdornek1"}) {
    const auto r = runCliOn({"--database", database, "check-db"});
    EXPECT_EQ(r.status, 0) << database.toStdString() << "\n"
                           << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, database + " sağlam: şemayla uyuşuyor, bulgu yok.\n");
  }
}

TEST(CheckDb, UsageAndConnectionErrors) {
  // Without --database nothing can be checked, which is a usage error.
  EXPECT_EQ(runCliOn({"check-db"}).status, 2);
  // A database that is not on the server is said, never checked as empty.
  EXPECT_EQ(runCliOn({"--database", "tlvkdyok1", "check-db"}).status, 2);
  // An unknown option after the command is also refused with status 2.
  EXPECT_EQ(runCliOn({"--database", "tlvkdyok1", "check-db", "--fazla", "1"}).status, 2);
  // Nothing listens on port 1, so a failed connection gives status 2 as well.
  EXPECT_EQ(test::runCli({"--host", "127.0.0.1", "--port", "1", "--user", "tolvek", "--password",
                          "tolvek", "--database", "tlvkdyok1", "check-db"})
                .status,
            2);
}
