// Column names, types and orders are those every workstation and stored database already use.
#include "data/Schema.h"

#include <QRegularExpression>
#include <algorithm>

#include "data/Connection.h"
#include "data/Errors.h"

namespace tolvek::schema {

namespace {

// Short aliases so that the table list below reads one column per line.
constexpr Text C = Text::Code;
constexpr Text N = Text::Name;

// Each entry is a name, its columns in stored order, and its indexes. An index written {{cols},
// true} is the primary key, {{cols}, false, true} a unique key, and {{cols}} a plain key. Tables
// declared without a primary key get the row key from the loop at the end.
std::vector<Table> build() {
  std::vector<Table> t;
  // No index at all, so this table leaves build() with only the row key, which is its primary key.
  t.push_back({"tlvka",
               {{"FIRMAADI", "VARCHAR(40)", N},
                {"ADRES1", "VARCHAR(40)", N},
                {"ADRES2", "VARCHAR(40)", N},
                {"SEHIR", "VARCHAR(20)", N},
                {"POSTA", "VARCHAR(6)", N},
                {"ULKE", "VARCHAR(14)", N},
                {"VERGIDA", "VARCHAR(20)", N},
                {"VERGINO", "VARCHAR(16)", N},
                {"SIGORTAD", "VARCHAR(20)", N},
                {"SIGORTAN", "VARCHAR(16)", N},
                {"MUHASEBE", "VARCHAR(40)", N},
                {"KURLAR", "VARCHAR(40)", N},
                {"ADRES", "VARCHAR(40)", N},
                {"TELEFON1", "VARCHAR(16)", N},
                {"TELEFON2", "VARCHAR(16)", N},
                {"FAX", "VARCHAR(16)", N},
                {"EMAIL", "VARCHAR(40)", N},
                {"Tarih", "DATETIME"},
                {"KSTUT", "INT"},
                {"KSMK", "INT"},
                {"FATKOD", "VARCHAR(6)", C},
                {"FATDON", "VARCHAR(6)", C},
                {"KAPAT", "INT"},
                {"stokdvz", "VARCHAR(4)", C}},
               {}});
  // A primary key of its own, so no row key is added here.
  t.push_back({"tlvkb",
               {{"MakKodu", "VARCHAR(3)", C},
                {"MakAdi", "VARCHAR(20)", N},
                {"MakFiyat", "DOUBLE"},
                {"MakGir1", "VARCHAR(10)", C},
                {"MakGir2", "VARCHAR(10)", C},
                {"MakGir3", "VARCHAR(10)", C},
                {"MakCik1", "VARCHAR(10)", C},
                {"MakCik2", "VARCHAR(10)", C},
                {"MakCik3", "VARCHAR(10)", C},
                {"MakEkS", "VARCHAR(10)", N},
                {"MakEkN", "DOUBLE"}},
               {{{"MakKodu"}, true}}});
  // Three plain keys and no primary one. The row key is appended as a sixteenth column, and the
  // indexes come out as PRIMARY, EVRAK, FIRMAKOD_TARIH and FIRMAKOD_VALOR.
  t.push_back({"tlvkc",
               {{"FIRMAKOD", "VARCHAR(12)", C},
                {"TARIH", "DATETIME"},
                {"T", "VARCHAR(1)", C},
                {"EVRAK", "BIGINT"},
                {"HESKUR", "DOUBLE"},
                {"DVZ", "VARCHAR(3)", C},
                {"KUR", "DOUBLE"},
                {"BORC", "DOUBLE"},
                {"ALACAK", "DOUBLE"},
                // Widened from 8 so that a 16-character user name is kept whole.
                {"USER_ID", "VARCHAR(16)", C},
                {"VALOR", "DATETIME"},
                {"ILGI", "BIGINT"},
                {"BELGE", "VARCHAR(10)", C},
                {"OK", "VARCHAR(2)", C},
                {"HESAP", "VARCHAR(12)", C}},
               // An account's statement and its totals read by account and by document or value
               // date; a document's rows by number.
               {{{"EVRAK"}}, {{"FIRMAKOD", "TARIH"}}, {{"FIRMAKOD", "VALOR"}}}});
  t.push_back({"tlvkd",
               {{"GrupKodu", "VARCHAR(20)", C},
                {"UrunKodu", "VARCHAR(24)", C},
                {"Tarih", "DATETIME"},
                {"EvrakNo", "BIGINT"},
                {"Sira", "BIGINT"},
                {"Firma", "VARCHAR(12)", C},
                {"Brmik", "DOUBLE"},
                {"Giris", "DOUBLE"},
                {"Cikis", "DOUBLE"},
                {"Onay", "VARCHAR(1)", C},
                {"Sevk", "DATETIME"}},
               // Depot movements are read per document and per group and product.
               {{{"EvrakNo"}}, {{"GrupKodu", "UrunKodu"}}}});
  t.push_back({"tlvke",
               {{"Tarih", "DATETIME"},
                {"Doviz", "VARCHAR(3)", C},
                {"MerkezAl", "DOUBLE"},
                {"MerkezSat", "DOUBLE"},
                {"SerbestAl", "DOUBLE"},
                {"SerbestSat", "DOUBLE"},
                {"BankaAl", "DOUBLE"},
                {"BankaSat", "DOUBLE"}},
               {{{"Tarih", "Doviz"}, true}}});
  t.push_back({"tlvkf",
               {{"KARTON", "VARCHAR(12)", C},   {"ADI", "VARCHAR(40)", N},
                {"ADRES1", "VARCHAR(40)", N},   {"ADRES2", "VARCHAR(40)", N},
                {"POSTAKOD", "VARCHAR(6)", N},  {"SEHIR", "VARCHAR(20)", N},
                {"ULKE", "VARCHAR(40)", N},     {"TELEFON", "VARCHAR(25)", N},
                {"FAX", "VARCHAR(40)", N},      {"VERGDA", "VARCHAR(20)", N},
                {"VERGINO", "VARCHAR(12)", N},  {"EMAIL", "VARCHAR(40)", N},
                {"YETKILI", "VARCHAR(30)", N},  {"REF", "VARCHAR(40)", N},
                {"NOT_A", "VARCHAR(40)", N},    {"GRUP1", "VARCHAR(40)", C},
                {"GRUP2", "VARCHAR(40)", C},    {"GRUP3", "VARCHAR(40)", C},
                {"EKADRES1", "VARCHAR(40)", N}, {"EKADRES2", "VARCHAR(40)", N},
                {"EKADRES3", "VARCHAR(40)", N}, {"EKADRES4", "VARCHAR(40)", N}},
               // Several cards may carry the same code; readers take the first.
               {{{"KARTON"}}}});
  t.push_back({"tlvkg",
               {{"EvrakNo", "BIGINT"},
                {"Adres1", "VARCHAR(40)", N},
                {"Adres2", "VARCHAR(40)", N},
                {"Adres3", "VARCHAR(40)", N},
                {"Ek1", "VARCHAR(20)", N}},
               {{{"EvrakNo"}, true}}});
  t.push_back({"tlvkh",
               {{"HESAPKOD", "VARCHAR(12)", C},
                {"TIP", "VARCHAR(3)", C},
                {"KARTON", "VARCHAR(6)", C},
                {"TANIM", "VARCHAR(40)", N},
                {"MHSBKODU", "VARCHAR(12)", C},
                {"LIMITB", "DOUBLE"},
                {"LIMITA", "DOUBLE"}},
               {{{"HESAPKOD"}, true}}});
  // Not primary but unique, so the server refuses a second row with the same User_Name. The table
  // still gets the row key as its primary key.
  t.push_back({"tlvko",
               {{"User_Name", "VARCHAR(16)", C},
                {"User_Pass", "VARCHAR(16)", C},
                {"User_Works", "VARCHAR(16)", C},
                {"User_Account", "VARCHAR(80)", C}},
               // Two users of one name could never both log in.
               {{{"User_Name"}, false, true}}});
  t.push_back({"tlvkp",
               {{"GrupKodu", "VARCHAR(20)", C},
                {"UrunKodu", "VARCHAR(24)", C},
                {"Tanim", "VARCHAR(40)", N},
                {"Tm1", "DOUBLE"},
                {"BirimMik", "DOUBLE"},
                {"Ek1", "VARCHAR(4)", C}},
               {{{"GrupKodu", "UrunKodu"}, true}}});
  // One column and no index; the row key becomes its primary key.
  t.push_back({"tlvkq", {{"SIRA", "DOUBLE"}}, {}});
  t.push_back({"tlvks",
               {{"GrupKodu", "VARCHAR(20)", C},
                {"Tarih", "DATETIME"},
                {"EvrakTip", "VARCHAR(1)", C},
                {"EvrakNo", "BIGINT"},
                {"Sira", "BIGINT"},
                {"Firma", "VARCHAR(12)", C},
                {"Dvz", "VARCHAR(3)", C},
                {"Fiyat", "DOUBLE"},
                {"Giris", "DOUBLE"},
                {"Cikis", "DOUBLE"},
                {"Indirim", "DOUBLE"},
                {"Kdv", "DOUBLE"},
                {"Kalitein", "DOUBLE"}},
               // A group's movements in history order, so that a cost walk reads them already
               // ordered; a document's lines by number.
               {{{"EvrakNo"}}, {{"GrupKodu", "Tarih", "EvrakTip", "EvrakNo", "Sira"}}}});
  t.push_back({"tlvku",
               {{"GrupKodu", "VARCHAR(20)", C},
                {"Tanim", "VARCHAR(40)", N},
                {"Firma", "VARCHAR(12)", C},
                {"TGrup", "VARCHAR(8)", C},
                {"Tm1", "INT"},
                {"Tm2", "INT"},
                {"Tm3", "INT"},
                {"Birim", "VARCHAR(4)", C},
                {"KDV", "INT"},
                {"Dvz", "VARCHAR(3)", C},
                {"Fiyat", "DOUBLE"},
                {"HesTip", "VARCHAR(12)", C},
                {"Takip", "VARCHAR(1)", C},
                {"Oz1", "VARCHAR(3)", C},
                {"Oz2", "VARCHAR(3)", C},
                {"Oz3", "VARCHAR(3)", C},
                {"Oz4", "VARCHAR(3)", C}},
               {{{"GrupKodu"}, true}}});
  t.push_back({"tlvkx",
               {{"Evrak", "BIGINT"},
                {"Izahat", "VARCHAR(40)", N},
                {"Izahat2", "VARCHAR(40)", N},
                {"Izahat3", "VARCHAR(40)", N},
                {"Izahat4", "VARCHAR(40)", N},
                {"Izahat5", "VARCHAR(40)", N}},
               {{{"Evrak"}, true}}});
  // Only an index marked primary counts as a key, so a unique key, as on tlvko, does not spare a
  // table the row key. Of the fourteen tables, seven declare a primary key and the other seven get
  // one here.
  for (Table& table : t) {
    const bool keyed = std::any_of(table.indexes.begin(), table.indexes.end(),
                                   [](const Index& i) { return i.primary; });
    if (keyed) continue;
    // The row key goes last among the columns, so the declared columns keep their positions.
    table.columns.push_back({kRowKey, "BIGINT UNSIGNED", Text::None, true});
    // It is put first among the indexes, so CREATE TABLE lists PRIMARY KEY before the other keys.
    table.indexes.insert(table.indexes.begin(), {{QLatin1String(kRowKey)}, true});
  }
  return t;
}

// Backtick-quotes each column for an index definition: {"GrupKodu", "UrunKodu"} gives
// `GrupKodu`,`UrunKodu`.
QString quoted(const QStringList& columns) {
  QStringList q;
  for (const QString& c : columns) q << QLatin1Char('`') + c + QLatin1Char('`');
  return q.join(QLatin1Char(','));
}

}  // namespace

// The list is built once, on the first call, and shared by every later one. C++ runs the
// initialisation of a function-local static only once, even under concurrent first calls.
const std::vector<Table>& tables() {
  static const std::vector<Table> all = build();
  return all;
}

// Both names match without regard to case, so width("TLVKC", "firmakod") gives 12. A matching
// column whose type is not exactly VARCHAR(n), such as DOUBLE, gives 0, as does a name found in no
// table.
int width(const QString& table, const QString& column) {
  static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
  for (const Table& t : tables()) {
    if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) != 0) continue;
    for (const Column& c : t.columns) {
      if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) != 0) continue;
      const auto m = varchar.match(QLatin1String(c.type));
      return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
  }
  return 0;
}

