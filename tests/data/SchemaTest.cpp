// The tables as the server reports them, against the column list every stored database has.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/Schema.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

namespace {

// table -> "COLUMN TYPE" in declared order, written out independently of the schema code.
const std::map<QString, QStringList> kExpected = {
    {"tlvka", {"FIRMAADI varchar(40)",
               "ADRES1 varchar(40)",
               "ADRES2 varchar(40)",
               "SEHIR varchar(20)",
               "POSTA varchar(6)",
               "ULKE varchar(14)",
               "VERGIDA varchar(20)",
               "VERGINO varchar(16)",
               "SIGORTAD varchar(20)",
               "SIGORTAN varchar(16)",
               "MUHASEBE varchar(40)",
               "KURLAR varchar(40)",
               "ADRES varchar(40)",
               "TELEFON1 varchar(16)",
               "TELEFON2 varchar(16)",
               "FAX varchar(16)",
               "EMAIL varchar(40)",
               "Tarih datetime",
               "KSTUT int(11)",
               "KSMK int(11)",
               "FATKOD varchar(6)",
               "FATDON varchar(6)",
               "KAPAT int(11)",
               "stokdvz varchar(4)",
               "Kimlik bigint(20) unsigned"}},
    {"tlvkb",
     {"MakKodu varchar(3)", "MakAdi varchar(20)", "MakFiyat double", "MakGir1 varchar(10)",
      "MakGir2 varchar(10)", "MakGir3 varchar(10)", "MakCik1 varchar(10)", "MakCik2 varchar(10)",
      "MakCik3 varchar(10)", "MakEkS varchar(10)", "MakEkN double"}},
    {"tlvkc",
     {"FIRMAKOD varchar(12)", "TARIH datetime", "T varchar(1)", "EVRAK bigint(20)", "HESKUR double",
      "DVZ varchar(3)", "KUR double", "BORC double", "ALACAK double", "USER_ID varchar(16)",
      "VALOR datetime", "ILGI bigint(20)", "BELGE varchar(10)", "OK varchar(2)",
      "HESAP varchar(12)", "Kimlik bigint(20) unsigned"}},
    {"tlvkd",
     {"GrupKodu varchar(20)", "UrunKodu varchar(24)", "Tarih datetime", "EvrakNo bigint(20)",
      "Sira bigint(20)", "Firma varchar(12)", "Brmik double", "Giris double", "Cikis double",
      "Onay varchar(1)", "Sevk datetime", "Kimlik bigint(20) unsigned"}},
    {"tlvke",
     {"Tarih datetime", "Doviz varchar(3)", "MerkezAl double", "MerkezSat double",
      "SerbestAl double", "SerbestSat double", "BankaAl double", "BankaSat double"}},
    {"tlvkf", {"KARTON varchar(12)",   "ADI varchar(40)",           "ADRES1 varchar(40)",
               "ADRES2 varchar(40)",   "POSTAKOD varchar(6)",       "SEHIR varchar(20)",
               "ULKE varchar(40)",     "TELEFON varchar(25)",       "FAX varchar(40)",
               "VERGDA varchar(20)",   "VERGINO varchar(12)",       "EMAIL varchar(40)",
               "YETKILI varchar(30)",  "REF varchar(40)",           "NOT_A varchar(40)",
               "GRUP1 varchar(40)",    "GRUP2 varchar(40)",         "GRUP3 varchar(40)",
               "EKADRES1 varchar(40)", "EKADRES2 varchar(40)",      "EKADRES3 varchar(40)",
               "EKADRES4 varchar(40)", "Kimlik bigint(20) unsigned"}},
    {"tlvkg",
     {"EvrakNo bigint(20)", "Adres1 varchar(40)", "Adres2 varchar(40)", "Adres3 varchar(40)",
      "Ek1 varchar(20)"}},
    {"tlvkh",
     {"HESAPKOD varchar(12)", "TIP varchar(3)", "KARTON varchar(6)", "TANIM varchar(40)",
      "MHSBKODU varchar(12)", "LIMITB double", "LIMITA double"}},
    {"tlvko",
     {"User_Name varchar(16)", "User_Pass varchar(16)", "User_Works varchar(16)",
      "User_Account varchar(80)", "Kimlik bigint(20) unsigned"}},
    {"tlvkp",
     {"GrupKodu varchar(20)", "UrunKodu varchar(24)", "Tanim varchar(40)", "Tm1 double",
      "BirimMik double", "Ek1 varchar(4)"}},
    {"tlvkq", {"SIRA double", "Kimlik bigint(20) unsigned"}},
    {"tlvks",
     {"GrupKodu varchar(20)", "Tarih datetime", "EvrakTip varchar(1)", "EvrakNo bigint(20)",
      "Sira bigint(20)", "Firma varchar(12)", "Dvz varchar(3)", "Fiyat double", "Giris double",
      "Cikis double", "Indirim double", "Kdv double", "Kalitein double",
      "Kimlik bigint(20) unsigned"}},
    {"tlvku",
     {"GrupKodu varchar(20)", "Tanim varchar(40)", "Firma varchar(12)", "TGrup varchar(8)",
      "Tm1 int(11)", "Tm2 int(11)", "Tm3 int(11)", "Birim varchar(4)", "KDV int(11)",
      "Dvz varchar(3)", "Fiyat double", "HesTip varchar(12)", "Takip varchar(1)", "Oz1 varchar(3)",
      "Oz2 varchar(3)", "Oz3 varchar(3)", "Oz4 varchar(3)"}},
    {"tlvkx",
     {"Evrak bigint(20)", "Izahat varchar(40)", "Izahat2 varchar(40)", "Izahat3 varchar(40)",
      "Izahat4 varchar(40)", "Izahat5 varchar(40)"}},
};

// Runs `sql` with :db bound to `db` and returns one string per result row, its cells joined by
// single spaces in select order; the column count is read once before stepping, and an empty
// result gives an empty list.
QStringList rows(Connection& c, const QString& sql, const QString& db) {
  QStringList out;
  QSqlQuery q = c.exec(sql, {{":db", db}});
  const int n = q.record().count();
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < n; ++i) cells << col::text(q, i);
    out << cells.join(' ');
  }
  return out;
}

}  // namespace

