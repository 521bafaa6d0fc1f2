/*
 * Compares the database with the schema the program expects and turns each difference into a
 * Turkish finding line. inspect reads the stored tables, columns and indexes once into maps keyed
 * in lowercase, then walks schema::tables(). It records missing tables and columns, engine and
 * collation differences, changed column types together with the stored values a change would
 * alter, and missing keys together with the duplicate or empty rows that would block them.
 * readable goes false when a table or a non-row-key column is missing, and then the document
 * counter and the integrity lists are not read. checkDatabase joins the findings, the integrity
 * lists and a counter that is behind the highest stored document number.
 */
#include "app/DatabaseCheck.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "data/DatabaseCheckStore.h"
#include "data/DocumentCounter.h"
#include "stock/Integrity.h"

namespace tolvek {

namespace {

using namespace databasecheck;

// Every table is expected on this engine; the finding for any other engine says records cannot be
// written inside a transaction there.
const QString kEngine = QStringLiteral("InnoDB");
const QString kTableCollation = QStringLiteral("latin5_turkish_ci");
// Enough rows to decide from; the finding line gives the whole count.
constexpr int kRowsShown = 20;

QString collationOf(schema::Text text) {
  // Code texts compare byte for byte under latin5_bin; every other text column, and every table,
  // uses the Turkish collation.
  return text == schema::Text::Code ? QStringLiteral("latin5_bin") : kTableCollation;
}

// The server writes integer types with a display width on some versions and without on others;
// the width changes nothing stored.
QString normalType(const QString& type) {
  static const QRegularExpression width(
      QStringLiteral("^(tinyint|smallint|mediumint|int|bigint)\\(\\d+\\)"));
  QString t = type.toLower();
  // Only a leading integer type loses its width: "INT(11)" becomes "int" and "bigint(20) unsigned"
  // becomes "bigint unsigned", while "decimal(12,2)" only turns lowercase.
  t.replace(width, QStringLiteral("\\1"));
  return t;
}

bool isText(const QString& storedType) {
  static const QRegularExpression text(QStringLiteral("^(var)?char|text|enum|set"),
                                       QRegularExpression::CaseInsensitiveOption);
  // "varchar(40)", "char(3)", "mediumtext" and "enum('a','b')" all count as text.
  return text.match(storedType).hasMatch();
}

bool isWhole(const QString& type) {
  // Matches int, tinyint(4), bigint unsigned and the like; decimal and double do not match.
  return QRegularExpression(QStringLiteral("^(tiny|small|medium|big)?int\\b"),
                            QRegularExpression::CaseInsensitiveOption)
      .match(type)
      .hasMatch();
}

QString key(const QString& table, const QString& column) {
  // Both names are lowercased, so stored and schema names meet whatever case the server reports.
  return table.toLower() + QLatin1Char('.') + column.toLower();
}

QString cellText(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  if (v.typeId() == QMetaType::QDateTime) {
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  return v.toString();
}

QString keyName(const schema::Index& i) {
  // For example, a unique index on HESAPKOD gives "tekil anahtar (HESAPKOD)".
  return QStringLiteral("%1 (%2)").arg(i.primary  ? QStringLiteral("birincil anahtar")
                                       : i.unique ? QStringLiteral("tekil anahtar")
                                                  : QStringLiteral("indeks"),
                                       i.columns.join(QStringLiteral(", ")));
}

// The columns that carry document numbers from tlvkq.SIRA.
const std::vector<std::pair<const char*, const char*>> kNumbered = {{"tlvkc", "EVRAK"},
                                                                    {"tlvkd", "EvrakNo"},
                                                                    {"tlvks", "EvrakNo"},
                                                                    {"tlvkg", "EvrakNo"},
                                                                    {"tlvkx", "Evrak"}};

// What the new type of a column asks of the values it holds now.
void testValues(Connection& c, dbcheck::TableState& state, const dbcheck::ColumnChange& change) {
  const QString table = QLatin1String(state.table->name);
  const QString column = QLatin1String(change.column->name);
  const QString target = QLatin1String(change.column->type);
  std::vector<std::pair<ValueTest, QString>> tests;
  if (change.typeDiffers) {
    // A positive schema width marks a text column of that length, and only values longer than it
    // are sought.
    if (const int width = schema::width(table, column); width > 0) {
      tests.push_back(
          {ValueTest::LongerThan, QStringLiteral("%1 karakterden uzun değer").arg(width)});
    } else if (target == QLatin1String("DATETIME")) {
      if (isText(change.storedType)) {
        tests.push_back({ValueTest::NotADate, QStringLiteral("tarih olmayan değer")});
      }
    } else {
      if (isText(change.storedType)) {
        tests.push_back({ValueTest::NotANumber, QStringLiteral("sayı olmayan değer")});
      }
      // A whole-number target from a non-whole stored type, for example decimal(12,2) to int,
      // would drop the fractions.
      if (isWhole(target) && !isWhole(change.storedType)) {
        tests.push_back({ValueTest::Fraction, QStringLiteral("küsuratlı değer")});
      }
    }
  }
  // Characters outside latin5 are sought only when the stored collation is named and is not one of
  // the latin5_ collations.
  if (change.collationDiffers && !change.storedCollation.isEmpty() &&
      !change.storedCollation.startsWith(QLatin1String("latin5_"))) {
    tests.push_back({ValueTest::NotLatin5, QStringLiteral("Türkçe karakter kümesinde (latin5) "
                                                          "olmayan karakterli değer")});
  }
  for (const auto& [test, what] : tests) {
    // failingValues gives the whole count and up to kRowsShown of the failing rows.
    const Failing f =
        failingValues(c, table, column, test, schema::width(table, column), kRowsShown);
    // A test that no row fails adds no break, so a type change alone never refuses the database.
    if (f.count == 0) continue;
    state.valueBreaks.push_back(
        {QStringLiteral("%1.%2: %3 satırda %4 var; %5 türüne çevrilirken değişir.")
             .arg(table, column)
             .arg(f.count)
             .arg(what, target),
         f.rows});
  }
}

}  // namespace

namespace dbcheck {

bool Inspection::refused() const {
  // Only value and key breaks refuse. Missing tables, columns and indexes, and engine or collation
  // differences, are findings that do not refuse.
  return std::any_of(tables.begin(), tables.end(), [](const TableState& t) {
    return !t.keyBreaks.empty() || !t.valueBreaks.empty();
  });
}

Inspection inspect(Connection& connection) {
  Inspection result;
  std::map<QString, StoredTable> tables;
  for (const StoredTable& t : storedTables(connection)) tables[t.name.toLower()] = t;
  std::map<QString, StoredColumn> columns;
  for (const StoredColumn& c : storedColumns(connection)) columns[key(c.table, c.name)] = c;
  std::map<QString, std::vector<StoredIndex>> indexes;
  for (const StoredIndex& i : storedIndexes(connection)) indexes[i.table.toLower()].push_back(i);
  result.lockTableMissing = !tables.count(QStringLiteral("tlvkk"));

  for (const schema::Table& t : schema::tables()) {
    TableState state;
    state.table = &t;
    const QString name = QLatin1String(t.name);
    const auto stored = tables.find(name.toLower());
    // A missing table gets no column or index checks and makes the database unreadable.
    if (stored == tables.end()) {
      state.missing = true;
      result.readable = false;
      result.tables.push_back(state);
      continue;
    }
    if (stored->second.engine.compare(kEngine, Qt::CaseInsensitive) != 0) {
      state.engine = stored->second.engine;
    }
    // The table collation is compared exactly, unlike the engine name, which ignores case.
    if (stored->second.collation != kTableCollation) state.collation = stored->second.collation;
    QStringList missing;
    for (const schema::Column& c : t.columns) {
      const QString column = QLatin1String(c.name);
      ColumnChange change;
      change.column = &c;
      const auto sc = columns.find(key(name, column));
      if (sc == columns.end()) {
        change.missing = true;
        missing << column;
        // The lists and the counter never read the row key.
        if (!c.rowKey) result.readable = false;
        state.columns.push_back(change);
        continue;
      }
      change.storedType = sc->second.type;
      change.storedCollation = sc->second.collation;
      // The types are compared after normalType, so only a real type change counts, not a display
      // width.
      change.typeDiffers = normalType(sc->second.type) != normalType(QLatin1String(c.type));
      // Columns without text never show a collation difference.
      change.collationDiffers =
          c.text != schema::Text::None && sc->second.collation != collationOf(c.text);
      // Matching columns are not pushed, so state.columns holds only missing or changed ones.
      if (change.typeDiffers || change.collationDiffers) {
        testValues(connection, state, change);
        state.columns.push_back(change);
      }
    }
    const std::vector<StoredIndex>& present = indexes[name.toLower()];
    for (const schema::Index& i : t.indexes) {
      const QString wanted = schema::indexName(i);
      const auto same = std::find_if(present.begin(), present.end(), [&](const StoredIndex& s) {
        // A stored index matches only with the same name in any case, the same columns in the same
        // order, and the same uniqueness, with a primary key counting as unique.
        return s.name.compare(wanted, Qt::CaseInsensitive) == 0 && s.columns == i.columns &&
               s.unique == (i.primary || i.unique);
      });
      if (same != present.end()) continue;
      state.indexes.push_back(&i);
      const bool inTheWay = std::any_of(present.begin(), present.end(), [&](const StoredIndex& s) {
        return s.name.compare(wanted, Qt::CaseInsensitive) == 0;
      });
      // A stored index of the wanted name but a different shape is recorded as holding that name.
      if (inTheWay) state.indexesInTheWay << wanted;
      // A plain index accepts any values, so its rows need no check.
      if (!i.primary && !i.unique) continue;
      // A key on a column still to be added has nothing to refuse (the row key numbers every row).
      if (std::any_of(i.columns.begin(), i.columns.end(),
                      [&](const QString& c) { return missing.contains(c); })) {
        continue;
      }
      // The key's text columns are collected to pass to repeatedValues and rowsHolding.
      QStringList binary;
      for (const QString& column : i.columns) {
        for (const schema::Column& c : t.columns) {
          if (column == QLatin1String(c.name) && c.text != schema::Text::None) binary << column;
        }
      }
      for (const Repeated& r : repeatedValues(connection, name, i.columns, binary)) {
        QStringList pairs;
        for (int k = 0; k < i.columns.size(); ++k) {
          // This writes, for example, "HESAPKOD = 'A1'" for each key column, taken from the
          // repeated values.
          pairs << QStringLiteral("%1 = '%2'").arg(i.columns[k], r.values.value(k));
        }
        state.keyBreaks.push_back(
            {&i,
             QStringLiteral("%1: %2 olan %3 satır var; %4 bunlardan birini kabul eder.")
                 .arg(name, pairs.join(QStringLiteral(", ")))
                 .arg(r.rows)
                 .arg(keyName(i)),
             rowsHolding(connection, name, i.columns, r.values, binary, kRowsShown)});
      }
      // A primary key also refuses rows whose key columns are empty; unique keys are not tested
      // for this.
      if (i.primary) {
        if (const qint64 n = rowsWithoutValue(connection, name, i.columns); n > 0) {
          state.keyBreaks.push_back(
              {&i,
               QStringLiteral("%1: %2 boş olan %3 satır var; %4 boş değer kabul etmez.")
                   .arg(name, i.columns.join(QStringLiteral(" ya da ")))
                   .arg(n)
                   .arg(keyName(i)),
               rowsWithoutValueIn(connection, name, i.columns, kRowsShown)});
        }
      }
    }
    result.tables.push_back(state);
  }
  // With a missing table or column, the result stops here and counter stays unset.
  if (!result.readable) return result;

  for (const auto& [table, column] : kNumbered) {
    const auto h = highest(connection, QLatin1String(table), QLatin1String(column));
    // For example, tlvkd.EvrakNo at 105 and tlvkx.Evrak at 98 give highestNumber 105 and
    // highestWhere "tlvkd.EvrakNo"; a column with no highest value takes no part.
    if (h && *h > result.highestNumber) {
      result.highestNumber = *h;
      result.highestWhere =
          QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column));
    }
  }
  // counter is set only when tlvkq.SIRA is below the highest number: SIRA 100 against a highest of
  // 105 sets it to 100, while 105 or more leaves it unset.
  if (const qint64 counter = lastNumber(connection); counter < result.highestNumber) {
    result.counter = counter;
  }
  return result;
}

QStringList findings(const TableState& state) {
  // Lines come in this order: engine, table collation, columns, value breaks, missing indexes,
  // then key breaks.
  QStringList out;
  const QString name = QLatin1String(state.table->name);
  // A missing table gives this single line; nothing else about it was inspected.
  if (state.missing) return {QStringLiteral("%1 tablosu yok.").arg(name)};
  if (!state.engine.isEmpty()) {
    out << QStringLiteral("%1 tablosu %2, olması gereken %3 (kayıtlar işlem içinde yazılamaz).")
               .arg(name, state.engine, kEngine);
  }
  if (!state.collation.isEmpty()) {
    out << QStringLiteral("%1 tablosunun karşılaştırması %2, olması gereken %3.")
               .arg(name, state.collation, kTableCollation);
  }
  for (const ColumnChange& c : state.columns) {
    const QString column = QLatin1String(c.column->name);
    if (c.missing) {
      // A missing row-key column is not reported, since it does not keep the lists from being
      // read.
      if (!c.column->rowKey) out << QStringLiteral("%1.%2 sütunu yok.").arg(name, column);
      continue;
    }
    if (c.typeDiffers) {
      out << QStringLiteral("%1.%2 sütununun türü %3, olması gereken %4.")
                 .arg(name, column, c.storedType, normalType(QLatin1String(c.column->type)));
    }
    if (c.collationDiffers) {
      out << QStringLiteral("%1.%2 sütununun karşılaştırması %3, olması gereken %4.")
                 .arg(name, column,
                      c.storedCollation.isEmpty() ? QStringLiteral("yok") : c.storedCollation,
                      collationOf(c.column->text));
    }
  }
  for (const ValueBreak& v : state.valueBreaks) out << v.finding;
  for (const schema::Index* i : state.indexes) {
    out << QStringLiteral("%1 tablosunda %2 yok.").arg(name, keyName(*i));
  }
  for (const KeyBreak& k : state.keyBreaks) out << k.finding;
  return out;
}

}  // namespace dbcheck