// A Code column gets the binary latin5 collation and a Name column the Turkish one. A Text::None
// column gets no clause and takes the table's default. {"FIRMAKOD", "VARCHAR(12)", C} gives
// `FIRMAKOD` VARCHAR(12) CHARACTER SET latin5 COLLATE latin5_bin.
QString columnDefinition(const Column& c) {
  QString def = QStringLiteral("`%1` %2").arg(QLatin1String(c.name), QLatin1String(c.type));
  // The character set is named so that ALTER TABLE ... MODIFY converts a column of another set.
  if (c.text == Text::Code) def += QStringLiteral(" CHARACTER SET latin5 COLLATE latin5_bin");
  if (c.text == Text::Name) {
    def += QStringLiteral(" CHARACTER SET latin5 COLLATE latin5_turkish_ci");
  }
  // AUTO_INCREMENT needs the column to lead an index, which the PRIMARY KEY added in build()
  // provides.
  if (c.rowKey) def += QStringLiteral(" NOT NULL AUTO_INCREMENT INVISIBLE");
  return def;
}

// {"FIRMAKOD", "TARIH"} is named FIRMAKOD_TARIH; a primary key is always PRIMARY, whatever its
// columns.
QString indexName(const Index& i) {
  return i.primary ? QStringLiteral("PRIMARY") : i.columns.join(QLatin1Char('_'));
}

