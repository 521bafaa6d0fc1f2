#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "production/CostUpdate.h"
#include "stock/StockCost.h"

namespace tolvek::production {

namespace {

constexpr double kSmall = 0.0009;

struct Row {
  QDateTime when;  // Tarih as stored, time of day included
  Movement m;
};

// One group's rows in history order, with the walk's state after each row kept for the rows
// that nothing changed since: a slip's walk resumes from the state before its own first row.
class GroupHistory {
 public:
  std::vector<Row> rows;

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

 private:
  std::vector<CostState> after_;
  std::size_t valid_ = 0;
};

bool ofSlip(const Movement& m, qint64 slip) {
  return m.EvrakNo == slip && m.EvrakTip == QLatin1String("8");
}

struct SlipRow {
  GroupHistory* group;
  std::size_t index;
};

}  // namespace

std::vector<RepricedSlip> updateCosts(Connection& c, qint64 from,
                                      const std::function<void(qint64)>& progress) {
  std::vector<RepricedSlip> out;
  if (from < 1) return out;
  const QString doing = QStringLiteral("İmalat maliyetleri düzeltilirken");
  auto write = [&] {
    out.clear();
    std::vector<qint64> slips;
    {
      QSqlQuery q = c.exec(QStringLiteral("SELECT EVRAK FROM tlvkc WHERE T = '8' AND EVRAK >= :f "
                                          "GROUP BY EVRAK ORDER BY EVRAK"),
                           {{":f", from}}, doing);
      while (q.next()) slips.push_back(col::whole(q, 0));
    }
    if (slips.empty()) return;
    // A slip saved meanwhile would have its rows written anew under our feet: the run holds every
    // slip's own lock, so such a save waits for it.
    QStringList keys;
    for (const qint64 slip : slips) keys << documentLockKey(slip);
    lockKeys(c, keys, doing);
    // One ordered read of every group's rows: the histories every slip is priced from.
    std::map<QString, GroupHistory> groups;
    std::unordered_map<qint64, std::vector<SlipRow>> slipRows;
    {
      QSqlQuery q = c.exec(
          QStringLiteral("SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis, "
                         "Indirim FROM tlvks ORDER BY GrupKodu, ") +
              QLatin1String(stock::kHistoryOrder),
          {}, doing);
      GroupHistory* current = nullptr;
      QString currentCode;
      while (q.next()) {
        const QString code = col::text(q, 0);
        if (!current || code != currentCode) {
          current = &groups[code];
          currentCode = code;
        }
        Row r;
        r.when = q.value(1).toDateTime();
        r.m.GrupKodu = code;
        r.m.Tarih = r.when.date();
        r.m.EvrakTip = col::text(q, 2);
        r.m.EvrakNo = col::whole(q, 3);
        r.m.Sira = col::whole(q, 4);
        r.m.Fiyat = col::number(q, 5);
        r.m.Giris = col::number(q, 6);
        r.m.Cikis = col::number(q, 7);
        r.m.Indirim = col::number(q, 8);
        current->rows.push_back(std::move(r));
      }
    }
    for (auto& [code, g] : groups) {
      for (std::size_t i = 0; i < g.rows.size(); ++i) {
        if (g.rows[i].m.EvrakTip == QLatin1String("8")) {
          slipRows[g.rows[i].m.EvrakNo].push_back({&g, i});
        }
      }
    }
    struct Change {
      QString group;
      qint64 slip;
      qint64 sira;
      double price;
    };
    std::vector<Change> changes;
    for (const qint64 slip : slips) {
      if (progress) progress(slip);
      RepricedSlip done{slip, 0};
      std::vector<SlipRow>& rows = slipRows[slip];
      // The slip's rows in the order it stored them.
      std::sort(rows.begin(), rows.end(), [](const SlipRow& a, const SlipRow& b) {
        return a.group->rows[a.index].m.Sira < b.group->rows[b.index].m.Sira;
      });
      std::vector<double> price(rows.size());
      double consumedValue = 0;
      double producedQuantity = 0;
      for (std::size_t k = 0; k < rows.size(); ++k) {
        GroupHistory& g = *rows[k].group;
        const Row& own = g.rows[rows[k].index];
        price[k] = own.m.Fiyat;
        if (own.m.Cikis > own.m.Giris) {
          // The history up to the row's own date, the slip's own rows left out: resume from the
          // state before the slip's first row in the group, then walk on skipping its rows.
          const auto end =
              std::upper_bound(g.rows.begin(), g.rows.end(), own.when,
                               [](const QDateTime& t, const Row& r) { return t < r.when; });
          const std::size_t limit = static_cast<std::size_t>(end - g.rows.begin());
          std::size_t first = limit;
          for (const SlipRow& other : rows) {
            if (other.group == &g) first = std::min(first, other.index);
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
          const Movement& m = rows[k].group->rows[rows[k].index].m;
          if (m.Giris > m.Cikis) price[k] = m.Giris > kSmall ? consumedValue / producedQuantity : 0;
        }
      }
      for (std::size_t k = 0; k < rows.size(); ++k) {
        GroupHistory& g = *rows[k].group;
        Movement& m = g.rows[rows[k].index].m;
        if (price[k] == m.Fiyat) continue;
        m.Fiyat = price[k];
        // Only a produced row's price enters later walks (consumption leaves at the average).
        if (m.Giris > m.Cikis) g.changedAt(rows[k].index);
        changes.push_back({m.GrupKodu, slip, m.Sira, price[k]});
        ++done.changedRows;
      }
      out.push_back(done);
    }
    // The changed prices in a few statements, each row keyed as the slip stored it.
    constexpr std::size_t kPerStatement = 200;
    for (std::size_t start = 0; start < changes.size(); start += kPerStatement) {
      const std::size_t end = std::min(changes.size(), start + kPerStatement);
      QString cases, keys;
      Params params;
      for (std::size_t i = start; i < end; ++i) {
        const QString n = QString::number(i);
        cases +=
            QStringLiteral(" WHEN GrupKodu = :g%1 AND EvrakNo = :e%1 AND Sira = :s%1 THEN :p%1")
                .arg(n);
        keys += (i == start ? QString() : QStringLiteral(",")) +
                QStringLiteral("(:kg%1, :ke%1, :ks%1)").arg(n);
        params.emplace_back(QStringLiteral(":g") + n, changes[i].group);
        params.emplace_back(QStringLiteral(":e") + n, changes[i].slip);
        params.emplace_back(QStringLiteral(":s") + n, changes[i].sira);
        params.emplace_back(QStringLiteral(":p") + n, changes[i].price);
        params.emplace_back(QStringLiteral(":kg") + n, changes[i].group);
        params.emplace_back(QStringLiteral(":ke") + n, changes[i].slip);
        params.emplace_back(QStringLiteral(":ks") + n, changes[i].sira);
      }
      c.exec(QStringLiteral("UPDATE tlvks SET Fiyat = CASE%1 ELSE Fiyat END WHERE EvrakTip = '8' "
                            "AND (GrupKodu, EvrakNo, Sira) IN (%2)")
                 .arg(cases, keys),
             params, doing);
    }
  };
  saveDocument(c, {QStringLiteral("maliyet"), doing, write});
  return out;
}

}  // namespace tolvek::production
