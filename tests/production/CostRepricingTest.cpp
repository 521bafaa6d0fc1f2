// The cost update's rule without a server: which slips a run takes and in what order, and that the
// prices it leaves are settled, so that pricing them once more changes nothing.
#include <gtest/gtest.h>

#include <map>

#include "production/CostRepricing.h"

using namespace tolvek;
using namespace tolvek::production;

namespace {

QDateTime at(int month, int day, int hour = 0) {
  return QDateTime(QDate(2026, month, day), {hour, 0});
}

HistoryRow movement(const char* group, const QDateTime& when, const char* type, qint64 number,
                    qint64 sira, double price, double in, double out) {
  HistoryRow r;
  r.when = when;
  r.m.GrupKodu = QString::fromLatin1(group);
  r.m.Tarih = when.date();
  r.m.EvrakTip = QString::fromLatin1(type);
  r.m.EvrakNo = number;
  r.m.Sira = sira;
  r.m.Fiyat = price;
  r.m.Giris = in;
  r.m.Cikis = out;
  return r;
}

// Every group's rows in history order, as the store reads them.
std::vector<HistoryRow> ordered(std::vector<HistoryRow> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
    return std::tie(a.m.GrupKodu, a.when, a.m.EvrakTip, a.m.EvrakNo, a.m.Sira) <
           std::tie(b.m.GrupKodu, b.when, b.m.EvrakTip, b.m.EvrakNo, b.m.Sira);
  });
  return rows;
}

std::vector<SlipDate> slipDates(const std::vector<HistoryRow>& rows) {
  std::map<qint64, QDateTime> first;
  for (const HistoryRow& r : rows) {
    if (r.m.EvrakTip != QLatin1String("8")) continue;
    auto [it, added] = first.emplace(r.m.EvrakNo, r.when);
    if (!added) it->second = std::min(it->second, r.when);
  }
  std::vector<SlipDate> out;
  for (const auto& [number, date] : first) out.push_back({number, date});
  return out;
}

// The history as a run leaves it.
void apply(std::vector<HistoryRow>& rows, const std::vector<PriceChange>& changes) {
  for (const PriceChange& c : changes) {
    for (HistoryRow& r : rows) {
      if (r.m.EvrakTip == QLatin1String("8") && r.m.GrupKodu == c.group && r.m.EvrakNo == c.slip &&
          r.m.Sira == c.sira) {
        r.m.Fiyat = c.price;
      }
    }
  }
}

double priceOf(const std::vector<HistoryRow>& rows, qint64 slip, const char* group) {
  for (const HistoryRow& r : rows) {
    if (r.m.EvrakTip == QLatin1String("8") && r.m.EvrakNo == slip &&
        r.m.GrupKodu == QLatin1String(group)) {
      return r.m.Fiyat;
    }
  }
  return -1;
}

std::vector<qint64> numbers(const std::vector<SlipDate>& slips) {
  std::vector<qint64> out;
  for (const SlipDate& s : slips) out.push_back(s.number);
  return out;
}

}  // namespace

