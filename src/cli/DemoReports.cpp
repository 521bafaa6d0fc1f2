/*
 * Posts a small fixed trade for the reports. It creates five groups with one product each and
 * opening stock, then, from February on, a purchase on the 3rd and a sale on the 12th of each
 * month. March adds a return each way, April a customer order and a sample handout, and May a
 * production slip and a cash sale. Each date is compared with `last` before posting. The first one
 * past it ends the whole month loop, so nothing is ever dated after the last day. line(),
 * document() and sale() build the JSON that the poster receives.
 */
#include "cli/DemoReports.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace tolvek::cli::demofirm {

namespace {

struct ReportGroup {
  const char* code;
  const char* name;
  const char* track;       // Takip
  const char* unit;        // Birim
  const char* accounting;  // HesTip; empty for the group that has none
  const char* product;
  double unitPerPiece;  // BirimMik
  double price;
  // Zero means no stock-opening record is posted for the group.
  int opening;  // pieces brought into the year
};

// Two timber groups on "150.01", two accessories on "153.02", one group without a code. The
// skirting is also what the slip makes from beech.
const ReportGroup kGroups[] = {
    {"KKAYINBUH50", "Buharlı Kayın Kereste 50 mm", "K", "m3", "150.01", "B2000", 0.015, 14500, 300},
    {"KGURGEN30", "Gürgen Kereste 30 mm", "K", "m3", "150.01", "B2000", 0.009, 12800, 200},
    {"ASUPURGELIK", "Kayın Süpürgelik 8 cm", "M", "m", "153.02", "B2400", 2.4, 65, 700},
    {"AGECIS", "Geçiş Profili", "M", "ad", "153.02", "S0001", 1, 140, 0},
    {"NNUMUNE", "Numune Kutusu", "M", "ad", "", "S0001", 1, 250, 40},
};

// Indices into kGroups; their order must match the array's.
enum { Beech, Hornbeam, Skirting, Profile, Sample };

// Three decimals, as group quantities are posted: 40 hornbeam pieces × 0.009 = 0.36 m3.
double rounded(double v) { return std::round(v * 1000) / 1000; }

// A document line of `pieces` of the group's one product; a sale's depot row waits for dispatch
// unless `sent`.
QJsonObject line(const ReportGroup& g, int pieces, double price, const QDate& day, bool sale,
                 bool sent = true) {
  // The depot row counts pieces of the product, while the group line counts group units: 80
  // skirting pieces become Miktar 80 × 2.4 = 192 m.
  QJsonObject row{{"UrunKodu", QLatin1String(g.product)}, {"Miktar", pieces}};
  QJsonObject l{{"GrupKodu", QLatin1String(g.code)},
                {"Miktar", rounded(pieces * g.unitPerPiece)},
                {"Fiyat", price}};
  // Only sales carry Sira, Onay, the line date and, when sent, Sevk; an unsent line has Onay "H"
  // and no Sevk.
  if (sale) {
    row.insert(QStringLiteral("Sira"), 1);
    row.insert(QStringLiteral("Onay"), sent ? QStringLiteral("E") : QStringLiteral("H"));
    if (sent) row.insert(QStringLiteral("Sevk"), day.toString(Qt::ISODate));
    l.insert(QStringLiteral("Tarih"), day.toString(Qt::ISODate));
  }
  l.insert(QStringLiteral("depot"), QJsonArray{row});
  return l;
}

// Type codes pass through as given; reportTrade posts types "1" and "2" as purchases and "5", "6"
// and "Z" as sales.
QJsonObject document(const char* type, const QString& account, const QDate& day,
                     const QString& note, const QJsonArray& lines) {
  // Value date = document date: the rates run no further than the last day.
  return {{"T", QLatin1String(type)},
          {"OK", QStringLiteral("1")},
          {"FIRMAKOD", account},
          {"TARIH", day.toString(Qt::ISODate)},
          {"VALOR", day.toString(Qt::ISODate)},
          {"IZAHAT", note},
          {"lines", lines}};
}

QJsonObject sale(const char* type, const QString& account, const QDate& day, const QString& note,
                 const QJsonArray& lines) {
  QJsonObject d = document(type, account, day, note, lines);
  // A sale is a document with the two delivery address fields added.
  d.insert(QStringLiteral("Adresg1"), QStringLiteral("Bornova Depo"));
  d.insert(QStringLiteral("Adresg2"), QStringLiteral("İzmir"));
  return d;
}

}  // namespace

