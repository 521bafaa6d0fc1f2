#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "production/CostUpdate.h"

namespace tolvek::production {

namespace {

// Every slip's place in history: the date of its earliest row, or its header's when it has none.
std::vector<SlipDate> slipDates(Connection& c, const QString& doing) {
  std::vector<SlipDate> out;
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT C.EVRAK, MIN(C.TARIH), MIN(S.Tarih) FROM tlvkc AS C LEFT JOIN tlvks "
                     "AS S ON S.EvrakNo = C.EVRAK AND S.EvrakTip = '8' WHERE C.T = '8' "
                     "GROUP BY C.EVRAK"),
      {}, doing);
  while (q.next()) {
    const QVariant rows = q.value(2);
    out.push_back({col::whole(q, 0), rows.isNull() ? q.value(1).toDateTime() : rows.toDateTime()});
  }
  return out;
}

// Every group's rows, one group after another, each in history order.
std::vector<HistoryRow> history(Connection& c, const QString& doing) {
  std::vector<HistoryRow> out;
  QSqlQuery q =
      c.exec(QStringLiteral("SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, Cikis, "
                            "Indirim FROM tlvks ORDER BY GrupKodu, ") +
                 QLatin1String(stock::kHistoryOrder),
             {}, doing);
  QString code;
  while (q.next()) {
    HistoryRow r;
    // One shared copy of a group's code for all its rows.
    const QString read = col::text(q, 0);
    if (out.empty() || read != code) code = read;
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
    out.push_back(std::move(r));
  }
  return out;
}

// The changed prices in a few statements, each row keyed as the slip stored it.
void writePrices(Connection& c, const std::vector<PriceChange>& changes, const QString& doing) {
  constexpr std::size_t kPerStatement = 200;
  for (std::size_t start = 0; start < changes.size(); start += kPerStatement) {
    const std::size_t end = std::min(changes.size(), start + kPerStatement);
    QString cases, keys;
    Params params;
    for (std::size_t i = start; i < end; ++i) {
      const QString n = QString::number(i);
      cases += QStringLiteral(" WHEN GrupKodu = :g%1 AND EvrakNo = :e%1 AND Sira = :s%1 THEN :p%1")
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
}

}  // namespace

std::vector<RepricedSlip> updateCosts(Connection& c, qint64 from,
                                      const std::function<void(qint64)>& progress) {
  std::vector<RepricedSlip> out;
  if (from < 1) return out;
  const QString doing = QStringLiteral("İmalat maliyetleri düzeltilirken");
  auto write = [&] {
    out.clear();
    const std::vector<SlipDate> order = slipsToReprice(slipDates(c, doing), from);
    if (order.empty()) return;
    // A slip saved meanwhile would have its rows written anew under our feet: the run holds every
    // slip's own lock, so such a save waits for it.
    std::vector<qint64> numbers;
    for (const SlipDate& s : order) numbers.push_back(s.number);
    std::sort(numbers.begin(), numbers.end());
    QStringList keys;
    for (const qint64 slip : numbers) keys << documentLockKey(slip);
    lockKeys(c, keys, doing);
    // One ordered read of every group's rows: the histories every slip is priced from.
    CostRun run = repriceSlips(history(c, doing), order, progress);
    writePrices(c, run.changes, doing);
    out = std::move(run.slips);
  };
  saveDocument(c, {QStringLiteral("maliyet"), doing, write});
  return out;
}

}  // namespace tolvek::production
