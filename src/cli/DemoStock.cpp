#include "cli/DemoStock.h"

#include <QDate>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvek::cli::demofirm {

namespace {

struct DemoGroup {
  const char* code;
  const char* name;
  char kind;  // P parquet, K timber, M goods, H service
  int thickness, width, pieces;
  const char* unit;
  const char* currency;
  double price;
  const char* accounting;
  std::vector<int> lengths;  // of the products, mm; goods and services are sold by the piece
};

const std::vector<DemoGroup>& groups() {
  static const std::vector<DemoGroup> all = {
      {"PMESE14",
       "Meşe Lamine Parke 14 mm",
       'P',
       14,
       190,
       8,
       "m2",
       "YTL",
       1450,
       "153.01",
       {1200, 1500, 1800, 2200}},
      {"PMESE20",
       "Meşe Masif Parke 20 mm",
       'P',
       20,
       120,
       10,
       "m2",
       "EUR",
       68.5,
       "153.01",
       {400, 500, 600, 700, 800, 900}},
      {"PKAYIN",
       "Kayın Masif Parke",
       'P',
       18,
       90,
       12,
       "m2",
       "YTL",
       1180,
       "153.01",
       {300, 400, 500, 600, 700}},
      {"PCEVIZ",
       "Ceviz Lamine Parke",
       'P',
       14,
       180,
       6,
       "m2",
       "EUR",
       74,
       "153.01",
       {1200, 1800, 2200, 2400}},
      {"PLAMINAT8",
       "Laminat Parke 8 mm",
       'P',
       8,
       193,
       10,
       "m2",
       "YTL",
       395,
       "153.02",
       {1200, 1380}},
      {"PLAMINAT10",
       "Laminat Parke 10 mm",
       'P',
       10,
       243,
       8,
       "m2",
       "YTL",
       465,
       "153.02",
       {1200, 1380, 1845}},
      {"PBAMBU", "Bambu Parke", 'P', 15, 96, 12, "m2", "EUR", 52, "153.01", {915, 960, 1200}},
      {"PDISBUDAK",
       "Dişbudak Masif Parke",
       'P',
       22,
       70,
       14,
       "m2",
       "YTL",
       1320,
       "153.01",
       {400, 500, 600, 800, 1000}},
      {"PSUPURGE",
       "Meşe Süpürgelik 80 mm",
       'P',
       16,
       80,
       1,
       "m",
       "YTL",
       210,
       "153.03",
       {2200, 2400, 2700}},
      {"KCAM50",
       "Çam Kereste 50x100",
       'K',
       50,
       100,
       1,
       "m3",
       "YTL",
       14500,
       "153.04",
       {3000, 4000, 5000, 6000}},
      {"KCAM25",
       "Çam Tahta 25x150",
       'K',
       25,
       150,
       1,
       "m3",
       "YTL",
       13800,
       "153.04",
       {3000, 4000, 5000}},
      {"KLADIN",
       "Ladin Kereste 40x80",
       'K',
       40,
       80,
       1,
       "m3",
       "EUR",
       410,
       "153.04",
       {3000, 4500, 6000}},
      {"KMESE30",
       "Meşe Kereste 30x200",
       'K',
       30,
       200,
       1,
       "m3",
       "EUR",
       1150,
       "153.04",
       {2000, 2500, 3000}},
      {"KKAYIN40",
       "Kayın Kereste 40x150",
       'K',
       40,
       150,
       1,
       "m3",
       "YTL",
       31000,
       "153.04",
       {2000, 2500, 3000, 3500}},
      {"KKONTRA18", "Kontrplak 18 mm", 'K', 18, 1220, 1, "m3", "YTL", 21500, "153.05", {2440}},
      {"KOSB11", "OSB Levha 11 mm", 'K', 11, 1250, 1, "m3", "YTL", 9800, "153.05", {2500}},
      {"MTUTKAL", "Parke Tutkalı 15 kg", 'M', 0, 0, 0, "ad", "YTL", 1150, "153.06", {}},
      {"MVERNIK", "Su Bazlı Vernik 5 lt", 'M', 0, 0, 0, "ad", "YTL", 1640, "153.06", {}},
      {"MSUNGER", "Parke Altı Şilte 2 mm", 'M', 0, 0, 0, "m2", "YTL", 28, "153.06", {}},
      {"MVIDA", "Parke Vidası 4x40 (500'lü)", 'M', 0, 0, 0, "ad", "YTL", 240, "153.06", {}},
      {"MCILA", "Parke Cilası 1 lt", 'M', 0, 0, 0, "ad", "EUR", 18, "153.06", {}},
      {"HMONTAJ", "Parke Montaj Hizmeti", 'H', 0, 0, 0, "m2", "YTL", 180, "600.01", {}},
      {"HSILIM", "Parke Silim ve Cila", 'H', 0, 0, 0, "m2", "YTL", 240, "600.01", {}},
      {"HNAKLIYE", "Nakliye Hizmeti", 'H', 0, 0, 0, "ad", "YTL", 1500, "600.02", {}},
      {"HKESIM", "Ölçülü Kesim", 'H', 0, 0, 0, "ad", "YTL", 45, "600.02", {}},
  };
  return all;
}

// The group's units one piece of `length` mm holds, as the product card computes it.
double unitQuantity(const DemoGroup& g, int length) {
  if (g.kind == 'P') return length * static_cast<qint64>(g.width) * g.pieces * 1e-6;
  if (g.kind == 'K') return length * static_cast<qint64>(g.thickness) * g.width * g.pieces * 1e-9;
  return 1;
}

// A price in the stock currency (the firm's books are in lira): euro list prices at the year's
// opening rate.
double stockPrice(const DemoGroup& g) {
  return QLatin1String(g.currency) == QLatin1String("EUR") ? g.price * 36.55 : g.price;
}

QString groupCode(const DemoGroup& g, int round) {
  return QLatin1String(g.code) + (round ? QStringLiteral("-%1").arg(round + 1) : QString());
}

// The group whose one product is sold below its stock, and that product's length.
constexpr const char* kOversoldGroup = "KCAM50";
constexpr std::size_t kOversoldLength = 3;

// Up to `pieces` of a unit quantity `unit` out of `left` of the group (what is left shrinks):
// never more than there is.
int piecesOutOf(int pieces, double unit, double& left) {
  const double fit = std::min<double>(pieces, std::floor((left + 1e-9) / unit));
  if (fit < 1) return 0;
  left -= fit * unit;
  return static_cast<int>(fit);
}

// A sale of more pieces of one product than any opening brings of a product that January's
// purchases never bring (they take a group's first three lengths): its depot stock goes below
// zero, and the instruction waits for dispatch. The group's other products cover it: the group
// never gives out more than it has.
void oversold(const Poster& post, const QString& customer, int year, GroupStock& stock) {
  const DemoGroup& g = *std::find_if(groups().begin(), groups().end(), [](const DemoGroup& d) {
    return QLatin1String(d.code) == QLatin1String(kOversoldGroup);
  });
  const int length = g.lengths[kOversoldLength];
  const double unit = unitQuantity(g, length);
  double& left = stock[groupCode(g, 0)];
  const int pieces = piecesOutOf(450, unit, left);
  if (pieces < 1) return;
  const QDate day(year, 1, 30);
  const QJsonObject row{{"UrunKodu", QStringLiteral("B%1").arg(length, 4, 10, QChar('0'))},
                        {"Miktar", pieces},
                        {"Sira", 1},
                        {"Onay", QStringLiteral("H")}};
  const QJsonObject line{{"GrupKodu", QLatin1String(g.code)},
                         {"Tarih", day.toString(Qt::ISODate)},
                         {"Miktar", std::round(pieces * unit * 1000) / 1000},
                         {"Fiyat", g.price},
                         {"depot", QJsonArray{row}}};
  post(QStringLiteral("sale"), {{"T", QStringLiteral("5")},
                                {"OK", QStringLiteral("0")},
                                {"FIRMAKOD", customer},
                                {"TARIH", day.toString(Qt::ISODate)},
                                {"VALOR", day.addDays(30).toString(Qt::ISODate)},
                                {"BELGE", QStringLiteral("A-0999")},
                                {"IZAHAT", QStringLiteral("Şantiyeye acil kereste")},
                                {"Adresg1", QStringLiteral("Konak Şantiyesi")},
                                {"Adresg2", QStringLiteral("İzmir")},
                                {"Ek1", QStringLiteral("İş 99")},
                                {"lines", QJsonArray{line}}});
}

}  // namespace

