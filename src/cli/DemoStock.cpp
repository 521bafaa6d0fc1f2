#include "cli/DemoStock.h"

#include <QJsonArray>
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

}  // namespace

void stockCatalogue(const Poster& post, int rounds, QRandomGenerator& random) {
  for (int round = 0; round < rounds; ++round) {
    for (const DemoGroup& g : groups()) {
      const QString code =
          QLatin1String(g.code) + (round ? QStringLiteral("-%1").arg(round + 1) : QString());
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
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int length = lengths[i];
        const QString product = length > 0 ? QStringLiteral("B%1").arg(length, 4, 10, QChar('0'))
                                           : QStringLiteral("S%1").arg(i + 1, 4, 10, QChar('0'));
        const double unit = unitQuantity(g, length);
        post(QStringLiteral("product"),
             {{"GrupKodu", code},
              {"UrunKodu", product},
              {"Tanim", QString::fromUtf8(g.name) +
                            (length > 0 ? QStringLiteral(" %1 mm").arg(length) : QString())},
              {"Tm1", length},
              {"BirimMik", std::round(unit * 1e8) / 1e8}});
        if (g.kind == 'H') continue;
        const int pieces = 20 + static_cast<int>(random.bounded(400));
        lines.append(QJsonObject{{"DepKodu", product}, {"MevAd", pieces}});
        total += pieces * unit;
      }
      // Most groups bring stock into the year; services never do.
      if (g.kind == 'H' || random.bounded(5) == 0) continue;
      post(QStringLiteral("stock-opening"), {{"GrKodu", code},
                                             {"GFiyat", std::round(g.price * 0.8 * 100) / 100},
                                             {"GToplam", std::round(total * 1000) / 1000},
                                             {"lines", lines}});
    }
  }
}

}  // namespace tolvek::cli::demofirm
