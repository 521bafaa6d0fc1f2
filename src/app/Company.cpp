/*
 * Reads and writes the firm's single tlvka row. editable lists the card's columns with their
 * values, and that one list drives the INSERT, the UPDATE's SET clause, the bound placeholders
 * and, through cardRows, the fingerprinted columns. save runs its write inside saveDocument
 * together with the fingerprint the card loaded. KAPAT, FATKOD and FATDON are outside that list,
 * so setPeriodLock writes KAPAT on its own and a changed lock never makes a card save conflict.
 * Reads take the first row, and every write inserts a row when the table is empty.
 */
#include "app/Company.h"

#include <QSqlQuery>

#include "data/Connection.h"
#include "data/DocumentSave.h"

namespace tolvek::company {

namespace {

// The card's columns, in the order of the table, with their values.
Params editable(const Company& c) {
  return {{QStringLiteral("FIRMAADI"), c.FIRMAADI},
          {QStringLiteral("ADRES1"), c.ADRES1},
          {QStringLiteral("ADRES2"), c.ADRES2},
          {QStringLiteral("SEHIR"), c.SEHIR},
          {QStringLiteral("POSTA"), c.POSTA},
          {QStringLiteral("ULKE"), c.ULKE},
          {QStringLiteral("VERGIDA"), c.VERGIDA},
          {QStringLiteral("VERGINO"), c.VERGINO},
          {QStringLiteral("SIGORTAD"), c.SIGORTAD},
          {QStringLiteral("SIGORTAN"), c.SIGORTAN},
          {QStringLiteral("MUHASEBE"), c.MUHASEBE},
          {QStringLiteral("KURLAR"), c.KURLAR},
          {QStringLiteral("ADRES"), c.ADRES},
          {QStringLiteral("TELEFON1"), c.TELEFON1},
          {QStringLiteral("TELEFON2"), c.TELEFON2},
          {QStringLiteral("FAX"), c.FAX},
          {QStringLiteral("EMAIL"), c.EMAIL},
          {QStringLiteral("Tarih"),
           c.Tarih.isValid() ? QVariant(c.Tarih) : QVariant(QMetaType(QMetaType::QDate))},
          {QStringLiteral("KSTUT"), c.KSTUT},
          {QStringLiteral("KSMK"), c.KSMK},
          {QStringLiteral("stokdvz"), c.stokdvz}};
}

// Column names double as placeholder names: ":FIRMAADI" and so on.
Params bound(const Params& values) {
  Params p;
  // For example, {"FIRMAADI", value} becomes {":FIRMAADI", value}.
  for (const auto& [name, value] : values) p.emplace_back(QLatin1Char(':') + name, value);
  return p;
}

void insertColumns(Connection& connection, const Params& values, const QString& doing) {
  QStringList names, holders;
  for (const auto& v : values) {
    names << v.first;
    holders << QLatin1Char(':') + v.first;
  }
  // The column list and the placeholders come from the same names in the same order, for example
  // INSERT INTO tlvka (FIRMAADI,ADRES1,...) VALUES (:FIRMAADI,:ADRES1,...).
  connection.exec(QStringLiteral("INSERT INTO tlvka (%1) VALUES (%2)")
                      .arg(names.join(QLatin1Char(',')), holders.join(QLatin1Char(','))),
                  bound(values), doing);
}

// The card's own columns: the period lock shares the row and is set from the main window.
RowSet cardRows() {
  RowSet rows{QStringLiteral("tlvka"), {}};
  // Only the names are used; the default Company's values are thrown away.
  for (const auto& [name, value] : editable(Company{})) rows.columns << name;
  return rows;
}

bool hasRow(Connection& connection) {
  // Any row yields 1. With no row the scalar is not a valid value, which is read as an empty
  // table.
  return connection.scalar(QStringLiteral("SELECT 1 FROM tlvka LIMIT 1")).isValid();
}

}  // namespace

std::optional<Company> load(Connection& connection) {
  QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM tlvka LIMIT 1"), {},
                                QStringLiteral("Firma bilgileri okunurken"));
  // An empty table gives nothing rather than a default company.
  if (!q.next()) return std::nullopt;
  Company c;
  c.FIRMAADI = col::text(q, "FIRMAADI");
  c.ADRES1 = col::text(q, "ADRES1");
  c.ADRES2 = col::text(q, "ADRES2");
  c.SEHIR = col::text(q, "SEHIR");
  c.POSTA = col::text(q, "POSTA");
  c.ULKE = col::text(q, "ULKE");
  c.VERGIDA = col::text(q, "VERGIDA");
  c.VERGINO = col::text(q, "VERGINO");
  c.SIGORTAD = col::text(q, "SIGORTAD");
  c.SIGORTAN = col::text(q, "SIGORTAN");
  c.MUHASEBE = col::text(q, "MUHASEBE");
  c.KURLAR = col::text(q, "KURLAR");
  c.ADRES = col::text(q, "ADRES");
  c.TELEFON1 = col::text(q, "TELEFON1");
  c.TELEFON2 = col::text(q, "TELEFON2");
  c.FAX = col::text(q, "FAX");
  c.EMAIL = col::text(q, "EMAIL");
  c.Tarih = col::date(q, "Tarih");
  c.KSTUT = static_cast<int>(col::whole(q, "KSTUT"));
  c.KSMK = static_cast<int>(col::whole(q, "KSMK"));
  // FATKOD, FATDON and KAPAT are read here even though the card's save never writes them.
  c.FATKOD = col::text(q, "FATKOD");
  c.FATDON = col::text(q, "FATDON");
  c.KAPAT = static_cast<int>(col::whole(q, "KAPAT"));
  c.stokdvz = col::text(q, "stokdvz");
  return c;
}