QString indexDefinition(const Index& i) {
  // A primary index ignores its unique flag; for any other index the flag chooses UNIQUE KEY over
  // KEY.
  if (i.primary) return QStringLiteral("PRIMARY KEY (%1)").arg(quoted(i.columns));
  return QStringLiteral("%1 `%2` (%3)")
      .arg(i.unique ? QStringLiteral("UNIQUE KEY") : QStringLiteral("KEY"), indexName(i),
           quoted(i.columns));
}

// Columns come first, then indexes, each in declared order and one per line. Columns with no
// character set of their own inherit the table's latin5 Turkish default.
QString createStatement(const Table& t) {
  QStringList parts;
  for (const Column& c : t.columns) parts << columnDefinition(c);
  for (const Index& i : t.indexes) parts << indexDefinition(i);
  return QStringLiteral(
             "CREATE TABLE `%1` (\n  %2\n) ENGINE=InnoDB DEFAULT CHARSET=latin5 "
             "COLLATE=latin5_turkish_ci")
      .arg(QLatin1String(t.name), parts.join(QStringLiteral(",\n  ")));
}

// One statement per table, in the order of tables(); the lock table is not among them.
QStringList createStatements() {
  QStringList out;
  for (const Table& t : tables()) out << createStatement(t);
  return out;
}

