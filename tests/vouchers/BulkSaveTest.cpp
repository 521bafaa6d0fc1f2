// Vouchers written in bulk (the demo firm's year) are the rows that saving them one at a time
// writes.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "support/FreshDatabase.h"
#include "vouchers/Voucher.h"

using namespace tolvek;

namespace {

// Every row of the tables a voucher save writes, in the order the server returns them.
QStringList stored(Connection& c) {
  QStringList out;
  for (const char* sql : {"SELECT * FROM tlvkc", "SELECT * FROM tlvkx", "SELECT * FROM tlvkk",
                          "SELECT * FROM tlvkq"}) {
    QSqlQuery q = c.exec(QLatin1String(sql));
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      out << cells.join('|');
    }
  }
  return out;
}

std::vector<Voucher> vouchersOfAYear(int count) {
  std::vector<Voucher> year;
  for (int i = 0; i < count; ++i) {
    Voucher v;
    v.date = QDate(2026, 1, 1).addDays(i * 29 % 360);
    v.valueDate = v.date.addDays(i % 3 * 15);
    v.kind = QString(QChar("KLMN"[i % 4]));
    v.approval = i % 5 ? QString() : QStringLiteral("X");
    v.debit = {"120.001", "Akdeniz Yapı", "EUR", 38.123456 + i, 1000.005 + i};
    v.credit = {"600.01", "Yurt İçi Satışlar", "YTL", 1, 38123.456 + i};
    v.explanations[0] = QStringLiteral("Fatura 'S-%1' ığüşöç").arg(i);
    if (i % 2) v.explanations[4] = QStringLiteral("beşinci satır");
    year.push_back(v);
  }
  return year;
}

}  // namespace

// Vouchers of every kind, in two currencies, with rates and amounts finer than the stored
// decimals, approved and not, with explanations on the first and last lines only, quotes and
// Turkish letters: the same rows, lock rows and counter as saving them one at a time, in the
// same order.
TEST(BulkSave, WritesTheRowsThatSavingOneAtATimeWrites) {
  std::vector<Voucher> year = vouchersOfAYear(12);
  test::FreshDatabase oneByOne;
  test::FreshDatabase bulk;
  for (test::FreshDatabase* db : {&oneByOne, &bulk}) {
    db->connection().exec("INSERT INTO tlvkq (SIRA) VALUES (116)");
  }
  for (Voucher v : year) {
    v.number = takeNextNumber(oneByOne.connection());
    vouchers::save(oneByOne.connection(), v, "KASIYER");
  }
  vouchers::saveNew(bulk.connection(), year, "KASIYER");

  EXPECT_EQ(year.front().number, 117);
  EXPECT_EQ(year.back().number, 128);
  const QStringList expected = stored(oneByOne.connection());
  EXPECT_EQ(expected.size(), 24 + 12 + 12 + 1);
  EXPECT_EQ(stored(bulk.connection()), expected);
}

// More vouchers than one unit of work holds: each under a number of its own, the counter at the
// last, every voucher whole on either side of the unit's edge.
TEST(BulkSave, MoreThanOneUnitOfWork) {
  std::vector<Voucher> year = vouchersOfAYear(1001);
  test::FreshDatabase db;
  Connection& c = db.connection();
  vouchers::saveNew(c, year, "KASIYER");
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(year[i].number, i + 1);
  EXPECT_EQ(lastNumber(c), 1001);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM (SELECT EVRAK FROM tlvkc GROUP BY EVRAK HAVING "
                     "COUNT(*) = 2 AND SUM(BORC) > 0 AND SUM(ALACAK) > 0) whole")
                .toInt(),
            1001);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkx WHERE EVRAK BETWEEN 1 AND 1001").toInt(), 1001);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkk WHERE KILIT LIKE 'evrak:%'").toInt(), 1001);
  EXPECT_EQ(vouchers::load(c, 1000).voucher->explanations[0], "Fatura 'S-999' ığüşöç");
  EXPECT_EQ(vouchers::load(c, 1001).voucher->explanations[0], "Fatura 'S-1000' ığüşöç");
}