// Rebuilds each table's column list from information_schema and compares it with kExpected, so a
// renamed, retyped, reordered, missing or extra column in any listed table fails with that table's
// name.
TEST(Schema, EveryTableHasExactlyItsColumnsAndTypes) {
  test::FreshDatabase db;
  std::map<QString, QStringList> actual;
  // ORDER BY ORDINAL_POSITION keeps each table's columns in declared order, which the lists in
  // kExpected depend on.
  for (const QString& row :
       rows(db.connection(),
            "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA = :db ORDER BY TABLE_NAME, ORDINAL_POSITION",
            db.name())) {
    // The first space-separated token is the table name and the rest is joined back, because a
    // type can itself hold a space: 'tlvka Kimlik bigint(20) unsigned' gives key 'tlvka' and entry
    // 'Kimlik bigint(20) unsigned'. This relies on table and column names holding no space.
    const QStringList p = row.split(' ');
    actual[p[0]] << p.mid(1).join(' ');
  }
  // The fourteen tables other tools read, and the lock rows of document saves.
  EXPECT_EQ(actual.size(), 15u);
  EXPECT_EQ(actual["tlvkk"], QStringList{"KILIT varchar(40)"});
  // An absent table reads as an empty list here, so it fails as a mismatch labelled with the table
  // name.
  for (const auto& [table, columns] : kExpected) {
    EXPECT_EQ(actual[table], columns) << table.toStdString();
  }
}

// Checks the storage engine and default collation of every table, and the collation of a sample of
// text columns.
TEST(Schema, TextColumnsAreTurkishCodesCompareByteByByte) {
  test::FreshDatabase db;
  const QStringList engines = rows(db.connection(),
                                   "SELECT DISTINCT ENGINE, TABLE_COLLATION FROM "
                                   "information_schema.TABLES WHERE TABLE_SCHEMA = :db",
                                   db.name());
  // DISTINCT collapses all tables into one row per engine and collation pair, so a single expected
  // entry means every table is InnoDB with latin5_turkish_ci as its default.
  EXPECT_EQ(engines, QStringList{"InnoDB latin5_turkish_ci"});

  // The IN list samples both code and free-text columns; ORDER BY 1 sorts by the joined
  // 'table.column' string, which fixes the order of the expected list.
  const QStringList collations = rows(
      db.connection(),
      "SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME), COLLATION_NAME FROM information_schema.COLUMNS "
      "WHERE TABLE_SCHEMA = :db AND CONCAT(TABLE_NAME, '.', COLUMN_NAME) IN ('tlvkh.HESAPKOD', "
      "'tlvkh.TANIM', 'tlvko.User_Name', 'tlvko.User_Pass', 'tlvkc.DVZ', 'tlvkx.Izahat', "
      "'tlvku.GrupKodu', 'tlvkf.ADI') ORDER BY 1",
      db.name());
  // HESAPKOD, User_Name, User_Pass, DVZ and GrupKodu are latin5_bin, compared byte by byte so
  // values differing only in case stay distinct, while TANIM, ADI and Izahat keep the
  // case-insensitive latin5_turkish_ci.
  EXPECT_EQ(collations,
            (QStringList{"tlvkc.DVZ latin5_bin", "tlvkf.ADI latin5_turkish_ci",
                         "tlvkh.HESAPKOD latin5_bin", "tlvkh.TANIM latin5_turkish_ci",
                         "tlvko.User_Name latin5_bin", "tlvko.User_Pass latin5_bin",
                         "tlvku.GrupKodu latin5_bin", "tlvkx.Izahat latin5_turkish_ci"}));
}

