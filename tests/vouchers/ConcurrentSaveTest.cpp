// Several workstations saving vouchers at the same moment against one server.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <numeric>
#include <thread>
#include <vector>

#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "support/FreshDatabase.h"
#include "vouchers/Voucher.h"

using namespace tolvek;

namespace {
// The codes, amounts and explanation carry the workstation and index, so a stored voucher can be
// traced to the one save that wrote it: workstation 3, i = 5 gives "100.3"/"320.3", amount 3005
// and 6 March.
Voucher voucher(qint64 number, int workstation, int i) {
  Voucher v;
  v.number = number;
  v.date = v.valueDate = QDate(2026, 3, 1 + i % 28);
  v.debit = {QStringLiteral("100.%1").arg(workstation), {}, "YTL", 1, 1000.0 * workstation + i};
  v.credit = {QStringLiteral("320.%1").arg(workstation), {}, "YTL", 1, 1000.0 * workstation + i};
  v.explanations[0] = QStringLiteral("iş istasyonu %1 kayıt %2").arg(workstation).arg(i);
  return v;
}

// Runs work on count threads, each with its own Connection and workstation numbers 1 to count. A
// Failure is written only to that thread's own slot, so no two threads write the same string;
// other exceptions are not caught.
void onWorkstations(int count, const std::function<void(Connection&, int)>& work,
                    const ConnectionSettings& settings) {
  std::vector<std::thread> threads;
  std::vector<std::string> failures(count);
  for (int w = 0; w < count; ++w) {
    threads.emplace_back([&, w] {
      Connection c(settings);
      try {
        work(c, w + 1);
      } catch (const Failure& e) {
        failures[w] = e.text().toStdString();
      }
    });
  }
  // All threads must end before failures is read, since they write into it.
  for (auto& t : threads) t.join();
  for (const auto& f : failures) EXPECT_EQ(f, "");
}
}  // namespace

TEST(ConcurrentSave, NewVouchersFromFourWorkstationsAreAllStoredUnderDistinctNumbers) {
  test::FreshDatabase db;
  constexpr int kEach = 60;
  onWorkstations(
      4,
      [](Connection& c, int w) {
        // 4 workstations × 60 takes from the shared counter: 240 distinct numbers with the maximum
        // at 240 means none was handed out twice and none was skipped.
        for (int i = 0; i < kEach; ++i) vouchers::save(c, voucher(takeNextNumber(c), w, i), "T");
      },
      db.settings());
  Connection& c = db.connection();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 4 * kEach * 2);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkx").toInt(), 4 * kEach);
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT EVRAK) FROM tlvkc").toInt(), 4 * kEach);
  EXPECT_EQ(c.scalar("SELECT MAX(EVRAK) FROM tlvkc").toInt(), 4 * kEach);
  EXPECT_EQ(lastNumber(c), 4 * kEach);
}

TEST(ConcurrentSave, OneNumberSavedFromFourWorkstationsIsStoredWholeFromOneOfThem) {
  test::FreshDatabase db;
  // The counter row is seeded so every workstation's save of number 7 is a replacement of an
  // existing number.
  db.connection().exec("INSERT INTO tlvkq (SIRA) VALUES (7)");
  onWorkstations(
      4,
      [](Connection& c, int w) {
        for (int i = 0; i < 30; ++i) vouchers::save(c, voucher(7, w, i), "T");
      },
      db.settings());
  Connection& c = db.connection();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = 7").toInt(), 2);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkx WHERE EVRAK = 7").toInt(), 1);
  // Every row of the number comes from the same save.
  const vouchers::Loaded last = vouchers::load(c, 7);
  ASSERT_TRUE(last.voucher);
  // Undoes the encoding of voucher(): mid(4) of "100.3" gives 3 and 3005 − 3000 gives 5. Credit
  // code, credit amount and explanation must then match that same pair; rows mixed from two saves
  // would not.
  const int w = last.voucher->debit.code.mid(4).toInt();
  const int i = static_cast<int>(last.voucher->debit.amount) - 1000 * w;
  EXPECT_EQ(last.voucher->credit.code, QStringLiteral("320.%1").arg(w));
  EXPECT_EQ(last.voucher->credit.amount, last.voucher->debit.amount);
  EXPECT_EQ(last.voucher->explanations[0],
            QStringLiteral("iş istasyonu %1 kayıt %2").arg(w).arg(i));
}
