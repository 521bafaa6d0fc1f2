/*
 * Reads and writes the daily rate table: the distinct dates, all rows of one date, one row by date
 * and currency, a check before saving, and a save that looks the pair up and then updates or
 * inserts. The find and the write run in the lambda given to saveDocument, under a key built from
 * the date and currency. centralSelling reads a single central selling rate for conversions.
 */
#include <QSqlQuery>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "rates/Rates.h"

namespace tolvek::rates {

namespace {
// Columns are read by name, so the column order of SELECT * does not matter.
RateRow read(const QSqlQuery& q) {
  RateRow r;
  r.Tarih = col::date(q, "Tarih");
  r.Doviz = col::text(q, "Doviz");
  r.MerkezAl = col::number(q, "MerkezAl");
  r.MerkezSat = col::number(q, "MerkezSat");
  r.SerbestAl = col::number(q, "SerbestAl");
  r.SerbestSat = col::number(q, "SerbestSat");
  r.BankaAl = col::number(q, "BankaAl");
  r.BankaSat = col::number(q, "BankaSat");
  return r;
}
}  // namespace

// GROUP BY gives each date once, however many currencies it has.
std::vector<QDate> dates(Connection& connection) {
  std::vector<QDate> out;
  QSqlQuery q =
      connection.exec(QStringLiteral("SELECT Tarih FROM tlvke GROUP BY Tarih ORDER BY Tarih"), {},
                      QStringLiteral("Kur tarihleri okunurken"));
  while (q.next()) out.push_back(col::date(q, 0));
  return out;
}

std::vector<RateRow> ofDate(Connection& connection, const QDate& date) {
  std::vector<RateRow> out;
  QSqlQuery q = connection.exec(QStringLiteral("SELECT * FROM tlvke WHERE tlvke.Tarih = :fTarih"),
                                {{":fTarih", date}}, QStringLiteral("Kurlar okunurken"));
  while (q.next()) out.push_back(read(q));
  return out;
}

std::optional<RateRow> find(Connection& connection, const QDate& date, const QString& currency) {
  QSqlQuery q =
      connection.exec(QStringLiteral("SELECT * FROM tlvke WHERE Tarih = :FTar AND Doviz = :FDov"),
                      {{":FTar", date}, {":FDov", currency}}, QStringLiteral("Kur okunurken"));
  // Only the first matching row is read.
  if (!q.next()) return std::nullopt;
  return read(q);
}

MaybeRefusal checkSave(const RateRow& r) {
  if (!r.Tarih.isValid()) {
    return Refusal::error(QStringLiteral("Kur tarihi geçerli bir tarih değil."));
  }
  // A code of blanks would be stored as an empty one: the server drops trailing blanks.
  if (r.Doviz.trimmed().isEmpty() || r.Doviz.size() > 3) {
    return Refusal::error(QStringLiteral("Döviz kodu bir ile üç karakter arasında olmalı."));
  }
  // Zero passes; only negatives are refused. The exchange analysis later counts any rate at or
  // below 0.00009 as missing.
  for (double v : {r.MerkezAl, r.MerkezSat, r.SerbestAl, r.SerbestSat, r.BankaAl, r.BankaSat}) {
    if (v < 0) return Refusal::error(QStringLiteral("Kur eksi olamaz."));
  }
  return std::nullopt;
}

void save(Connection& connection, const RateRow& r) {
  const QString doing = QStringLiteral("%1 kuru kaydedilirken").arg(r.Doviz);
  const Params values = {{":FTar", r.Tarih},  {":FDov", r.Doviz},  {":a", r.MerkezAl},
                         {":b", r.MerkezSat}, {":c", r.SerbestAl}, {":d", r.SerbestSat},
                         {":e", r.BankaAl},   {":f", r.BankaSat}};
  // The key holds the ISO date and currency code, so each pair has its own key.
  saveDocument(
      connection,
      {QStringLiteral("kur:%1:%2").arg(r.Tarih.toString(Qt::ISODate), r.Doviz),
       doing,
       [&] {
         if (find(connection, r.Tarih, r.Doviz)) {
           connection.exec(
               QStringLiteral("UPDATE tlvke SET MerkezAl = :a, MerkezSat = :b, SerbestAl = :c, "
                              "SerbestSat = :d, BankaAl = :e, BankaSat = :f "
                              "WHERE Tarih = :FTar AND Doviz = :FDov"),
               values, doing);
         } else {
           connection.exec(
               QStringLiteral("INSERT INTO tlvke (Tarih, Doviz, MerkezAl, MerkezSat, SerbestAl, "
                              "SerbestSat, BankaAl, BankaSat) VALUES (:FTar, :FDov, :a, :b, :c, "
                              ":d, :e, :f)"),
               values, doing);
         }
       },
       {}});
}

std::optional<double> centralSelling(Connection& connection, const QDate& date,
                                     const QString& currency) {
  const QVariant v = connection.scalar(
      QStringLiteral("SELECT MerkezSat FROM tlvke WHERE Tarih = :ktarih AND Doviz = :kdoviz"),
      {{":ktarih", date}, {":kdoviz", currency}}, QStringLiteral("Kur okunurken"));
  // An invalid value means no row was found. A row whose MerkezSat is null answers 0 rather than
  // nothing.
  if (!v.isValid()) return std::nullopt;
  return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace tolvek::rates