// Compares every index in the database, primary keys included, against one expected line per
// index.
TEST(Schema, KeysAndIndexes) {
  test::FreshDatabase db;
  // STATISTICS has one row per indexed column; grouping by table and index and concatenating by
  // SEQ_IN_INDEX turns the two rows of tlvkc's FIRMAKOD_TARIH into 'tlvkc FIRMAKOD_TARIH 1
  // FIRMAKOD,TARIH'.
  const QStringList keys = rows(
      db.connection(),
      "SELECT TABLE_NAME, INDEX_NAME, NON_UNIQUE, GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
      "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = :db "
      "GROUP BY TABLE_NAME, INDEX_NAME, NON_UNIQUE ORDER BY TABLE_NAME, INDEX_NAME",
      db.name());
  // NON_UNIQUE 0 marks a unique index, meaning the primary keys plus tlvko.User_Name; tables
  // without a Kimlik column, such as tlvkb, tlvke and tlvkh, are keyed on their own code or date
  // columns.
  EXPECT_EQ(keys,
            (QStringList{
                "tlvka PRIMARY 0 Kimlik",
                "tlvkb PRIMARY 0 MakKodu",
                "tlvkc EVRAK 1 EVRAK",
                "tlvkc FIRMAKOD_TARIH 1 FIRMAKOD,TARIH",
                "tlvkc FIRMAKOD_VALOR 1 FIRMAKOD,VALOR",
                "tlvkc PRIMARY 0 Kimlik",
                "tlvkd EvrakNo 1 EvrakNo",
                "tlvkd GrupKodu_UrunKodu 1 GrupKodu,UrunKodu",
                "tlvkd PRIMARY 0 Kimlik",
                "tlvke PRIMARY 0 Tarih,Doviz",
                "tlvkf KARTON 1 KARTON",
                "tlvkf PRIMARY 0 Kimlik",
                "tlvkg PRIMARY 0 EvrakNo",
                "tlvkh PRIMARY 0 HESAPKOD",
                "tlvkk PRIMARY 0 KILIT",
                "tlvko PRIMARY 0 Kimlik",
                "tlvko User_Name 0 User_Name",
                "tlvkp PRIMARY 0 GrupKodu,UrunKodu",
                "tlvkq PRIMARY 0 Kimlik",
                "tlvks EvrakNo 1 EvrakNo",
                "tlvks GrupKodu_Tarih_EvrakTip_EvrakNo_Sira 1 GrupKodu,Tarih,EvrakTip,EvrakNo,Sira",
                "tlvks PRIMARY 0 Kimlik",
                "tlvku PRIMARY 0 GrupKodu",
                "tlvkx PRIMARY 0 Evrak",
            }));
}

// Tools that read every column or insert without a column list must not meet the row key.
TEST(Schema, TheRowKeyIsInvisibleToOtherTools) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  // A single value with no column list fits only if such an insert sees SIRA alone.
  c.exec("INSERT INTO tlvkq VALUES (5)");
  c.exec("INSERT INTO tlvkq VALUES (6)");
  QSqlQuery q = c.exec("SELECT * FROM tlvkq ORDER BY SIRA");
  // SELECT * returns one column, SIRA, even though the table has two.
  EXPECT_EQ(q.record().count(), 1);
  // Naming Kimlik still reads it, and its values 1 and 2 follow insert order, so it is filled
  // automatically.
  EXPECT_EQ(rows(c, "SELECT CONCAT(SIRA, '/', Kimlik) FROM tlvkq ORDER BY SIRA", db.name()),
            (QStringList{"5/1", "6/2"}));
}

// A second create under an existing name must throw InputError and leave the stored data in place.
TEST(Schema, AnExistingDatabaseIsRefusedAndKept) {
  test::FreshDatabase db;
  // Gives the database one row to count afterwards; a dropped or recreated database would read 0.
  db.connection().exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES ('100', 'KASA')");
  // A separate connection from the same settings; setDatabase below selects the firm's database
  // before counting.
  Connection other(db.settings());
  EXPECT_THROW(schema::createDatabase(other, db.name()), InputError);
  other.setDatabase(db.name());
  EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM tlvkh").toInt(), 1);
}

// The name is 'tlvkd' followed by the period and then the firm code exactly as given, with no
// padding or trimming: '10' and '1' give 'tlvkd101', and the leading space in ' 26' stays in the
// name.
TEST(Schema, DatabaseNameIsPeriodThenFirmCodeAsTyped) {
  EXPECT_EQ(schema::databaseName("2010", "01"), "tlvkd201001");
  EXPECT_EQ(schema::databaseName("10", "1"), "tlvkd101");
  EXPECT_EQ(schema::databaseName(" 26", "a"), "tlvkd 26a");
}