// IF NOT EXISTS lets this run on any database, including one that already has the table. KILIT is
// compared byte by byte and, as the primary key, holds each lock name once.
QString lockTableStatement() {
  return QStringLiteral(
      "CREATE TABLE IF NOT EXISTS `tlvkk` (`KILIT` VARCHAR(40) COLLATE latin5_bin NOT NULL, "
      "PRIMARY KEY (`KILIT`)) ENGINE=InnoDB DEFAULT CHARSET=latin5 COLLATE=latin5_turkish_ci");
}

// The name is bound rather than spliced, so any text can be looked up; a found schema comes back
// as a valid value.
bool databaseExists(Connection& connection, const QString& name) {
  return connection
      .scalar(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA "
                             "WHERE SCHEMA_NAME = :name"),
              {{QStringLiteral(":name"), name}}, QStringLiteral("Veritabanı aranırken"))
      .isValid();
}

// The steps run in order: validation, existence check, creation, then the tables and the lock
// table. The existence check comes before the try, so the DROP below can only reach a database
// this call made.
void createDatabase(Connection& connection, const QString& name) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
  // The name has to be spliced into CREATE DATABASE, so only plain identifier characters pass.
  if (!safe.match(name).hasMatch()) {
    throw InputError(QStringLiteral("Geçersiz veritabanı adı \"%1\": yalnız harf, rakam ve '_' "
                                    "kullanılabilir.")
                         .arg(name));
  }
  connection.setDatabase(QString());
  if (databaseExists(connection, name)) {
    throw InputError(QStringLiteral("%1 veritabanı zaten var; dokunulmadı.").arg(name));
  }
  connection.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET latin5 COLLATE "
                                 "latin5_turkish_ci")
                      .arg(name),
                  {}, QStringLiteral("%1 veritabanı oluşturulurken").arg(name));
  // Any failure from here on, whatever its type, drops the half-made database and rethrows the
  // first error.
  try {
    connection.setDatabase(name);
    for (const QString& sql : createStatements()) {
      connection.exec(sql, {}, QStringLiteral("%1 tabloları oluşturulurken").arg(name));
    }
    connection.exec(lockTableStatement(), {},
                    QStringLiteral("%1 tabloları oluşturulurken").arg(name));
  } catch (...) {
    // The connection leaves the database before dropping it, so it is not left set to the database
    // being dropped.
    connection.setDatabase(QString());
    try {
      // If the DROP itself fails with a DbError, the partly made database stays on the server.
      connection.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    } catch (const DbError&) {
      // The original failure is the one worth reporting.
    }
    throw;
  }
}

// Nothing is checked or trimmed here: period "A1" and firm code "07" give tlvkdA107. It is
// createDatabase that refuses a name with other characters.
QString databaseName(const QString& period, const QString& firmCode) {
  return QStringLiteral("tlvkd") + period + firmCode;
}

}  // namespace tolvek::schema
