#include "production/CostRepricing.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

#include "stock/StockCost.h"

namespace tolvek::production {

namespace {

constexpr double kSmall = 0.0009;
// How often one run prices one slip at most. Slips of one day that feed each other against their
// numbers need one pricing per link of their chain; only a circle (two slips of one moment each
// consuming what the other makes) needs more, and it never settles to the last bit.
constexpr int kMostPricings = 16;

bool ofSlip(const Movement& m, qint64 slip) {
  return m.EvrakNo == slip && m.EvrakTip == QLatin1String("8");
}

// One group's rows in history order, with the walk's state after each row kept for the rows
// that nothing changed since: a slip's walk resumes from the state before its own first row.
class GroupHistory {
 public:
  std::vector<HistoryRow> rows;

  // The state after rows [0, i).
  CostState before(std::size_t i) {
    if (after_.size() < rows.size()) after_.resize(rows.size());
    RunningAverageCost walk(CostRules::production(),
                            valid_ == 0 ? CostState{} : after_[valid_ - 1]);
    for (; valid_ < i; ++valid_) {
      walk.add(rows[valid_].m);
      after_[valid_] = walk.state();
    }
    return i == 0 ? CostState{} : after_[i - 1];
  }
  // Row i's price changed: states from it on are no longer what a walk would give.
  void changedAt(std::size_t i) { valid_ = std::min(valid_, i); }

  // The end of the rows dated up to `when`, and the first row dated `when` or later.
  std::size_t upTo(const QDateTime& when) const {
    return static_cast<std::size_t>(
        std::upper_bound(rows.begin(), rows.end(), when,
                         [](const QDateTime& t, const HistoryRow& r) { return t < r.when; }) -
        rows.begin());
  }
  std::size_t from(const QDateTime& when) const {
    return static_cast<std::size_t>(
        std::lower_bound(rows.begin(), rows.end(), when,
                         [](const HistoryRow& r, const QDateTime& t) { return r.when < t; }) -
        rows.begin());
  }

 private:
  std::vector<CostState> after_;
  std::size_t valid_ = 0;
};

struct SlipRow {
  std::size_t group;
  std::size_t index;  // in the group's rows
};

// A consumed row of a slip of the run: whom a changed produced price of its group reaches.
struct Consumer {
  std::size_t index;     // in the group's rows
  std::size_t position;  // of its slip in the run
};

}  // namespace

std::vector<SlipDate> slipsToReprice(std::vector<SlipDate> slips, qint64 from) {
  if (from < 1) return {};
  std::optional<QDate> earliest;
  for (const SlipDate& s : slips) {
    if (s.number >= from && (!earliest || s.date.date() < *earliest)) earliest = s.date.date();
  }
  if (!earliest) return {};
  std::erase_if(slips, [&](const SlipDate& s) { return s.date.date() < *earliest; });
  std::sort(slips.begin(), slips.end(), [](const SlipDate& a, const SlipDate& b) {
    return a.date != b.date ? a.date < b.date : a.number < b.number;
  });
  return slips;
}

CostRun repriceSlips(std::vector<HistoryRow> history, const std::vector<SlipDate>& order,
                     const std::function<void(qint64)>& progress) {
  std::vector<GroupHistory> groups;
  {
    std::unordered_map<QString, std::size_t> groupOf;
    for (HistoryRow& r : history) {
      const auto [it, added] = groupOf.try_emplace(r.m.GrupKodu, groups.size());
      if (added) groups.emplace_back();
      groups[it->second].rows.push_back(std::move(r));
    }
    history.clear();
  }

  std::unordered_map<qint64, std::size_t> position;
  for (std::size_t p = 0; p < order.size(); ++p) position.emplace(order[p].number, p);
  std::vector<std::vector<SlipRow>> rowsOf(order.size());
  std::vector<std::vector<Consumer>> consumers(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t i = 0; i < groups[g].rows.size(); ++i) {
      const Movement& m = groups[g].rows[i].m;
      if (m.EvrakTip != QLatin1String("8")) continue;
      const auto it = position.find(m.EvrakNo);
      if (it == position.end()) continue;
      rowsOf[it->second].push_back({g, i});
      if (m.Cikis > m.Giris) consumers[g].push_back({i, it->second});
    }
  }
  auto row = [&](const SlipRow& r) -> Movement& { return groups[r.group].rows[r.index].m; };
  std::vector<std::vector<double>> stored(order.size());
  for (std::size_t p = 0; p < order.size(); ++p) {
    // The slip's rows in the order it stored them.
    std::stable_sort(rowsOf[p].begin(), rowsOf[p].end(),
                     [&](const SlipRow& a, const SlipRow& b) { return row(a).Sira < row(b).Sira; });
    for (const SlipRow& r : rowsOf[p]) stored[p].push_back(row(r).Fiyat);
  }