TEST(CostRepricing, ARunTakesEverySlipDatedFromTheEarliestOfTheNumbersAskedInHistoryOrder) {
  const std::vector<SlipDate> slips = {{1, at(3, 1)},      {2, at(1, 10)}, {3, at(2, 1)},
                                       {4, at(1, 20, 10)}, {5, at(2, 15)}, {6, at(1, 20, 8)},
                                       {7, at(2, 1)}};
  const struct {
    qint64 from;
    std::vector<qint64> taken;
  } cases[] = {
      {1, {2, 6, 4, 3, 7, 5, 1}},
      // Slip 6 is dated 20 January: every slip of that day on is taken, whatever its number, but
      // not slip 2 of the 10th.
      {3, {6, 4, 3, 7, 5, 1}},
      {6, {6, 4, 3, 7, 5, 1}},
      {7, {3, 7, 5, 1}},
      {8, {}},
      {0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(numbers(slipsToReprice(slips, c.from)), c.taken);
  }
}

// A chain timber → lamellas → parquet → varnished parquet, one slip a link, stored with the price
// 1 everywhere. Timber costs 10: the first link takes 30 (300) and makes 60 lamellas at 5, the
// second takes 20 of them (100) and makes 10 parquet at 10, the third takes 4 (40) and makes 8
// at 5. Taken by number, a link numbered below the one that feeds it was priced from the old
// price and needed another run.
TEST(CostRepricing, OneRunSettlesAChainWhoseNumbersDisagreeWithItsDates) {
  struct Link {
    qint64 number;
    QDateTime date;
  };
  const struct {
    const char* name;
    Link links[3];
    int madeDaysLater = 0;  // the produced rows dated after the consumed ones
  } cases[] = {
      {"numbered against the dates", {{5, at(2, 1)}, {3, at(2, 10)}, {2, at(2, 20)}}},
      {"one day, numbered against the chain", {{11, at(3, 1)}, {10, at(3, 1)}, {9, at(3, 1)}}},
      {"one day, numbered along the chain", {{12, at(3, 1)}, {13, at(3, 1)}, {14, at(3, 1)}}},
      {"made the day after it was given", {{8, at(2, 1)}, {4, at(2, 2)}, {6, at(2, 3)}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* chain[] = {"KERESTE", "LAMEL", "PARKE", "CILALI"};
    const double taken[] = {30, 20, 4};
    const double made[] = {60, 10, 8};
    std::vector<HistoryRow> rows = {movement("KERESTE", at(1, 1), "1", 1, 1, 10, 100, 0)};
    for (int i = 0; i < 3; ++i) {
      const Link& l = c.links[i];
      rows.push_back(movement(chain[i], l.date, "8", l.number, 1, 1, 0, taken[i]));
      rows.push_back(
          movement(chain[i + 1], l.date.addDays(c.madeDaysLater), "8", l.number, 2, 1, made[i], 0));
    }
    rows = ordered(rows);
    const auto order = slipsToReprice(slipDates(rows), 1);
    const CostRun run = repriceSlips(rows, order);
    apply(rows, run.changes);
    const double expected[3][2] = {{10, 5}, {5, 10}, {10, 5}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(priceOf(rows, c.links[i].number, chain[i]), expected[i][0]) << i;
      EXPECT_DOUBLE_EQ(priceOf(rows, c.links[i].number, chain[i + 1]), expected[i][1]) << i;
    }
    const CostRun again = repriceSlips(rows, order);
    EXPECT_TRUE(again.changes.empty());
    for (const RepricedSlip& s : again.slips) EXPECT_EQ(s.changedRows, 0) << s.number;
  }
}

// Two slips of one day, each consuming what the other makes, have no price a finite number of
// rounds reaches exactly; the run still ends, at the prices the circle tends to: timber 100 at 10
// and lamellas 100 at 20 bought before, 10 of each given and made. x = (1000 + 10y) / 110 and
// y = (2000 + 10x) / 110.
TEST(CostRepricing, SlipsOfOneDayFeedingEachOtherInACircleStillEnd) {
  std::vector<HistoryRow> rows = ordered({
      movement("KERESTE", at(1, 1), "1", 1, 1, 10, 100, 0),
      movement("LAMEL", at(1, 1), "1", 2, 1, 20, 100, 0),
      movement("KERESTE", at(2, 1), "8", 3, 1, 1, 0, 10),
      movement("LAMEL", at(2, 1), "8", 3, 2, 1, 10, 0),
      movement("LAMEL", at(2, 1), "8", 4, 1, 1, 0, 10),
      movement("KERESTE", at(2, 1), "8", 4, 2, 1, 10, 0),
  });
  const CostRun run = repriceSlips(rows, slipsToReprice(slipDates(rows), 1));
  apply(rows, run.changes);
  EXPECT_NEAR(priceOf(rows, 3, "LAMEL"), 13000.0 / 1200, 1e-9);
  EXPECT_NEAR(priceOf(rows, 4, "KERESTE"), 23000.0 / 1200, 1e-9);
}
