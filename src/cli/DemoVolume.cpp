/*
 * Generates a year of random purchase, sale and order documents over the groups already in the
 * connection's catalogue, and hands them to a caller-supplied writer in batches. stockedGroups
 * reads each group and keeps only products with a positive unit quantity. yearOfDocuments draws
 * headers, lines and depot rows from that list and from the plan's accounts and rates. Each
 * document is sorted and totalled before it is queued, so the writer receives finished documents
 * with non-decreasing dates.
 */
#include "cli/DemoVolume.h"

#include <algorithm>
#include <cmath>

#include "data/CodeValues.h"
#include "stock/Catalogue.h"
#include "stock/Stock.h"

namespace tolvek::cli::demofirm {

namespace {

// A group paired with those of its products that carry a unit quantity; depot rows are drawn only
// from these.
struct Stocked {
  Group group;
  std::vector<Product> products;
};

std::vector<Stocked> stockedGroups(Connection& c) {
  std::vector<Stocked> all;
  for (Group& g : stock::groups(c)) {
    std::vector<Product> products = stock::products(c, g.GrupKodu);
    // Products with BirimMik zero or below are dropped, since pieces times BirimMik makes a line's
    // quantity; a group left with none is skipped altogether.
    products.erase(std::remove_if(products.begin(), products.end(),
                                  [](const Product& p) { return p.BirimMik <= 0; }),
                   products.end());
    if (!products.empty()) all.push_back({std::move(g), std::move(products)});
  }
  return all;
}

// Rounds half away from zero at `decimals` places, e.g. 12.3456 with 3 gives 12.346.
double rounded(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

}  // namespace

void yearOfDocuments(Connection& connection, const VolumePlan& plan, QRandomGenerator& random,
                     int batch, const std::function<void(std::vector<Document>&)>& write) {
  const std::vector<Stocked> catalogue = stockedGroups(connection);
  // Nothing is written when no group has products or either side has no accounts.
  if (catalogue.empty() || plan.customers.empty() || plan.suppliers.empty()) return;
  const qint64 days = plan.first.daysTo(plan.last) + 1;
  const QString sentState[] = {QStringLiteral("X"), QStringLiteral("2"), QStringLiteral("1"),
                               QStringLiteral("0")};
  std::vector<Document> pending;
  for (int i = 0; i < plan.documents; ++i) {
    // Dates spread evenly from plan.first on: with 365 days and 1000 documents, document 500 lands
    // 182 days in. The qint64 product keeps i*days from overflowing an int.
    const QDate day = plan.first.addDays(static_cast<qint64>(i) * days / plan.documents);
    // Out of 100 draws, 0–32 make a purchase, 92–99 an order, and the rest a sale.
    const int draw = static_cast<int>(random.bounded(100));
    const bool purchase = draw < 33;
    const bool order = !purchase && draw >= 92;
    Document d =
        documents::emptyDocument(purchase ? DocumentSide::Purchase : DocumentSide::Sale, day);
    DocumentHeader& h = d.header;
    const DemoAccount* account = nullptr;
    if (purchase) {
      account = &plan.suppliers[random.bounded(static_cast<int>(plan.suppliers.size()))];
    } else if (static_cast<int>(random.bounded(100)) < plan.busyShare) {
      account = &*std::find_if(plan.customers.begin(), plan.customers.end(),
                               [&](const DemoAccount& a) { return a.code == plan.busyCustomer; });
    } else {
      account = &plan.customers[random.bounded(static_cast<int>(plan.customers.size()))];
    }
    h.FIRMAKOD = account->code;
    h.TIP = account->currency;
    h.HESKUR = plan.rate(account->currency, day);
    h.KUR = 1;
    h.T = purchase ? QStringLiteral("1") : order ? QStringLiteral("Z") : QStringLiteral("5");
    // Orders are always state "0"; other documents draw one of the four states with equal chance.
    h.OK = order ? QStringLiteral("0") : sentState[random.bounded(4)];
    h.TARIH = day;
    // Due 30 to 60 days after the document date, but never after plan.last.
    h.VALOR = std::min(day.addDays(30 + random.bounded(31)), plan.last);
    h.IZAHAT[0] = QStringLiteral("%1 %2").arg(purchase ? QStringLiteral("Alış")
                                              : order  ? QStringLiteral("Sipariş")
                                                       : QStringLiteral("Satış"),
                                              QString::number(i + 1));
    if (!purchase) {
      h.Adresg = {QStringLiteral("Şantiye %1").arg(1 + random.bounded(40)),
                  QStringLiteral("Blok %1").arg(QChar(u'A' + random.bounded(6))),
                  QStringLiteral("İzmir")};
    }
    const int lines = 5 + static_cast<int>(random.bounded(9));
    for (int l = 0; l < lines; ++l) {
      const Stocked& s = catalogue[random.bounded(static_cast<int>(catalogue.size()))];
      const Group& g = s.group;
      DocumentLine line;
      line.GrupKodu = g.GrupKodu;
      line.Tarih = day;
      line.Sira = l % 4;
      line.Dvz = g.Dvz.isEmpty() ? QStringLiteral("YTL") : g.Dvz;
      // The group's price, taken as at least 1, times a factor from 0.90 to 1.19, rounded to
      // cents.
      line.Fiyat = rounded(std::max(1.0, g.Fiyat) * (0.9 + random.bounded(30) / 100.0), 2);
      line.Indirim = random.bounded(4) == 0 ? 5 : 0;
      line.Kdv = g.KDV;
      line.Tanim = g.Tanim;
      const int rows = 1 + static_cast<int>(random.bounded(2));
      double quantity = 0;
      for (int r = 0; r < rows; ++r) {
        const Product& p = s.products[random.bounded(static_cast<int>(s.products.size()))];
        const int pieces = 2 + static_cast<int>(random.bounded(40));
        DocumentDepotRow row;
        row.GrupKodu = g.GrupKodu;
        row.UrunKodu = p.UrunKodu;
        row.Tarih = day;
        row.Sira = l % 4;
        row.Miktar = pieces;
        // Only sale-side rows can wait for approval, about one in six of them.
        row.Onay = !purchase && random.bounded(6) == 0 ? QStringLiteral("H") : QStringLiteral("E");
        row.Sevk = day.addDays(random.bounded(5));
        row.BirimMik = p.BirimMik;
        row.Tanim = p.Tanim;
        quantity += pieces * p.BirimMik;
        d.depot.push_back(std::move(row));
      }
      // Sum of pieces times each product's unit quantity, e.g. 10 pieces of 0.152 and 5 of 0.19
      // make 2.47.
      line.Miktar = rounded(quantity, 3);
      d.lines.push_back(std::move(line));
    }
    documents::sortRows(d);
    documents::applyTotals(d);
    pending.push_back(std::move(d));
    // A batch of zero or less never equals the queue's size, so then every document goes out in
    // the single write at the end.
    if (static_cast<int>(pending.size()) == batch) {
      write(pending);
      pending.clear();
    }
  }
  // Writes the last, partial batch.
  if (!pending.empty()) write(pending);
}

}  // namespace tolvek::cli::demofirm