  // Always the earliest slip of the run still to price: at first every one, later those whose
  // consumption a changed produced price reached after they were priced.
  std::set<std::size_t> waiting;
  for (std::size_t p = 0; p < order.size(); ++p) waiting.insert(waiting.end(), p);
  std::vector<int> pricings(order.size(), 0);
  auto reached = [&](std::size_t g, std::size_t produced, std::size_t by) {
    const std::vector<Consumer>& list = consumers[g];
    const std::size_t first = groups[g].from(groups[g].rows[produced].when);
    auto it = std::lower_bound(list.begin(), list.end(), first,
                               [](const Consumer& c, std::size_t i) { return c.index < i; });
    for (; it != list.end(); ++it) {
      const std::size_t q = it->position;
      if (q != by && pricings[q] > 0 && pricings[q] < kMostPricings) waiting.insert(q);
    }
  };

  while (!waiting.empty()) {
    const std::size_t p = *waiting.begin();
    waiting.erase(waiting.begin());
    ++pricings[p];
    const qint64 slip = order[p].number;
    if (progress) progress(slip);
    const std::vector<SlipRow>& rows = rowsOf[p];
    std::vector<double> price(rows.size());
    double consumedValue = 0;
    double producedQuantity = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      GroupHistory& g = groups[rows[k].group];
      const HistoryRow& own = g.rows[rows[k].index];
      price[k] = own.m.Fiyat;
      if (own.m.Cikis > own.m.Giris) {
        // The history up to the row's own date, the slip's own rows left out: resume from the
        // state before the slip's first row in the group, then walk on skipping its rows.
        const std::size_t limit = g.upTo(own.when);
        std::size_t first = limit;
        for (const SlipRow& other : rows) {
          if (other.group == rows[k].group) first = std::min(first, other.index);
        }
        RunningAverageCost walk(CostRules::production(), g.before(first));
        for (std::size_t i = first; i < limit; ++i) {
          if (!ofSlip(g.rows[i].m, slip)) walk.add(g.rows[i].m);
        }
        if (walk.state().valid()) price[k] = static_cast<double>(walk.state().P);
        consumedValue += price[k] * own.m.Cikis;
      } else if (own.m.Giris > own.m.Cikis) {
        producedQuantity += own.m.Giris;
      }
    }
    if (consumedValue >= kSmall && producedQuantity >= kSmall) {
      for (std::size_t k = 0; k < rows.size(); ++k) {
        const Movement& m = row(rows[k]);
        if (m.Giris > m.Cikis) price[k] = m.Giris > kSmall ? consumedValue / producedQuantity : 0;
      }
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
      Movement& m = row(rows[k]);
      if (price[k] == m.Fiyat) continue;
      m.Fiyat = price[k];
      // Only a produced row's price enters later walks (consumption leaves at the average).
      if (m.Giris > m.Cikis) {
        groups[rows[k].group].changedAt(rows[k].index);
        reached(rows[k].group, rows[k].index, p);
      }
    }
  }

  CostRun run;
  for (std::size_t p = 0; p < order.size(); ++p) {
    RepricedSlip done{order[p].number, 0};
    for (std::size_t k = 0; k < rowsOf[p].size(); ++k) {
      const Movement& m = row(rowsOf[p][k]);
      if (m.Fiyat == stored[p][k]) continue;
      run.changes.push_back({m.GrupKodu, done.number, m.Sira, m.Fiyat});
      ++done.changedRows;
    }
    run.slips.push_back(done);
  }
  return run;
}

}  // namespace tolvek::production
