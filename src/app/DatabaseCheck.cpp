#include "app/DatabaseCheck.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <map>

#include "data/DatabaseCheckStore.h"
#include "data/DocumentCounter.h"
#include "data/Schema.h"
#include "stock/Integrity.h"

namespace tolvek {

namespace {

using namespace databasecheck;

const QString kEngine = QStringLiteral("InnoDB");
const QString kTableCollation = QStringLiteral("latin5_turkish_ci");

QString collationOf(schema::Text text) {
  return text == schema::Text::Code ? QStringLiteral("latin5_bin") : kTableCollation;
}

// The server writes integer types with a display width on some versions and without on others;
// the width changes nothing stored.
QString normalType(const QString& type) {
  static const QRegularExpression width(
      QStringLiteral("^(tinyint|smallint|mediumint|int|bigint)\\(\\d+\\)"));
  QString t = type.toLower();
  t.replace(width, QStringLiteral("\\1"));
  return t;
}

QString key(const QString& table, const QString& column) {
  return table.toLower() + QLatin1Char('.') + column.toLower();
}

QString cellText(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  if (v.typeId() == QMetaType::QDateTime) {
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  return v.toString();
}

// The columns that carry document numbers from tlvkq.SIRA.
const std::vector<std::pair<const char*, const char*>> kNumbered = {{"tlvkc", "EVRAK"},
                                                                    {"tlvkd", "EvrakNo"},
                                                                    {"tlvks", "EvrakNo"},
                                                                    {"tlvkg", "EvrakNo"},
                                                                    {"tlvkx", "Evrak"}};

}  // namespace

QStringList checkDatabase(Connection& connection) {
  QStringList out;
  std::map<QString, StoredTable> tables;
  for (const StoredTable& t : storedTables(connection)) tables[t.name.toLower()] = t;
  std::map<QString, StoredColumn> columns;
  for (const StoredColumn& c : storedColumns(connection)) columns[key(c.table, c.name)] = c;

  bool whole = true;
  for (const schema::Table& t : schema::tables()) {
    const QString name = QLatin1String(t.name);
    const auto stored = tables.find(name.toLower());
    if (stored == tables.end()) {
      out << QStringLiteral("%1 tablosu yok.").arg(name);
      whole = false;
      continue;
    }
    if (stored->second.engine.compare(kEngine, Qt::CaseInsensitive) != 0) {
      out << QStringLiteral("%1 tablosu %2, olması gereken %3 (kayıtlar işlem içinde yazılamaz).")
                 .arg(name, stored->second.engine, kEngine);
    }
    if (stored->second.collation != kTableCollation) {
      out << QStringLiteral("%1 tablosunun karşılaştırması %2, olması gereken %3.")
                 .arg(name, stored->second.collation, kTableCollation);
    }
    QStringList missing;
    for (const schema::Column& c : t.columns) {
      const QString column = QLatin1String(c.name);
      const auto sc = columns.find(key(name, column));
      if (sc == columns.end()) {
        out << QStringLiteral("%1.%2 sütunu yok.").arg(name, column);
        missing << column;
        whole = false;
        continue;
      }
      const QString ours = normalType(QLatin1String(c.type));
      if (normalType(sc->second.type) != ours) {
        out << QStringLiteral("%1.%2 sütununun türü %3, olması gereken %4.")
                   .arg(name, column, sc->second.type, ours);
      }
      if (c.text != schema::Text::None && sc->second.collation != collationOf(c.text)) {
        out << QStringLiteral("%1.%2 sütununun karşılaştırması %3, olması gereken %4.")
                   .arg(name, column,
                        sc->second.collation.isEmpty() ? QStringLiteral("yok")
                                                       : sc->second.collation,
                        collationOf(c.text));
      }
    }
    for (const schema::Index& i : t.indexes) {
      if (!i.primary && !i.unique) continue;
      bool present = true;
      QStringList binary;
      for (const QString& column : i.columns) {
        if (missing.contains(column)) present = false;
        for (const schema::Column& c : t.columns) {
          if (column == QLatin1String(c.name) && c.text != schema::Text::None) binary << column;
        }
      }
      if (!present) continue;
      const QString keyName = QStringLiteral("%1 (%2)").arg(
          i.primary ? QStringLiteral("birincil anahtar") : QStringLiteral("tekil anahtar"),
          i.columns.join(QStringLiteral(", ")));
      for (const Repeated& r : repeatedValues(connection, name, i.columns, binary)) {
        QStringList pairs;
        for (int k = 0; k < i.columns.size(); ++k) {
          pairs << QStringLiteral("%1 = '%2'").arg(i.columns[k], r.values.value(k));
        }
        out << QStringLiteral("%1: %2 olan %3 satır var; %4 bunlardan birini kabul eder.")
                   .arg(name, pairs.join(QStringLiteral(", ")))
                   .arg(r.rows)
                   .arg(keyName);
      }
      if (i.primary) {
        if (const qint64 n = rowsWithoutValue(connection, name, i.columns); n > 0) {
          out << QStringLiteral("%1: %2 boş olan %3 satır var; %4 boş değer kabul etmez.")
                     .arg(name, i.columns.join(QStringLiteral(" ya da ")))
                     .arg(n)
                     .arg(keyName);
        }
      }
    }
  }
  // The lists and the counter read the schema's columns: with one missing they could not be
  // read, and the missing pieces are already said.
  if (!whole) return out;

  for (const integrity::List list :
       {integrity::List::Depot, integrity::List::Groups, integrity::List::Vouchers}) {
    const ReportOutput r = integrity::read(connection, list);
    for (int row = 0; row < r.table.rowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < static_cast<int>(r.table.columns().size()); ++c) {
        cells << QStringLiteral("%1 = %2").arg(r.table.column(c).name,
                                               cellText(r.table.value(row, c)));
      }
      out << QStringLiteral("Bütünlük listesi %1: %2.")
                 .arg(integrity::listName(list), cells.join(QStringLiteral(", ")));
    }
  }

  qint64 stored = 0;
  QString where;
  for (const auto& [table, column] : kNumbered) {
    const auto h = highest(connection, QLatin1String(table), QLatin1String(column));
    if (h && *h > stored) {
      stored = *h;
      where = QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(column));
    }
  }
  const qint64 counter = lastNumber(connection);
  if (counter < stored) {
    out << QStringLiteral(
               "Evrak sayacı tlvkq.SIRA %1, kayıtlı en büyük evrak numarası %2 (%3): "
               "yeni evraklar var olan numaraları alır.")
               .arg(counter)
               .arg(stored)
               .arg(where);
  }
  return out;
}

}  // namespace tolvek