void reportTrade(const Poster& post, const QString& customer, const QString& supplier, int year,
                 const QDate& last) {
  for (const ReportGroup& g : kGroups) {
    post(QStringLiteral("group"), {{"GrupKodu", QLatin1String(g.code)},
                                   {"Tanim", QString::fromUtf8(g.name)},
                                   {"Takip", QLatin1String(g.track)},
                                   {"Birim", QLatin1String(g.unit)},
                                   {"Dvz", "YTL"},
                                   {"KDV", 20},
                                   {"Fiyat", g.price},
                                   {"HesTip", QLatin1String(g.accounting)}});
    // Each group gets its single product card, whose BirimMik is the same unitPerPiece used for
    // line quantities.
    post(QStringLiteral("product"), {{"GrupKodu", QLatin1String(g.code)},
                                     {"UrunKodu", QLatin1String(g.product)},
                                     {"Tanim", QString::fromUtf8(g.name)},
                                     {"BirimMik", g.unitPerPiece}});
    if (g.opening == 0) continue;
    // Opening stock is priced at 80% of list. Its group total is pieces × unitPerPiece: beech 300
    // × 0.015 = 4.5 m3.
    post(QStringLiteral("stock-opening"),
         {{"GrKodu", QLatin1String(g.code)},
          {"GFiyat", g.price * 0.8},
          {"GToplam", rounded(g.opening * g.unitPerPiece)},
          {"lines",
           QJsonArray{QJsonObject{{"DepKodu", QLatin1String(g.product)}, {"MevAd", g.opening}}}}});
  }
  const auto& k = kGroups;
  // February through December; a month is posted only as far as its dates stay within `last`.
  for (int month = 2; month <= 12; ++month) {
    const QDate bought(year, month, 3);
    const QDate sold(year, month, 12);
    // break, not continue: months run in date order, so once a date passes `last` every later one
    // does too.
    if (bought > last) break;
    post(QStringLiteral("purchase"),
         document("1", supplier, bought, QStringLiteral("Kereste ve aksesuar alımı %1").arg(month),
                  {line(k[Beech], 60, k[Beech].price, bought, false),
                   line(k[Hornbeam], 40, k[Hornbeam].price, bought, false),
                   line(k[Profile], 30, k[Profile].price * 0.7, bought, false)}));
    // The purchase above is already posted when the same month's sale falls past the last day.
    if (sold > last) break;
    // Every third month's hornbeam leaves without its dispatch.
    post(QStringLiteral("sale"),
         sale("5", customer, sold, QStringLiteral("Kereste satışı %1").arg(month),
              {line(k[Beech], 50, k[Beech].price * 1.3, sold, true),
               line(k[Hornbeam], 30, k[Hornbeam].price * 1.3, sold, true, month % 3 != 0),
               line(k[Skirting], 80, k[Skirting].price, sold, true),
               line(k[Profile], 20, k[Profile].price, sold, true, false)}));
    // Half of March's 50 sold beech comes back from the customer at the sale price. 20 of the 40
    // bought hornbeam go back to the supplier at the purchase price.
    if (month == 3) {
      // Half of a line back each way, after the documents they come from.
      const QDate back(year, 3, 20);
      if (back > last) break;
      post(QStringLiteral("purchase"),
           document("2", customer, back, QStringLiteral("Satıştan iade"),
                    {line(k[Beech], 25, k[Beech].price * 1.3, back, false)}));
      post(QStringLiteral("sale"), sale("6", supplier, back, QStringLiteral("Alıştan iade"),
                                        {line(k[Hornbeam], 20, k[Hornbeam].price, back, true)}));
    }
    if (month == 4) {
      // A 400-piece skirting order whose depot row stays unsent, and 30 of the 40 sample boxes
      // brought into the year.
      const QDate ordered(year, 4, 22);
      if (ordered > last) break;
      post(QStringLiteral("sale"),
           sale("Z", customer, ordered, QStringLiteral("Mayıs teslim sipariş"),
                {line(k[Skirting], 400, k[Skirting].price, ordered, true, false)}));
      post(QStringLiteral("sale"), sale("5", customer, ordered, QStringLiteral("Numune dağıtımı"),
                                        {line(k[Sample], 30, k[Sample].price, ordered, true)}));
    }
    if (month == 5) {
      const QDate made(year, 5, 18);
      const QDate cash(year, 5, 25);
      if (made > last) break;
      const QString date = made.toString(Qt::ISODate);
      // Consumes 20 beech pieces and produces 300 skirting pieces on machine PLN, which
      // productionSlips posts and demo runs before this.
      post(QStringLiteral("production"),
           {{"ETarih", date},
            {"CTarih", date},
            {"GTarih", date},
            {"Makine", QStringLiteral("PLN")},
            {"EdOnay", QStringLiteral("1")},
            {"EditIz1", QStringLiteral("KKAYINBUH50 > ASUPURGELIK")},
            {"Edit1", QStringLiteral("İş emri 7001")},
            {"Edit2", QStringLiteral("Süpürgelik")},
            {"CikG",
             QJsonArray{QJsonObject{
                 {"GrupKodu", QLatin1String(k[Beech].code)},
                 {"lines", QJsonArray{QJsonObject{{"UrunKodu", QLatin1String(k[Beech].product)},
                                                  {"Cikis", 20}}}}}}},
            {"GirG",
             QJsonArray{QJsonObject{
                 {"GrupKodu", QLatin1String(k[Skirting].code)},
                 {"lines", QJsonArray{QJsonObject{{"UrunKodu", QLatin1String(k[Skirting].product)},
                                                  {"Giris", 300}}}}}}}});
      if (cash > last) break;
      // Posted to account 100.01, not the customer passed in; the cash date is checked separately
      // after the slip is posted.
      post(QStringLiteral("sale"),
           sale("5", QStringLiteral("100.01"), cash, QStringLiteral("Peşin satış"),
                {line(k[Skirting], 25, k[Skirting].price, cash, true),
                 line(k[Sample], 2, k[Sample].price, cash, true)}));
    }
  }
}

}  // namespace tolvek::cli::demofirm
