// The production cost update against the run as it should end, slip by slip and statement by
// statement (the oracle), on small generated firms: every price must come out bit for bit the
// same, and a second run must change nothing.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <set>

#include "data/Connection.h"
#include "data/Errors.h"
#include "production/CostUpdate.h"
#include "stock/StockCost.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

namespace {

// Prices slip e from the history as it stands, one query per consumed row; answers how many of
// its rows it changed.
int repriceOne(Connection& c, qint64 e) {
  struct R {
    QString group;
    QDateTime when;
    qint64 sira;
    double stored, price, in, out;
  };
  std::vector<R> rows;
  QSqlQuery q = c.exec(
      "SELECT GrupKodu, Tarih, Sira, Fiyat, Giris, Cikis FROM tlvks WHERE EvrakTip = '8' AND "
      "EvrakNo = :e ORDER BY Sira",
      {{":e", e}});
  while (q.next()) {
    rows.push_back({q.value(0).toString(), q.value(1).toDateTime(), q.value(2).toLongLong(),
                    q.value(3).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                    q.value(5).toDouble()});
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
  int changed = 0;
  for (const R& r : rows) {
    if (r.price == r.stored) continue;
    ++changed;
    c.exec(
        "UPDATE tlvks SET Fiyat = :p WHERE GrupKodu = :g AND EvrakNo = :e AND EvrakTip = '8' AND "
        "Sira = :s",
        {{":p", r.price}, {":g", r.group}, {":e", e}, {":s", r.sira}});
  }
  return changed;
}

// The run as it should end: every slip dated from the earliest day among those numbered `from`
// and above (a slip dated by its earliest row), priced in history order (date, then number), and
// the whole pass again until one changes nothing. Answers whether it got there.
bool oracle(Connection& c, qint64 from) {
  if (from < 1) return true;
  QSqlQuery slips = c.exec(
      "WITH d AS (SELECT C.EVRAK, COALESCE(MIN(S.Tarih), MIN(C.TARIH)) AS at FROM tlvkc C LEFT "
      "JOIN tlvks S ON S.EvrakNo = C.EVRAK AND S.EvrakTip = '8' WHERE C.T = '8' GROUP BY C.EVRAK) "
      "SELECT EVRAK FROM d WHERE DATE(at) >= (SELECT MIN(DATE(at)) FROM d WHERE EVRAK >= :f) "
      "ORDER BY at, EVRAK",
      {{":f", from}});
  std::vector<qint64> numbers;
  while (slips.next()) numbers.push_back(slips.value(0).toLongLong());
  for (int pass = 0; pass < 50; ++pass) {
    int changed = 0;
    for (const qint64 e : numbers) changed += repriceOne(c, e);
    if (changed == 0) return true;
  }
  return false;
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
// between; slips on the same day, slips entered late under dates before smaller numbers, a slip
// that consumes and produces one group, a sale beyond the stock. No two slips of one day feed
// each other in a circle: such production has no price a run reaches to the last bit.
void generate(Connection& c, quint32 seed) {
  QRandomGenerator random(seed);
  const QStringList chain = {"KERESTE", "LAMEL", "HAMPARKE", "CILALI"};
  for (const QString& g : chain)
    movement(c, g, QDateTime(QDate(2026, 1, 1), {}), "1", 0, 0, 3, 10, 0);
  qint64 number = 1;
  std::set<std::pair<QDate, int>> feedsItself;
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
        if (random.bounded(5) == 0 && level > 0) {  // a second consumed group, from lower down
          movement(c, chain[level - 1], when, "8", n, sira++, 1, 0, 1 + random.bounded(3));
        }
        const QDateTime made = random.bounded(3) == 0 ? when.addDays(1) : when;
        movement(c, chain[level + 1], made, "8", n, sira++, 1, 2 + random.bounded(10), 0);
        // The same group consumed and produced, once a level and day.
        if (random.bounded(8) == 0 && feedsItself.insert({when.date(), level}).second) {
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

TEST(CostUpdate, OneRunEndsAtTheSettledPricesBitForBitAndASecondChangesNothing) {
  for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
    for (qint64 from : {1, 25}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", from " << from);
      test::FreshDatabase ours, settled;
      generate(ours.connection(), seed);
      generate(settled.connection(), seed);
      ASSERT_EQ(prices(ours.connection()), prices(settled.connection()));
      const auto repriced = production::updateCosts(ours.connection(), from);
      ASSERT_TRUE(oracle(settled.connection(), from));
      EXPECT_FALSE(repriced.empty());
      EXPECT_EQ(prices(ours.connection()), prices(settled.connection()));
      int changed = 0;
      for (const auto& s : repriced) changed += s.changedRows;
      EXPECT_GT(changed, 0);
      const QStringList after = prices(ours.connection());
      for (const auto& s : production::updateCosts(ours.connection(), from)) {
        EXPECT_EQ(s.changedRows, 0) << "slip " << s.number;
      }
      EXPECT_EQ(prices(ours.connection()), after);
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

// Slip 5 was entered after slip 3 under an earlier date, and makes the lamellas slip 3 consumes.
// Taken by number, slip 3 kept the old lamella price until a second run. From 4 the run also
// takes slip 3 (dated after slip 5) but not slip 2 (dated before it), and its order follows the
// goods' dates, not slip 3's earlier document date.
TEST(CostUpdate, FromANumberTakesTheSmallerNumbersDatedAfterItAndSettlesInOneRun) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec(
      "INSERT INTO tlvka (FIRMAADI, Tarih, KAPAT, stokdvz) VALUES ('F', '2026-01-01', 0, 'YTL')");
  const QDateTime jan1(QDate(2026, 1, 1), {}), jan15(QDate(2026, 1, 15), {}),
      feb1(QDate(2026, 2, 1), {}), feb10(QDate(2026, 2, 10), {});
  header(c, "1", 1, jan1.date());
  movement(c, "KERESTE", jan1, "1", 1, 1, 10, 100, 0);
  header(c, "8", 2, jan15.date());
  movement(c, "KERESTE", jan15, "8", 2, 1, 1, 0, 10);
  movement(c, "TAKOZ", jan15, "8", 2, 2, 1, 5, 0);
  header(c, "8", 3, QDate(2026, 1, 5));
  movement(c, "LAMEL", feb10, "8", 3, 1, 1, 0, 20);  // 20 × 5 = 100
  movement(c, "PARKE", feb10, "8", 3, 2, 1, 10, 0);  // 100 / 10
  header(c, "8", 5, feb1.date());
  movement(c, "KERESTE", feb1, "8", 5, 1, 1, 0, 30);  // 30 × 10 = 300
  movement(c, "LAMEL", feb1, "8", 5, 2, 1, 60, 0);    // 300 / 60
  const QStringList run = {"--database", db.name(), "cost-update", "--from", "4"};
  const auto first = test::runCliOn(run);
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, "5 2\n3 2\n");
  auto price = [&](qint64 slip, qint64 sira) {
    return c
        .scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = :e AND Sira = :s",
                {{":e", slip}, {":s", sira}})
        .toDouble();
  };
  EXPECT_EQ(price(5, 2), 5);
  EXPECT_EQ(price(3, 1), 5);
  EXPECT_EQ(price(3, 2), 10);
  EXPECT_EQ(price(2, 1), 1);
  const auto second = test::runCliOn(run);
  ASSERT_EQ(second.status, 0) << second.err.toStdString();
  EXPECT_EQ(second.out, "5 0\n3 0\n");
}
