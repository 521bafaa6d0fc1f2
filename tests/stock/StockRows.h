// Stock cards and movements written straight to the tables, for the stock tests.
#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <ostream>

#include "data/Connection.h"
#include "stock/Stock.h"

// Readable failures: QString and its lists printed as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tolvek::test {

inline void addGroup(Connection& c, const QString& code, const QString& name,
                     const QString& accounting = {}) {
  // The accounting code defaults to empty.
  c.exec("INSERT INTO tlvku (GrupKodu, Tanim, HesTip) VALUES (:g, :t, :h)",
         {{":g", code}, {":t", name}, {":h", accounting}});
}

inline void addProduct(Connection& c, const QString& group, const QString& code, double unit) {
  // The product code is stored as its Tanim too; `unit` goes to BirimMik.
  c.exec("INSERT INTO tlvkp (GrupKodu, UrunKodu, Tanim, BirimMik) VALUES (:g, :u, :u, :b)",
         {{":g", group}, {":u", code}, {":b", unit}});
}

// A movement row of the cost walks: type, number, in, out, price, discount.
inline Movement move(const char* type, qint64 number, double in, double out, double price = 0,
                     double discount = 0, const QDate& date = QDate(2026, 2, 1)) {
  // Sira and Kalitein keep Movement's defaults, and addMovement stores them as they are.
  Movement m;
  m.Tarih = date;
  m.EvrakTip = QString::fromLatin1(type);
  m.EvrakNo = number;
  m.Giris = in;
  m.Cikis = out;
  m.Fiyat = price;
  m.Indirim = discount;
  return m;
}

inline void addMovement(Connection& c, const QString& group, const Movement& m) {
  // Currency is fixed at 'YTL' and Kdv at 0; every other column comes from `m`.
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Dvz, Fiyat, Giris, Cikis, "
      "Indirim, Kdv, Kalitein) VALUES (:g, :t, :tip, :no, :sira, 'YTL', :f, :gi, :ci, :i, 0, :k)",
      {{":g", group},
       {":t", m.Tarih},
       {":tip", m.EvrakTip},
       {":no", m.EvrakNo},
       {":sira", m.Sira},
       {":f", m.Fiyat},
       {":gi", m.Giris},
       {":ci", m.Cikis},
       {":i", m.Indirim},
       {":k", m.Kalitein}});
}

inline void addDepot(Connection& c, const QString& group, const QString& product, qint64 number,
                     double in, double out, const QString& approved = QStringLiteral("E")) {
  // Every depot row is dated 2026-02-01 with Sira 0, whatever the movement dates; `approved`
  // defaults to "E".
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Giris, Cikis, Onay) "
      "VALUES (:g, :u, '2026-02-01', :no, 0, :gi, :ci, :o)",
      {{":g", group},
       {":u", product},
       {":no", number},
       {":gi", in},
       {":ci", out},
       {":o", approved}});
}

// Rows of a query as "a|b|c", in the query's order.
inline QStringList rowsOf(Connection& c, const QString& sql) {
  QStringList out;
  QSqlQuery q = c.exec(sql);
  // The column count is taken once from the result, so every row yields that many cells, and an
  // empty result gives an empty list.
  const int n = q.record().count();
  while (q.next()) {
    QStringList cells;
    // Each value goes through QVariant::toString, so a whole price prints as 8, not 8.00, as the
    // stock test's 2026-01-01|8|25 shows.
    for (int i = 0; i < n; ++i) cells << q.value(i).toString();
    out << cells.join(u'|');
  }
  return out;
}

}  // namespace tolvek::test