Fingerprint fingerprint(Connection& connection) {
  return Fingerprint::read(connection, {cardRows()}, QStringLiteral("Firma bilgileri okunurken"));
}

Fingerprint save(Connection& connection, const Company& company,
                 std::optional<Fingerprint> loaded) {
  const QString doing = QStringLiteral("Firma bilgileri kaydedilirken");
  const Params values = editable(company);
  DocumentSave save{
      QStringLiteral("firma"), doing, [&] {
        if (hasRow(connection)) {
          QStringList sets;
          // This builds, for example, "FIRMAADI = :FIRMAADI, ADRES1 = :ADRES1, ...", bound from
          // the same values.
          for (const auto& v : values) sets << v.first + QStringLiteral(" = :") + v.first;
          connection.exec(
              QStringLiteral("UPDATE tlvka SET %1 LIMIT 1").arg(sets.join(QStringLiteral(", "))),
              bound(values), doing);
        } else {
          insertColumns(connection, values, doing);
        }
      }};
  // The comparison covers only the columns of cardRows, so a change made to KAPAT elsewhere is not
  // a conflict.
  save.rows = {cardRows()};
  save.loaded = loaded;
  save.subject = QStringLiteral("Firma bilgileri");
  // The fingerprint of what was written comes back, for the card to keep for its next save.
  return saveDocument(connection, save);
}

void insert(Connection& connection, const Company& company) {
  Params values = editable(company);
  // KAPAT joins the card's columns; FATKOD and FATDON are not written.
  values.emplace_back(QStringLiteral("KAPAT"), company.KAPAT);
  insertColumns(connection, values, QStringLiteral("Firma bilgileri yazılırken"));
}

void setPeriodLock(Connection& connection, int kapat) {
  const QString doing = QStringLiteral("Dönem kilidi yazılırken");
  saveDocument(connection,
               {QStringLiteral("firma"),
                doing,
                [&] {
                  // Only KAPAT is touched; the card's columns in the row stay as they are.
                  if (hasRow(connection)) {
                    connection.exec(QStringLiteral("UPDATE tlvka SET KAPAT = :k LIMIT 1"),
                                    {{QStringLiteral(":k"), kapat}}, doing);
                  } else {
                    connection.exec(QStringLiteral("INSERT INTO tlvka (KAPAT) VALUES (:k)"),
                                    {{QStringLiteral(":k"), kapat}}, doing);
                  }
                },
                {}});
}

}  // namespace tolvek::company