QStringList checkDatabase(Connection& connection) {
  const dbcheck::Inspection inspection = dbcheck::inspect(connection);
  QStringList out;
  for (const dbcheck::TableState& t : inspection.tables) out << dbcheck::findings(t);
  // The lists and the counter read the schema's columns: with one missing they could not be
  // read, and the missing pieces are already said.
  if (!inspection.readable) return out;

  // Each row of each integrity list becomes one line, with its cells written as column = value.
  for (const integrity::List list :
       {integrity::List::Depot, integrity::List::Groups, integrity::List::Vouchers}) {
    const ReportOutput r = integrity::read(connection, list);
    for (int row = 0; row < r.table.rowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < static_cast<int>(r.table.columns().size()); ++c) {
        // cellText writes dates as yyyy-MM-dd, and date-times as yyyy-MM-dd HH:mm:ss.
        cells << QStringLiteral("%1 = %2").arg(r.table.column(c).name,
                                               cellText(r.table.value(row, c)));
      }
      out << QStringLiteral("Bütünlük listesi %1: %2.")
                 .arg(integrity::listName(list), cells.join(QStringLiteral(", ")));
    }
  }
  // This line appears only when inspect found the counter behind a stored document number.
  if (inspection.counter) {
    out << QStringLiteral(
               "Evrak sayacı tlvkq.SIRA %1, kayıtlı en büyük evrak numarası %2 (%3): ilk yeni "
               "evrak sayacı bunun ötesine geçirir (upgrade-db de geçirir).")
               .arg(*inspection.counter)
               .arg(inspection.highestNumber)
               .arg(inspection.highestWhere);
  }
  return out;
}

}  // namespace tolvek
