// The production cost update against the algorithm as its description states it, run statement
// by statement (the oracle), on small generated firms: every price must come out bit for bit the
// same.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Connection.h"
#include "data/Errors.h"
#include "production/CostUpdate.h"
#include "stock/StockCost.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

namespace {

// The described run, one query per slip and per consumed row, writing every row back at once.
void oracle(Connection& c, qint64 from) {
  if (from < 1) return;
  QSqlQuery slips =
      c.exec("SELECT EVRAK FROM tlvkc WHERE T = '8' AND EVRAK >= :f GROUP BY EVRAK ORDER BY EVRAK",
             {{":f", from}});
  std::vector<qint64> numbers;
  while (slips.next()) numbers.push_back(slips.value(0).toLongLong());
  for (const qint64 e : numbers) {
    struct R {
      QString group;
      QDateTime when;
      qint64 sira;
      double price, in, out;
    };
    std::vector<R> rows;
    QSqlQuery q = c.exec(
        "SELECT GrupKodu, Tarih, Sira, Fiyat, Giris, Cikis FROM tlvks WHERE EvrakTip = '8' AND "
        "EvrakNo = :e",
        {{":e", e}});
    while (q.next()) {
      rows.push_back({q.value(0).toString(), q.value(1).toDateTime(), q.value(2).toLongLong(),
                      q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble()});
    }
    double value = 0, quantity = 0;
    for (R& r : rows) {
      if (r.out > r.in) {
        QSqlQuery h = c.exec(
            "SELECT EvrakTip, EvrakNo, Fiyat, Giris, Cikis, Indirim FROM tlvks WHERE GrupKodu = :g "
            "AND Tarih <= :t AND EvrakNo != :e ORDER BY Tarih, EvrakTip, EvrakNo, Sira",
            {{":g", r.group}, {":t", r.when}, {":e", e}});
        RunningAverageCost walk(CostRules::production());
        while (h.next()) {
          Movement m;
          m.EvrakTip = h.value(0).toString();
          m.EvrakNo = h.value(1).toLongLong();
          m.Fiyat = h.value(2).toDouble();
          m.Giris = h.value(3).toDouble();
          m.Cikis = h.value(4).toDouble();
          m.Indirim = h.value(5).toDouble();
          walk.add(m);
        }
        if (walk.state().valid()) r.price = static_cast<double>(walk.state().P);
        value += r.price * r.out;
      } else if (r.in > r.out) {
        quantity += r.in;
      }
    }
    if (value >= 0.0009 && quantity >= 0.0009) {
      for (R& r : rows) {
        if (r.in > r.out) r.price = r.in > 0.0009 ? value / quantity : 0;
      }
    }
    for (const R& r : rows) {
      c.exec(
          "UPDATE tlvks SET Fiyat = :p WHERE GrupKodu = :g AND EvrakNo = :e AND "
          "EvrakTip = '8' AND Sira = :s",
          {{":p", r.price}, {":g", r.group}, {":e", e}, {":s", r.sira}});
    }
  }
}

void movement(Connection& c, const QString& group, const QDateTime& when, const QString& type,
              qint64 number, qint64 sira, double price, double in, double out,
              double discount = 0) {
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) VALUES (:g, :t, :tip, :n, :s, '', '', :f, :i, :o, :d, 0, 0)",
      {{":g", group},
       {":t", when},
       {":tip", type},
       {":n", number},
       {":s", sira},
       {":f", price},
       {":i", in},
       {":o", out},
       {":d", discount}});
}

void header(Connection& c, const QString& type, qint64 number, const QDate& day) {
  c.exec(
      "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, BORC, ALACAK) VALUES ('zzzzz', :t, :tip, "
      ":n, 0, 0)",
      {{":t", day}, {":tip", type}, {":n", number}});
}

// A small firm of four production levels: timber bought (some back-dated, some with discount),
// cut into lamellas, planed into raw parquet, varnished; sales, returns, orders and openings in
// between; slips on the same day, a slip that consumes and produces one group, a sale beyond the
// stock.
void generate(Connection& c, quint32 seed) {
  QRandomGenerator random(seed);
  const QStringList chain = {"KERESTE", "LAMEL", "HAMPARKE", "CILALI"};
  for (const QString& g : chain)
    movement(c, g, QDateTime(QDate(2026, 1, 1), {}), "1", 0, 0, 3, 10, 0);
  qint64 number = 1;
  for (int day = 0; day < 40; ++day) {
    const QDate date = QDate(2026, 1, 2).addDays(day);
    const int events = 1 + static_cast<int>(random.bounded(4));
    for (int k = 0; k < events; ++k) {
      const qint64 n = number++;
      const int what = static_cast<int>(random.bounded(10));
      const QDateTime when(date, {});
      if (what < 3) {
        header(c, "1", n, date);
        // Now and then a purchase dated back, as entered late.
        const QDateTime at = random.bounded(4) == 0 ? when.addDays(-random.bounded(10)) : when;
        movement(c, "KERESTE", at, "1", n, 1, 5 + random.bounded(50) / 10.0, 1 + random.bounded(30),
                 0, random.bounded(3) * 5);
      } else if (what < 7) {
        // Now and then a slip entered late, dated before slips of smaller numbers.
        const QDateTime when = random.bounded(5) == 0
                                   ? QDateTime(date, {}).addDays(-random.bounded(8))
                                   : QDateTime(date, {});
        header(c, "8", n, when.date());
        const int level = static_cast<int>(random.bounded(3));
        qint64 sira = 1;
        movement(c, chain[level], when, "8", n, sira++, 1, 0, 1 + random.bounded(8));
        if (random.bounded(5) == 0) {  // a second consumed group
          movement(c, chain[(level + 2) % 4], when, "8", n, sira++, 1, 0, 1 + random.bounded(3));
        }
        const QDateTime made = random.bounded(3) == 0 ? when.addDays(1) : when;
        movement(c, chain[level + 1], made, "8", n, sira++, 1, 2 + random.bounded(10), 0);
        if (random.bounded(8) == 0) {  // the same group consumed and produced
          movement(c, chain[level], made, "8", n, sira++, 1, 1, 0);
        }
      } else if (what < 9) {
        header(c, "5", n, date);
        movement(c, chain[random.bounded(4)], when, "5", n, 1, 20, 0, 1 + random.bounded(12));
      } else {
        const QString type = random.bounded(2) ? "2" : "Z";
        header(c, type, n, date);
        movement(c, chain[random.bounded(4)], when, type, n, 1, 15, type == "2" ? 2 : 0,
                 type == "Z" ? 3 : 0);
      }
    }
  }
}

