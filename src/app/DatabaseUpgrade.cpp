/*
 * Turns a dbcheck inspection into an upgrade of the period database. When the inspection is
 * refused, it lists the offending rows and stops. Otherwise it builds one plan line per table and
 * either shows the plan (dry run) or takes a backup, then creates or alters each table in the
 * schema's order, creates the lock table and raises the counter. changeOf maps a TableState to the
 * statement parts the store runs, and planLine words the same state before or after the change, so
 * the plan and the report read alike.
 */
#include "app/DatabaseUpgrade.h"

#include <QSaveFile>
#include <algorithm>
#include <iterator>

#include "app/DatabaseCheck.h"
#include "data/Connection.h"
#include "data/DatabaseUpgradeStore.h"
#include "data/Errors.h"
#include "data/Schema.h"

namespace tolvek {

namespace {

using dbcheck::Inspection;
using dbcheck::TableState;

// Columns the table already holds are modified to their full schema definition, and missing
// columns are added. Stored indexes whose name the schema uses otherwise are dropped, and every
// schema index the table lacks is added.
dbupgrade::TableChange changeOf(const TableState& state) {
  dbupgrade::TableChange change;
  change.table = QLatin1String(state.table->name);
  change.engine = !state.engine.isEmpty();
  change.collation = !state.collation.isEmpty();
  for (const dbcheck::ColumnChange& c : state.columns) {
    const QString definition = schema::columnDefinition(*c.column);
    if (!c.missing) {
      change.modify << definition;
      continue;
    }
    // A missing row key column is added with no FIRST or AFTER, so the server puts it last.
    if (c.column->rowKey) {
      change.add << definition;
      continue;
    }
    // In the schema's place, so that SELECT * and INSERT without a column list keep their order.
    const auto& columns = state.table->columns;
    // The column is found by address, because c.column points into this table's own column list.
    // With schema columns A, B, C and B missing, this gives "B … AFTER `A`"; with A missing, it
    // gives "A … FIRST".
    const auto self = std::find_if(columns.begin(), columns.end(),
                                   [&](const schema::Column& s) { return &s == c.column; });
    change.add << (self == columns.begin()
                       ? definition + QStringLiteral(" FIRST")
                       : definition + QStringLiteral(" AFTER `%1`")
                                          .arg(QLatin1String(std::prev(self)->name)));
  }
  change.dropIndexes = state.indexesInTheWay;
  for (const schema::Index* i : state.indexes) change.addIndexes << schema::indexDefinition(*i);
  return change;
}

// What a change does, said before it is done or after.
QString verb(bool done, const char* before, const char* after) {
  return QString::fromUtf8(done ? after : before);
}

QString indexText(const schema::Index& i, bool done) {
  const QString added = verb(done, "eklenir", "eklendi");
  // An index on kRowKey alone is worded as the row key, whatever its primary or unique flags say.
  if (i.columns == QStringList{QLatin1String(schema::kRowKey)}) {
    return QStringLiteral("satır anahtarı %1 %2").arg(QLatin1String(schema::kRowKey), added);
  }
  // Otherwise the label is chosen as primary, then unique, then plain index. A unique key on KOD
  // and TARIH gives "tekil anahtar (KOD, TARIH) eklenir".
  return QStringLiteral("%1 (%2) %3")
      .arg(i.primary  ? QStringLiteral("birincil anahtar")
           : i.unique ? QStringLiteral("tekil anahtar")
                      : QStringLiteral("indeks"),
           i.columns.join(QStringLiteral(", ")), added);
}

// One line per table to change, saying what changes or changed.
QString planLine(const TableState& state, bool done) {
  const QString name = QLatin1String(state.table->name);
  // A missing table gets a single clause, because creating it brings all its columns and indexes
  // at once.
  if (state.missing) {
    return QStringLiteral("%1: tablo %2.").arg(name, verb(done, "oluşturulur", "oluşturuldu"));
  }
  QStringList parts;
  if (!state.engine.isEmpty()) parts << QStringLiteral("%1 → InnoDB").arg(state.engine);
  if (!state.collation.isEmpty()) {
    parts << QStringLiteral("karşılaştırma %1 → latin5_turkish_ci").arg(state.collation);
  }
  for (const dbcheck::ColumnChange& c : state.columns) {
    // Row key columns are left out of the line; of them only an index on kRowKey alone shows,
    // through indexText.
    if (c.column->rowKey) continue;
    const QString column = QLatin1String(c.column->name);
    if (c.missing) {
      parts << QStringLiteral("%1 sütunu %2").arg(column, verb(done, "eklenir", "eklendi"));
    } else {
      // The target is the schema type in lower case plus the collation of Code or Name text, so
      // "VARCHAR(20)" with Text::Code reads "varchar(20) latin5_bin". Other columns show the type
      // alone.
      parts << QStringLiteral("%1 sütunu %2 %3")
                   .arg(column,
                        QString(QLatin1String(c.column->type)).toLower() +
                            (c.column->text == schema::Text::Code ? QStringLiteral(" latin5_bin")
                             : c.column->text == schema::Text::Name
                                 ? QStringLiteral(" latin5_turkish_ci")
                                 : QString()),
                        verb(done, "olur", "oldu"));
    }
  }
  for (const QString& i : state.indexesInTheWay) {
    parts << QStringLiteral("aynı adlı başka bir indeks (%1) %2")
                 .arg(i, verb(done, "kaldırılır", "kaldırıldı"));
  }
  for (const schema::Index* i : state.indexes) parts << indexText(*i, done);
  // Parts are joined by "; ", as in "tlvka: MyISAM → InnoDB; KOD sütunu eklenir."
  return QStringLiteral("%1: %2.").arg(name, parts.join(QStringLiteral("; ")));
}

// For each table in schema order, its key breaks come first and then its value breaks. Each
// finding is followed by its rows, indented four spaces, and the whole list sits between a heading
// and what the clerk should do.
void listRefusal(const Inspection& inspection, const QString& database, QStringList& out) {
  out << QStringLiteral(
             "%1 yükseltilemez: aşağıdaki satırları şemanın anahtarları kabul etmez ya da yeni "
             "türleri değiştirir. Hiçbir şey değiştirilmedi.")
             .arg(database);
  for (const TableState& t : inspection.tables) {
    for (const dbcheck::KeyBreak& k : t.keyBreaks) {
      out << k.finding;
      for (const QString& row : k.rows) out << QStringLiteral("    %1").arg(row);
    }
    for (const dbcheck::ValueBreak& v : t.valueBreaks) {
      out << v.finding;
      for (const QString& row : v.rows) out << QStringLiteral("    %1").arg(row);
    }
  }
  out << QStringLiteral(
      "Karar sizin: aynı anahtarı taşıyan satırlardan hangisinin geçerli olduğuna bakıp "
      "ötekileri silin ya da kodlarını değiştirin; boş anahtarlı satırlara değer verin ya da "
      "silin; sığmayan değerleri düzeltin. Sonra upgrade-db'yi yeniden çalıştırın.");
}

}  // namespace

UpgradeOutcome upgradeDatabase(Connection& c, const UpgradeOptions& options) {
  UpgradeOutcome outcome;
  const QString database = c.settings().database;
  const Inspection inspection = dbcheck::inspect(c);
  // The refusal comes before the plan and the backup, so a refused database is neither copied nor
  // changed.
  if (inspection.refused()) {
    listRefusal(inspection, database, outcome.lines);
    outcome.refused = true;
    return outcome;
  }

  QStringList plan;
  for (const TableState& t : inspection.tables) {
    if (t.needsChange()) plan << planLine(t, false);
  }
  if (inspection.lockTableMissing) plan << QStringLiteral("tlvkk: kilit tablosu oluşturulur.");
  // With a table or column missing the counter could not be read; it is looked at again once
  // they are there.
  if (inspection.counter) {
    plan << QStringLiteral("Evrak sayacı tlvkq.SIRA %1 → %2 (%3).")
                .arg(*inspection.counter)
                .arg(inspection.highestNumber)
                .arg(inspection.highestWhere);
  }
  // An empty plan means no table, lock table or counter needs work, so no backup is taken either.
  if (plan.isEmpty()) {
    outcome.lines << QStringLiteral("%1 zaten şemaya uygun: yapılacak bir şey yok.").arg(database);
    return outcome;
  }
  // A dry run stops after the checks and the plan, before any copy.
  if (options.dryRun) {
    outcome.lines << plan
                  << QStringLiteral(
                         "Deneme: hiçbir şey değiştirilmedi, yedek alınmadı "
                         "(--dry-run).");
    return outcome;
  }

  QString backup;
  if (!options.backupFile.isEmpty()) {
    // Written aside and put in place whole: a copy cut short is never mistaken for one.
    QSaveFile file(options.backupFile);
    if (!file.open(QIODevice::WriteOnly)) {
      throw InputError(QStringLiteral("Yedek dosyası açılamadı: %1: %2")
                           .arg(options.backupFile, file.errorString()));
    }
    // A failure to open or commit throws before any table is touched, so the database stays as it
    // was.
    dbupgrade::dumpDatabase(c, file);
    if (!file.commit()) {
      throw InputError(QStringLiteral("Yedek dosyası yazılamadı: %1: %2")
                           .arg(options.backupFile, file.errorString()));
    }
    backup = QStringLiteral(
                 "%1 dosyası (geri yüklemek için: boş bir veritabanına "
                 "mariadb VERITABANI < %1)")
                 .arg(options.backupFile);
  } else {
    // The candidate name is the database name, "_yedek_" and the date as eight digits, year first;
    // the store returns the name the copy is made under.
    const QString name = dbupgrade::freeDatabaseName(
        c, QStringLiteral("%1_yedek_%2").arg(database, options.today.toString("yyyyMMdd")));
    dbupgrade::copyDatabase(c, name);
    backup = QStringLiteral("%1 veritabanı, aynı sunucuda").arg(name);
  }
  outcome.lines << QStringLiteral("Yedek alındı: %1.").arg(backup);

  dbupgrade::refuseQuietChanges(c);
  QStringList done;
  for (const TableState& t : inspection.tables) {
    if (!t.needsChange()) continue;
    const QString name = QLatin1String(t.table->name);
    // Each table is tried on its own. When one fails, the report names the tables already
    // upgraded, which stay upgraded, and the one that stopped the run.
    try {
      if (t.missing) {
        dbupgrade::create(c, schema::createStatement(*t.table));
      } else {
        dbupgrade::alter(c, changeOf(t));
      }
    } catch (const DbError& e) {
      outcome.lines << QStringLiteral("%1 yükseltilemedi: %2").arg(name, e.text())
                    << (done.isEmpty()
                            ? QStringLiteral("Hiçbir tablo değiştirilmedi.")
                            : QStringLiteral("Yükseltilen tablolar: %1; %2 ve sonrakiler olduğu "
                                             "gibi.")
                                  .arg(done.join(QStringLiteral(", ")), name))
                    << QStringLiteral(
                           "Sorunu giderip upgrade-db'yi yeniden çalıştırın; "
                           "yükseltilen tablolar yeniden ele alınmaz.");
      // The lock table and the counter are skipped, and changed is true only if an earlier table
      // went through.
      outcome.refused = true;
      outcome.changed = !done.isEmpty();
      return outcome;
    }
    done << name;
    outcome.lines << planLine(t, true);
    outcome.changed = true;
  }
  // The lock table is created after every table has gone through; a DbError here leaves this
  // function uncaught.
  if (inspection.lockTableMissing) {
    dbupgrade::create(c, schema::lockTableStatement());
    outcome.lines << QStringLiteral("tlvkk: kilit tablosu oluşturuldu.");
    outcome.changed = true;
  }

  // The counter after the tables: a missing one could not be read before.
  const Inspection after = dbcheck::inspect(c);
  // The counter is set only when it is behind the highest stored number. With the counter at 120
  // and the highest number at 135, it is raised to 135 and reported as "120 → 135".
  if (after.counter) {
    dbupgrade::raiseCounter(c, after.highestNumber);
    outcome.lines << QStringLiteral("Evrak sayacı tlvkq.SIRA %1 → %2 (%3).")
                         .arg(*after.counter)
                         .arg(after.highestNumber)
                         .arg(after.highestWhere);
    outcome.changed = true;
  }
  outcome.lines << QStringLiteral("%1 yükseltildi.").arg(database);
  return outcome;
}

}  // namespace tolvek
