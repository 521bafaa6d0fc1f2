// The shared document counter: one indivisible step per number, whatever the workstations do.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "support/FreshDatabase.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;

namespace {
// The numbers each of `workstations` took, `each` one after the other, all at the same time.
std::vector<std::vector<qint64>> takenAtOnce(const ConnectionSettings& settings, int workstations,
                                             int each) {
  std::vector<std::vector<qint64>> taken(workstations);
  std::vector<std::thread> threads;
  for (int w = 0; w < workstations; ++w) {
    threads.emplace_back([&, w] {
      Connection c(settings);
      for (int i = 0; i < each; ++i) taken[w].push_back(takeNextNumber(c));
    });
  }
  for (auto& t : threads) t.join();
  return taken;
}
}  // namespace

TEST(Counter, EmptyCounterStartsAtOneAndStoresItAtOnce) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  EXPECT_EQ(lastNumber(c), 0);
  EXPECT_EQ(takeNextNumber(c), 1);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkq").toInt(), 1);
  EXPECT_EQ(takeNextNumber(c), 2);
  EXPECT_EQ(lastNumber(c), 2);
}

TEST(Counter, ContinuesFromTheStoredNumber) {
  test::FreshDatabase db;
  db.connection().exec("INSERT INTO tlvkq (SIRA) VALUES (116)");
  EXPECT_EQ(takeNextNumber(db.connection()), 117);
}

// Documents written together take their numbers as one block, the counter left at the last.
TEST(Counter, ABlockOfNumbersIsTakenInOneStep) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  EXPECT_EQ(takeNumbers(c, 5), 1);
  EXPECT_EQ(lastNumber(c), 5);
  EXPECT_EQ(takeNextNumber(c), 6);
  EXPECT_EQ(takeNumbers(c, 3), 7);
  EXPECT_EQ(lastNumber(c), 9);
}

// Several workstations take numbers at the same moment, starting from an empty table so that the
// creation of the counter row is raced too.
TEST(Counter, ConcurrentWorkstationsGetDistinctNumbersAndNoneIsLost) {
  test::FreshDatabase db;
  constexpr int kWorkstations = 4;
  constexpr int kEach = 150;
  const auto taken = takenAtOnce(db.settings(), kWorkstations, kEach);

  std::vector<qint64> all;
  for (const auto& t : taken) {
    EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    all.insert(all.end(), t.begin(), t.end());
  }
  std::sort(all.begin(), all.end());
  std::vector<qint64> expected(kWorkstations * kEach);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(lastNumber(db.connection()), kWorkstations * kEach);
  EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM tlvkq").toInt(), 1);
}

// A counter behind the numbers stored (a firm's older database, a restore, a hand edit) must not
// hand out a number that holds a document: the save would stand beside it or replace it. The
// counter moves past the highest stored number once, on tables with and without transactions.
TEST(Counter, ANumberThatHoldsRowsIsNeverHandedOut) {
  for (const bool myIsam : {false, true}) {
    SCOPED_TRACE(myIsam ? "MyISAM" : "InnoDB");
    const QString name = QStringLiteral("tlvkdgeride%1").arg(myIsam);
    std::optional<test::FreshDatabase> fresh;
    if (myIsam) {
      test::createWithoutKeys(name);
    } else {
      fresh.emplace();
    }
    Connection c(fresh ? fresh->settings() : test::TestServer::instance().settings(name));
    // Number 5 is a voucher's; 7 left only its explanation, 9 only a depot row.
    c.exec("INSERT INTO tlvkc (FIRMAKOD, T, EVRAK, BORC) VALUES ('100.01', 'M', 5, 1)");
    c.exec("INSERT INTO tlvkx (Evrak, Izahat) VALUES (7, 'yarım')");
    c.exec("INSERT INTO tlvkd (GrupKodu, UrunKodu, EvrakNo) VALUES ('G', 'U', 9)");
    c.exec("DELETE FROM tlvkq");
    c.exec("INSERT INTO tlvkq (SIRA) VALUES (2)");
    EXPECT_EQ(takeNextNumber(c), 3);
    EXPECT_EQ(takeNextNumber(c), 4);
    EXPECT_EQ(takeNextNumber(c), 10);  // 5 holds rows: past 9, the highest, at once
    EXPECT_EQ(takeNextNumber(c), 11);
    // A block that would take a stored number goes past them whole.
    c.exec("UPDATE tlvkq SET SIRA = 2");
    EXPECT_EQ(takeNumbers(c, 3), 10);
    EXPECT_EQ(lastNumber(c), 12);
  }
}

// Workstations meeting a counter behind at the same moment still get distinct numbers, none of
// them stored.
TEST(Counter, WorkstationsMeetingACounterBehindGetDistinctFreeNumbers) {
  test::FreshDatabase db;
  const std::set<qint64> stored = {1, 2, 3, 40};
  for (const qint64 n : stored) {
    db.connection().exec("INSERT INTO tlvks (GrupKodu, EvrakNo) VALUES ('G', :n)", {{":n", n}});
  }
  constexpr int kWorkstations = 4;
  constexpr int kEach = 30;
  const auto taken = takenAtOnce(db.settings(), kWorkstations, kEach);
  std::set<qint64> all;
  for (const auto& t : taken) all.insert(t.begin(), t.end());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kWorkstations * kEach));
  for (const qint64 n : stored) EXPECT_FALSE(all.count(n)) << n;
}