QStringList prices(Connection& c) {
  QSqlQuery q = c.exec(
      "SELECT GrupKodu, EvrakNo, Sira, Fiyat FROM tlvks ORDER BY GrupKodu, EvrakNo, Sira, Tarih");
  QStringList out;
  while (q.next()) {
    out << QStringLiteral("%1|%2|%3|%4")
               .arg(q.value(0).toString())
               .arg(q.value(1).toLongLong())
               .arg(q.value(2).toLongLong())
               .arg(q.value(3).toDouble(), 0, 'g', 17);
  }
  return out;
}

}  // namespace

TEST(CostUpdate, EveryPriceEqualsTheDescribedRunBitForBit) {
  for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
    for (qint64 from : {1, 25}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", from " << from);
      test::FreshDatabase ours, described;
      generate(ours.connection(), seed);
      generate(described.connection(), seed);
      ASSERT_EQ(prices(ours.connection()), prices(described.connection()));
      const auto repriced = production::updateCosts(ours.connection(), from);
      oracle(described.connection(), from);
      EXPECT_FALSE(repriced.empty());
      EXPECT_EQ(prices(ours.connection()), prices(described.connection()));
      // Changed rows counted per slip, slips in ascending number, none below the first.
      int changed = 0;
      for (std::size_t i = 0; i < repriced.size(); ++i) {
        EXPECT_GE(repriced[i].number, from);
        if (i > 0) {
          EXPECT_LT(repriced[i - 1].number, repriced[i].number);
        }
        changed += repriced[i].changedRows;
      }
      EXPECT_GT(changed, 0);
      // A second run goes on from what the first wrote (one pass in number order is not a fixed
      // point: a later slip may produce what an earlier one consumed); it too agrees.
      production::updateCosts(ours.connection(), from);
      oracle(described.connection(), from);
      EXPECT_EQ(prices(ours.connection()), prices(described.connection()));
    }
  }
}

TEST(CostUpdate, NumberZeroDoesNothingAndAFailureChangesNothing) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  generate(c, 9);
  const QStringList before = prices(c);
  EXPECT_TRUE(production::updateCosts(c, 0).empty());
  EXPECT_EQ(prices(c), before);
  // The server refuses the write of the last slip's rows: the run is undone whole.
  c.exec(
      "CREATE TRIGGER kirik BEFORE UPDATE ON tlvks FOR EACH ROW IF NEW.GrupKodu = 'CILALI' AND "
      "NEW.Fiyat <> OLD.Fiyat THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kırık'; END IF");
  EXPECT_THROW(production::updateCosts(c, 1), DbError);
  EXPECT_EQ(prices(c), before);
}

TEST(CostUpdate, FromTheCommandLine) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec(
      "INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT, stokdvz) VALUES ('F', '2026-01-01', 0, 'YTL')");
  const QDateTime day(QDate(2026, 2, 1), {});
  header(c, "1", 1, day.date());
  movement(c, "KERESTE", day, "1", 1, 1, 10, 100, 0, 10);  // 9.00 a unit
  header(c, "8", 2, day.date());
  movement(c, "KERESTE", day, "8", 2, 1, 1, 0, 30);  // 30 consumed: 270
  movement(c, "LAMEL", day, "8", 2, 2, 1, 70, 0);    // 70 produced: 270 / 70
  const auto r = test::runCliOn({"--database", db.name(), "cost-update", "--from", "1"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "2 2\n");
  EXPECT_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 1").toDouble(), 9);
  EXPECT_DOUBLE_EQ(c.scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = 2 AND Sira = 2").toDouble(),
                   270.0 / 70);
  const auto none = test::runCliOn({"--database", db.name(), "cost-update", "--from", "0"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(test::runCliOn({"--database", db.name(), "cost-update"}).status, 2);
}