GroupStock stockCatalogue(const Poster& post, int rounds, QRandomGenerator& random) {
  GroupStock stock;
  for (int round = 0; round < rounds; ++round) {
    for (const DemoGroup& g : groups()) {
      const QString code = groupCode(g, round);
      post(QStringLiteral("group"),
           {{"GrupKodu", code},
            {"Tanim", QString::fromUtf8(g.name) +
                          (round ? QStringLiteral(" (%1)").arg(round + 1) : QString())},
            {"TGrup", QString(QLatin1Char(g.kind))},
            {"Tm1", g.thickness},
            {"Tm2", g.width},
            {"Tm3", g.pieces},
            {"Birim", QLatin1String(g.unit)},
            {"KDV", 20},
            {"Dvz", QLatin1String(g.currency)},
            {"Fiyat", g.price},
            {"HesTip", QLatin1String(g.accounting)},
            {"Takip", QString(QLatin1Char(g.kind))}});
      std::vector<int> lengths = g.lengths;
      if (lengths.empty()) lengths = {0};
      QJsonArray lines;
      double total = 0;
      // The large catalogue's later rounds carry every product in a second quality too.
      const std::size_t qualities = round ? 2 : 1;
      for (std::size_t i = 0; i < lengths.size() * qualities; ++i) {
        const int length = lengths[i % lengths.size()];
        const bool second = i >= lengths.size();
        const QString product =
            length > 0
                ? QStringLiteral("%1%2").arg(second ? 'K' : 'B').arg(length, 4, 10, QChar('0'))
                : QStringLiteral("%1%2").arg(second ? 'T' : 'S').arg(i + 1, 4, 10, QChar('0'));
        const double unit = unitQuantity(g, length);
        post(QStringLiteral("product"),
             {{"GrupKodu", code},
              {"UrunKodu", product},
              // The second quality's mark may cut a long name: a card holds 40 characters.
              {"Tanim", (QString::fromUtf8(g.name) +
                         (length > 0 ? QStringLiteral(" %1 mm").arg(length) : QString()) +
                         (second ? QStringLiteral(" 2. kalite") : QString()))
                            .left(40)},
              {"Tm1", length},
              {"BirimMik", std::round(unit * 1e8) / 1e8}});
        if (g.kind == 'H') continue;
        const int pieces = 20 + static_cast<int>(random.bounded(400));
        lines.append(QJsonObject{{"DepKodu", product}, {"MevAd", pieces}});
        total += pieces * unit;
      }
      // Most groups bring stock into the year; services never do. The group sold below a
      // product's stock always does: its other products cover that sale.
      if (g.kind == 'H') continue;
      const bool without = random.bounded(5) == 0;
      if (without && !(round == 0 && QLatin1String(g.code) == QLatin1String(kOversoldGroup))) {
        continue;
      }
      const double quantity = std::round(total * 1000) / 1000;
      post(QStringLiteral("stock-opening"),
           {{"GrKodu", code},
            {"GFiyat", std::round(stockPrice(g) * 0.8 * 100) / 100},
            {"GToplam", quantity},
            {"lines", lines}});
      stock[code] = quantity;
    }
  }
  return stock;
}

