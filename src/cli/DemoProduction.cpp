#include "cli/DemoProduction.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>

namespace tolvek::cli::demofirm {

namespace {

struct Level {
  const char* code;
  const char* name;
  const char* track;  // Takip
  const char* unit;
  double unitPerPiece;  // of the products, in the group's unit
  const char* machine;  // that makes this level from the one before
};

// The chain, each level made from the one before it.
const Level kChain[] = {
    {"IKERESTE", "Meşe Kereste (imalat)", "K", "m3", 0.05, ""},
    {"ILAMEL", "Meşe Lamel 10 mm", "K", "m2", 0.4, "LMK"},
    {"IHAMPARKE", "Ham Meşe Parke 14 mm", "P", "m2", 0.48, "PLN"},
    {"ICILALI", "Cilalı Meşe Parke 14 mm", "P", "m2", 0.48, "CLA"},
};
const int kLengths[] = {600, 1200};

QString groupCode(int level, int round) {
  return QLatin1String(kChain[level].code) +
         (round ? QStringLiteral("-%1").arg(round + 1) : QString());
}

QString productCode(int length) { return QStringLiteral("B%1").arg(length, 4, 10, QChar('0')); }

// The group's units one piece of `length` mm of the level's products holds, as on their cards.
double unitQuantity(const Level& l, int length) { return l.unitPerPiece * length / 1200; }

// `pieces` of every length: the group quantity is what those depot rows hold.
QJsonObject timberPurchase(const QString& supplier, const QString& group, const QDate& day,
                           int pieces, double price) {
  QJsonArray depot;
  double quantity = 0;
  for (const int length : kLengths) {
    depot.append(QJsonObject{{"UrunKodu", productCode(length)}, {"Miktar", pieces}});
    quantity += pieces * unitQuantity(kChain[0], length);
  }
  return {{"T", "1"},
          {"OK", "1"},
          {"FIRMAKOD", supplier},
          {"TARIH", day.toString(Qt::ISODate)},
          {"VALOR", day.toString(Qt::ISODate)},
          {"IZAHAT", QStringLiteral("İmalat için kereste")},
          {"lines", QJsonArray{QJsonObject{{"GrupKodu", group},
                                           {"Miktar", std::round(quantity * 1000) / 1000},
                                           {"Fiyat", price},
                                           {"depot", depot}}}}};
}

}  // namespace

void productionSlips(const Poster& post, const QString& supplier, int rounds, int count,
                     const QDate& first, const QDate& last, QRandomGenerator& random) {
  const struct {
    const char* code;
    const char* name;
    double perMinute;
  } machines[] = {{"LMK", "Lamel kesim", 1.20},
                  {"PLN", "Planya", 0.85},
                  {"ZMP", "Zımpara", 0.60},
                  {"CLA", "Cila hattı", 1.75}};
  for (const auto& m : machines) {
    post(QStringLiteral("machine"),
         {{"MakKodu", m.code}, {"MakAdi", QString::fromUtf8(m.name)}, {"MakFiyat", m.perMinute}});
  }
  // Pieces on hand per group and product, so that a slip takes only what the chain has made.
  std::map<QString, std::map<int, int>> onHand;
  for (int round = 0; round < rounds; ++round) {
    for (int level = 0; level < 4; ++level) {
      const Level& l = kChain[level];
      const QString code = groupCode(level, round);
      post(QStringLiteral("group"), {{"GrupKodu", code},
                                     {"Tanim", QString::fromUtf8(l.name)},
                                     {"Takip", QLatin1String(l.track)},
                                     {"Birim", QLatin1String(l.unit)},
                                     {"Dvz", "YTL"},
                                     {"KDV", 20},
                                     {"HesTip", "152.01"}});
      for (const int length : kLengths) {
        post(QStringLiteral("product"),
             {{"GrupKodu", code},
              {"UrunKodu", productCode(length)},
              {"Tanim", QStringLiteral("%1 %2 mm").arg(QString::fromUtf8(l.name)).arg(length)},
              {"Tm1", length},
              {"BirimMik", unitQuantity(l, length)}});
      }
    }
    const QString timber = groupCode(0, round);
    post(QStringLiteral("purchase"), timberPurchase(supplier, timber, first.addDays(1), 400, 9200));
    for (const int length : kLengths) onHand[timber][length] += 400;
  }

  const char* states[] = {"", "1", "2", "X", "1"};
  const int span = std::max<qint64>(1, first.addDays(2).daysTo(last));
  for (int i = 0; i < count; ++i) {
    const int round = (i / 3) % rounds;
    const int level = 1 + i % 3;  // the level this slip makes
    const QDate day = first.addDays(2 + static_cast<qint64>(i) * span / std::max(1, count));
    const QString from = groupCode(level - 1, round);
    const QString to = groupCode(level, round);
    // Timber runs short over a long year: another delivery when it does.
    if (level == 1 && onHand[from][kLengths[0]] < 60) {
      post(QStringLiteral("purchase"),
           timberPurchase(supplier, from, day, 300, 9200 + random.bounded(800)));
      for (const int length : kLengths) onHand[from][length] += 300;
    }
    QJsonArray consumed, produced;
    for (const int length : kLengths) {
      const int pieces = std::min(onHand[from][length], 20 + static_cast<int>(random.bounded(40)));
      if (pieces < 1) continue;
      onHand[from][length] -= pieces;
      consumed.append(QJsonObject{{"UrunKodu", productCode(length)}, {"Cikis", pieces}});
      // Cutting and planing lose a little: nine pieces made of ten.
      const int made = std::max(1, pieces * 9 / 10);
      onHand[to][length] += made;
      produced.append(QJsonObject{{"UrunKodu", productCode(length)}, {"Giris", made}});
    }
    if (consumed.isEmpty()) continue;
    const QString date = day.toString(Qt::ISODate);
    post(QStringLiteral("production"),
         {{"ETarih", date},
          {"CTarih", date},
          {"GTarih", date},
          {"Makine", QLatin1String(kChain[level].machine)},
          {"EdOnay", QLatin1String(states[i % 5])},
          {"EditIz1", QStringLiteral("%1 > %2").arg(from, to)},
          {"Edit1", QStringLiteral("İş emri %1").arg(5000 + i)},
          {"Edit2", QString::fromUtf8(kChain[level].name)},
          {"CikG", QJsonArray{QJsonObject{{"GrupKodu", from}, {"lines", consumed}}}},
          {"GirG", QJsonArray{QJsonObject{{"GrupKodu", to}, {"lines", produced}}}}});
  }
  // Found late, entered under its own early date: every chain's timber costs more than the slips
  // were priced at, until "Imalat Güncelle" prices them again.
  for (int round = 0; round < rounds; ++round) {
    post(QStringLiteral("purchase"),
         timberPurchase(supplier, groupCode(0, round), first.addDays(1), 200, 12800));
  }
}

}  // namespace tolvek::cli::demofirm