void januaryDocuments(const Poster& post, const QStringList& customers,
                      const QStringList& suppliers, int rounds, int count, int year,
                      GroupStock stock, QRandomGenerator& random) {
  std::vector<const DemoGroup*> goods;
  for (const DemoGroup& g : groups()) {
    if (g.kind == 'P' || g.kind == 'K') goods.push_back(&g);
  }
  // A week's trade: purchases, sales, an order, and a return of each side that takes back half of
  // a line of an earlier document of the same firm, so every customer still owes and every
  // supplier is still owed.
  const char* kinds[] = {"1", "5", "5", "Z", "2", "6", "5", "1"};
  const char* states[] = {"", "0", "1", "2", "X"};
  const char* sites[] = {"Konak Şantiyesi", "Bornova Depo", "Karşıyaka Villa Projesi",
                         "Çiğli Fabrika Ofisi"};
  // Every document as it was made, posted or not, so that a return finds the one it takes back.
  std::vector<QJsonObject> made;
  auto isSale = [](const QString& kind) {
    return kind == QLatin1String("5") || kind == QLatin1String("6") || kind == QLatin1String("Z");
  };
  for (int i = 0; i < count; ++i) {
    const QString kind = QLatin1String(kinds[i % 8]);
    const bool sale = isSale(kind);
    // Sales and returns to the supplier take stock out; the documents come in date order, so what
    // came in before is there when they are dated.
    const bool out = kind == QLatin1String("5") || kind == QLatin1String("6");
    const bool in = kind == QLatin1String("1") || kind == QLatin1String("2");
    const QDate day(year, 1, 2 + (i * 28) / std::max(1, count));
    QJsonObject document{{"T", kind},
                         {"OK", QLatin1String(states[i % 5])},
                         {"TARIH", day.toString(Qt::ISODate)},
                         {"VALOR", day.addDays(30).toString(Qt::ISODate)},
                         {"BELGE", QStringLiteral("A-%1").arg(1000 + i)},
                         {"IZAHAT", QStringLiteral("Ocak %1 belgesi").arg(i + 1)}};
    QJsonArray lines;
    const int back = kind == QLatin1String("2") ? 3 : kind == QLatin1String("6") ? 5 : 0;
    if (back > 0 && i >= back) {
      const QJsonObject earlier = made[i - back];
      document.insert(QStringLiteral("FIRMAKOD"), earlier.value(QStringLiteral("FIRMAKOD")));
      QJsonObject line = earlier.value(QStringLiteral("lines")).toArray().first().toObject();
      const QString code = line.value(QStringLiteral("GrupKodu")).toString();
      double left = stock[code];
      QJsonArray depot;
      double quantity = 0;
      for (const QJsonValue& v : line.value(QStringLiteral("depot")).toArray()) {
        QJsonObject row = v.toObject();
        const double unit = row.take(QStringLiteral("BirimMik")).toDouble();
        int pieces = row.value(QStringLiteral("Miktar")).toInt() / 2;
        if (out) pieces = piecesOutOf(pieces, unit, left);
        if (pieces < 1) continue;
        quantity += pieces * unit;
        row.insert(QStringLiteral("Miktar"), pieces);
        for (const char* field : {"Sira", "Onay", "Sevk"}) row.remove(QLatin1String(field));
        if (sale) row.insert(QStringLiteral("Sira"), 1);
        depot.append(row);
      }
      if (!depot.isEmpty()) {
        line.insert(QStringLiteral("depot"), depot);
        line.insert(QStringLiteral("Miktar"), std::round(quantity * 1000) / 1000);
        line.remove(QStringLiteral("Tarih"));
        if (sale) line.insert(QStringLiteral("Tarih"), day.toString(Qt::ISODate));
        const double groupQuantity = line.value(QStringLiteral("Miktar")).toDouble();
        stock[code] += in ? groupQuantity : -groupQuantity;
        lines.append(line);
      }
    } else {
      const bool withSupplier = kind == QLatin1String("1") || kind == QLatin1String("6");
      const QStringList& firms = withSupplier ? suppliers : customers;
      document.insert(QStringLiteral("FIRMAKOD"),
                      firms[static_cast<int>(random.bounded(firms.size()))]);
      const int round = static_cast<int>(random.bounded(rounds));
      std::vector<const DemoGroup*> used;
      const int lineCount = 1 + static_cast<int>(random.bounded(3));
      for (int l = 0; l < lineCount; ++l) {
        const std::size_t drawn = random.bounded(static_cast<int>(goods.size()));
        const DemoGroup* g = goods[drawn];
        if (out) {
          // Sold from what there is: the next group that has some when the drawn one has none.
          g = nullptr;
          for (std::size_t k = 0; k < goods.size() && !g; ++k) {
            const DemoGroup* next = goods[(drawn + k) % goods.size()];
            const double onePiece = unitQuantity(*next, next->lengths.front());
            if (std::find(used.begin(), used.end(), next) == used.end() &&
                stock[groupCode(*next, round)] >= onePiece) {
              g = next;
            }
          }
          if (!g) continue;
        }
        if (std::find(used.begin(), used.end(), g) != used.end()) continue;
        used.push_back(g);
        const QString code = groupCode(*g, round);
        // The second sale of a week is half distributed over the depot on its first line: the
        // rest still waits for allocation, and leaves the group too.
        const double share = kind == QLatin1String("5") && i % 8 == 2 && l == 0 ? 2 : 1;
        double left = stock[code] / share;
        QJsonArray depot;
        double quantity = 0;
        const int products =
            1 + static_cast<int>(random.bounded(std::min<int>(3, int(g->lengths.size()))));
        for (int p = 0; p < products; ++p) {
          const int length = g->lengths[p];
          int pieces = 5 + static_cast<int>(random.bounded(60));
          const double unit = unitQuantity(*g, length);
          if (out) pieces = piecesOutOf(pieces, unit, left);
          if (pieces < 1) continue;
          quantity += pieces * unit;
          QJsonObject row{{"UrunKodu", QStringLiteral("B%1").arg(length, 4, 10, QChar('0'))},
                          {"Miktar", pieces},
                          {"BirimMik", unit}};
          if (sale) {
            // Two dispatch instructions a document: the first went out, the second waits.
            const int instruction = 1 + p % 2;
            const bool sent = instruction == 1 && kind != QLatin1String("Z");
            row.insert(QStringLiteral("Sira"), instruction);
            row.insert(QStringLiteral("Onay"), sent ? QStringLiteral("E") : QStringLiteral("H"));
            if (sent) row.insert(QStringLiteral("Sevk"), day.addDays(2).toString(Qt::ISODate));
          }
          depot.append(row);
        }
        // Drawn even for a line left out, so that the lines after it draw what they always did.
        const double price =
            std::round(stockPrice(*g) * (0.9 + random.bounded(20) / 100.0) * 100) / 100;
        const int discount = static_cast<int>(random.bounded(3)) * 5;
        if (depot.isEmpty()) continue;
        const double groupQuantity = std::round(quantity * share * 1000) / 1000;
        if (in) stock[code] += groupQuantity;
        if (out) stock[code] -= groupQuantity;
        QJsonObject line{{"GrupKodu", code},
                         {"Miktar", groupQuantity},
                         {"Fiyat", price},
                         {"Indirim", discount},
                         {"depot", depot}};
        if (sale) line.insert(QStringLiteral("Tarih"), day.addDays(l).toString(Qt::ISODate));
        lines.append(line);
      }
    }
    document.insert(QStringLiteral("lines"), lines);
    made.push_back(document);
    // Nothing left to give: the document is not posted.
    if (lines.isEmpty()) continue;
    if (sale) {
      document.insert(QStringLiteral("Adresg1"), QString::fromUtf8(sites[i % 4]));
      document.insert(QStringLiteral("Adresg2"), QStringLiteral("İzmir"));
      document.insert(QStringLiteral("Ek1"), QStringLiteral("İş %1").arg(100 + i));
    }
    // What post reads: the unit quantities are the products' own.
    QJsonArray cleaned;
    for (const QJsonValue& v : lines) {
      QJsonObject line = v.toObject();
      QJsonArray depot;
      for (const QJsonValue& r : line.value(QStringLiteral("depot")).toArray()) {
        QJsonObject row = r.toObject();
        row.remove(QStringLiteral("BirimMik"));
        depot.append(row);
      }
      line.insert(QStringLiteral("depot"), depot);
      cleaned.append(line);
    }
    document.insert(QStringLiteral("lines"), cleaned);
    post(sale ? QStringLiteral("sale") : QStringLiteral("purchase"), document);
  }
  oversold(post, customers.front(), year, stock);
}

}  // namespace tolvek::cli::demofirm
