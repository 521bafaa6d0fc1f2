// demo: a consistent demo firm: cards, openings and rates posted through post's own code, the
// year's vouchers checked as post checks them and written by the voucher store in bulk.
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "app/PeriodDatabase.h"
#include "cli/Commands.h"
#include "cli/DemoProduction.h"
#include "cli/DemoReports.h"
#include "cli/DemoStock.h"
#include "cli/DemoVolume.h"
#include "cli/DemoYear.h"
#include "cli/PostKinds.h"
#include "data/CodeValues.h"
#include "data/Errors.h"
#include "documents/Document.h"
#include "vouchers/Voucher.h"

namespace tolvek::cli {

namespace {

// What the demo firm's own data could not pass: a fault of the demo, named with the kind.
[[noreturn]] void refused(const QString& kind, const Refusal& refusal) {
  throw Failure(QStringLiteral("demo %1: %2").arg(kind, refusal.text));
}

class DemoPoster {
 public:
  explicit DemoPoster(TDM& dm) : run_(dm) {}
  void post(const QString& kind, QJsonObject object) {
    object.insert(QStringLiteral("kind"), kind);
    const auto fn = postKind(kind);
    if (!fn) throw Failure(QStringLiteral("demo: bilinmeyen kayıt türü %1").arg(kind));
    const Posted p = (*fn)(run_, Fields(object));
    if (p.refusal) refused(kind, *p.refusal);
    ++count_;
  }
  int count() const { return count_; }

 private:
  PostRun run_;
  int count_ = 0;
};

struct Firm {
  const char* name;
  const char* city;
  const char* person;
};

const Firm kCustomers[] = {
    {"Akdeniz Yapı Market", "Antalya", "Serkan Aydın"},
    {"Boğaziçi İnşaat A.Ş.", "İstanbul", "Elif Şahin"},
    {"Çağdaş Mobilya", "Bursa", "Mehmet Öztürk"},
    {"Doğa Parke Dekorasyon", "İzmir", "Ayşe Kılıç"},
    {"Ege Ahşap Ltd. Şti.", "Denizli", "Hüseyin Çelik"},
    {"Fırat Yapı Malzemeleri", "Elazığ", "Zeynep Arslan"},
    {"Göksu Otel İşletmeleri", "Mersin", "Burak Yıldız"},
    {"Hisar Konut Kooperatifi", "Ankara", "Fatma Doğan"},
    {"Işık Dekor", "Eskişehir", "Cengiz Kaya"},
    {"Karadeniz Kereste", "Trabzon", "Gülşen Aksoy"},
    {"Lale Mimarlık", "Konya", "Ömer Güneş"},
    {"Marmara Zemin Sistemleri", "Kocaeli", "Seda Yılmaz"},
    {"Nehir Ev Tekstil", "Adana", "İsmail Koç"},
    {"Orman Ürünleri Pazarlama", "Kastamonu", "Derya Şimşek"},
    {"Park Residence Yönetimi", "İstanbul", "Tuncay Erdem"},
};

const Firm kSuppliers[] = {
    {"Anadolu Orman Ürünleri", "Bolu", "Kemal Yurt"},
    {"Baltık Timber Export", "Riga", "Janis Ozols"},
    {"Çınar Tutkal Kimya", "İstanbul", "Nur Altun"},
    {"Deniz Nakliyat", "İzmir", "Oğuz Tekin"},
    {"Emre Hırdavat", "Ankara", "Emre Uçar"},
    {"Fagus Holz GmbH", "Köln", "Klaus Weber"},
    {"Güney Vernik Boya", "Gaziantep", "Hatice Polat"},
    {"Hanse Parkett AG", "Hamburg", "Jens Möller"},
    {"İpek Ambalaj", "Bursa", "Sibel Kurt"},
    {"Kuzey Enerji Dağıtım", "Samsun", "Rıza Karaca"},
};

}  // namespace

// What a size makes. The large firm is the benchmark firm: about 500 accounts, 1,000 groups,
// 500,000 account rows, a million stock lines, a million and a half depot rows, 20,000 slips.
struct Volume {
  int firmRounds = 1;       // of the 15 customers and 10 suppliers
  int catalogueRounds = 1;  // of the 25 groups
  int chains = 1;           // production chains of four groups
  int slips = 40;
  int vouchers = 400;
  int documents = 0;  // made in bulk, beside the January ones posted one by one
};

Volume volumeOf(const QString& size, int scale) {
  if (size == QLatin1String("small")) return {};
  return {19, 38, 10, 20000 / scale, 190000 / scale, 100000 / scale};
}

// The progress of a long demo, on standard error: what was written, and the time so far.
class Progress {
 public:
  explicit Progress(QTextStream& err) : err_(err) { clock_.start(); }
  void operator()(const QString& what) {
    err_ << QStringLiteral("[%1 s] ").arg(clock_.elapsed() / 1000.0, 0, 'f', 1) << what << '\n';
    err_.flush();
  }
  double seconds() const { return clock_.elapsed() / 1000.0; }

 private:
  QTextStream& err_;
  QElapsedTimer clock_;
};

int demo(const Options& o, Io io) {
  o.allowOnly({"size", "seed", "today", "scale"});
  const QString size = o.value(QStringLiteral("size"), QStringLiteral("small"));
  if (size != QLatin1String("small") && size != QLatin1String("large")) {
    throw UsageError(QStringLiteral("--size small ya da large olmalı."));
  }
  // A fraction of the large firm's rows (--scale 10: a tenth), for a quicker measurement.
  const auto scale = o.whole(QStringLiteral("scale"));
  if (scale && (*scale < 1 || *scale > 1000 || size != QLatin1String("large"))) {
    throw UsageError(QStringLiteral("--scale yalnız --size large ile, 1 ile 1000 arasında olur."));
  }
  const Volume volume = volumeOf(size, static_cast<int>(scale.value_or(1)));
  const bool large = size == QLatin1String("large");
  Progress progress(io.err);
  const quint32 seed = static_cast<quint32>(o.whole(QStringLiteral("seed")).value_or(1));
  // With the seed, the only input: the same day and seed make the same firm.
  const QDate today = o.date(QStringLiteral("today")).value_or(QDate::currentDate());
  const ConnectionSettings settings = o.connection(QStringLiteral("tlvkd202601"));
  NewPeriod p;
  p.databaseName = settings.database;
  p.companyName = QStringLiteral("Demo Parke ve Kereste Tic. Ltd. Şti.");
  p.openingDate = QDate(2026, 1, 1);
  {
    ConnectionSettings server = settings;
    server.database.clear();
    Connection connection(server);
    connectOrFail(connection);
    createPeriodDatabase(connection, p);
  }

  const auto dm = openWritingSession(settings, io);
  DemoPoster poster(*dm);
  QRandomGenerator random(seed);

  poster.post("company", {{"ADRES1", "Organize Sanayi Bölgesi 4. Cadde No: 12"},
                          {"SEHIR", "İzmir"},
                          {"POSTA", "35620"},
                          {"ULKE", "Türkiye"},
                          {"VERGIDA", "Çiğli"},
                          {"VERGINO", "1234567890"},
                          {"TELEFON1", "0232 555 10 20"},
                          {"FAX", "0232 555 10 21"},
                          {"EMAIL", "muhasebe@demoparke.com.tr"},
                          {"KSTUT", 2},
                          {"KSMK", 3}});

  const int rounds = volume.firmRounds;
  std::vector<demofirm::DemoAccount> chart = demofirm::ledgers();
  const char* currencies[] = {"YTL", "YTL", "YTL", "USD", "EUR"};
  auto firms = [&](const Firm* list, int n, const char* prefix, const char* karton,
                   demofirm::Role role) {
    for (int round = 0; round < rounds; ++round) {
      for (int i = 0; i < n; ++i) {
        const int number = round * n + i + 1;
        const QString code =
            QStringLiteral("%1.%2").arg(QLatin1String(prefix)).arg(number, 3, 10, QChar('0'));
        const QString name = QString::fromUtf8(list[i].name) +
                             (round ? QStringLiteral(" %1").arg(round + 1) : QString());
        const QString currency = QLatin1String(currencies[(i + round) % 5]);
        // Most firms carry a balance into the year: customers owe, suppliers are owed.
        const qint64 opening =
            random.bounded(4) != 0 ? random.bounded(qint64(100000), qint64(9000000)) : 0;
        chart.push_back({code, name, currency, QLatin1String(karton), role,
                         role == demofirm::Role::Customer ? opening : -opening});
        poster.post(
            "address",
            {{"KARTON", code},
             {"ADI", name},
             {"ADRES1", QStringLiteral("%1. Sokak No: %2").arg(i + 3).arg(number * 7 % 90 + 1)},
             {"SEHIR", QString::fromUtf8(list[i].city)},
             {"ULKE", currency == QLatin1String("YTL") ? QStringLiteral("Türkiye") : QString()},
             {"TELEFON",
              QStringLiteral("0%1 %2 %3").arg(212 + i * 10).arg(300 + number).arg(4000 + i * 37)},
             {"YETKILI", QString::fromUtf8(list[i].person)},
             {"VERGINO", QStringLiteral("%1").arg(3000000000LL + number * 7919LL)}});
      }
    }
  };
  firms(kCustomers, std::size(kCustomers), "120", "MUS", demofirm::Role::Customer);
  firms(kSuppliers, std::size(kSuppliers), "320", "SAT", demofirm::Role::Supplier);
  for (const demofirm::DemoAccount& a : chart) {
    const bool customer = a.role == demofirm::Role::Customer;
    const bool supplier = a.role == demofirm::Role::Supplier;
    poster.post("account", {{"HESAPKOD", a.code},
                            {"TANIM", a.name},
                            {"TIP", a.currency},
                            {"KARTON", a.karton},
                            {"MHSBKODU", a.code.left(3)},
                            {"LIMITB", customer ? 250000.0 : 0.0},
                            {"LIMITA", supplier ? 500000.0 : 0.0}});
  }
  for (const demofirm::DemoAccount& a : chart) {
    if (a.openingCents == 0) continue;
    poster.post("opening", {{"FIRMAKOD", a.code},
                            {a.openingCents > 0 ? "BORC" : "ALACAK",
                             static_cast<double>(std::abs(a.openingCents)) / 100}});
  }

  // A generator of its own, so that the catalogue leaves the accounts' and vouchers' draws as
  // they were.
  QRandomGenerator stockRandom(seed * 7919u + 17u);
  demofirm::GroupStock opening = demofirm::stockCatalogue(
      [&](const QString& kind, const QJsonObject& object) { poster.post(kind, object); },
      volume.catalogueRounds, stockRandom);
  if (large)
    progress(QStringLiteral("hesaplar, açılışlar, stok kartları: %1 kayıt").arg(poster.count()));

  // The documents run from the opening date up to the day the demo is made, so that the panel's
  // window of the last days has rows; never past the period's last day.
  const QDate first = p.openingDate;
  const QDate last = std::clamp(today, first, first.addYears(1).addDays(-1));

  // Daily rates over the whole span, drifting as rates do: every document and value date has one.
  // The vouchers take the central bank selling rate of their day, as the voucher screen looks it
  // up.
  QHash<QString, std::vector<double>> selling;
  double usd = 35.20, eur = 36.55, gbp = 44.10;
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    for (auto [code, rate] :
         {std::pair{"USD", &usd}, std::pair{"EUR", &eur}, std::pair{"GBP", &gbp}}) {
      *rate *= 1.0 + (random.bounded(100) - 40) / 20000.0;
      const double sell = std::round(*rate * 10000) / 10000;
      const double buy = std::round(sell * 0.996 * 10000) / 10000;
      selling[QLatin1String(code)].push_back(sell);
      poster.post("rate", {{"Tarih", d.toString(Qt::ISODate)},
                           {"Doviz", code},
                           {"MerkezAl", buy},
                           {"MerkezSat", sell},
                           {"SerbestAl", std::round(buy * 1.002 * 10000) / 10000},
                           {"SerbestSat", std::round(sell * 1.003 * 10000) / 10000},
                           {"BankaAl", std::round(buy * 0.998 * 10000) / 10000},
                           {"BankaSat", std::round(sell * 1.006 * 10000) / 10000}});
    }
  }

  QStringList customers, suppliers;
  for (const demofirm::DemoAccount& a : chart) {
    if (a.role == demofirm::Role::Customer) customers << a.code;
    if (a.role == demofirm::Role::Supplier) suppliers << a.code;
  }
  if (large) progress(QStringLiteral("kurlar: %1 gün, 3 döviz").arg(first.daysTo(last) + 1));
  demofirm::januaryDocuments(
      [&](const QString& kind, const QJsonObject& object) { poster.post(kind, object); }, customers,
      suppliers, volume.catalogueRounds, large ? 400 : 40, first.year(), std::move(opening),
      stockRandom);
  demofirm::productionSlips(
      [&](const QString& kind, const QJsonObject& object) { poster.post(kind, object); },
      suppliers.front(), volume.chains, volume.slips, first, last, stockRandom);
  if (large) {
    progress(QStringLiteral("ocak evrakları ve %1 imalat fişi: toplam %2 kayıt")
                 .arg(volume.slips)
                 .arg(poster.count()));
  }
  demofirm::reportTrade(
      [&](const QString& kind, const QJsonObject& object) { poster.post(kind, object); },
      customers.front(), suppliers.front(), first.year(), last);

  demofirm::YearPlan plan;
  plan.first = first;
  plan.last = last;
  plan.vouchers = volume.vouchers;
  plan.accounts = chart;
  plan.busyCustomer = QStringLiteral("120.001");
  // As the rate look-up does: 1 for the local currency and for one without a rate.
  plan.rate = [&](const QString& currency, const QDate& day) {
    const auto it = selling.constFind(currency);
    return isLocalCurrency(currency) || it == selling.cend() ? 1.0 : it->at(first.daysTo(day));
  };
  std::vector<Voucher> year = demofirm::yearOfVouchers(plan, random);
  for (Voucher& v : year) {
    // Checked as post checks a new voucher: under the first number, before any is taken.
    v.number = 1;
    if (auto refusal = vouchers::checkSave(v, *dm, false))
      refused(QStringLiteral("voucher"), *refusal);
  }
  // A year of vouchers one save at a time would keep the clerk waiting a long while; written in
  // bulk they are the same rows.
  vouchers::saveNew(dm->connection(), year, dm->userId);
  qint64 written = poster.count() + static_cast<qint64>(year.size());
  if (large) {
    progress(QStringLiteral("dekontlar: %1 (tlvkc %2, tlvkx %1 satır)")
                 .arg(year.size())
                 .arg(2 * year.size()));
  }
  year = {};

  if (volume.documents > 0) {
    demofirm::VolumePlan bulk;
    bulk.first = first;
    bulk.last = last;
    bulk.documents = volume.documents;
    for (const demofirm::DemoAccount& a : chart) {
      if (a.role == demofirm::Role::Customer) bulk.customers.push_back(a);
      if (a.role == demofirm::Role::Supplier) bulk.suppliers.push_back(a);
    }
    bulk.busyCustomer = plan.busyCustomer;
    bulk.busyShare = 40;
    bulk.rate = plan.rate;
    qint64 made = 0, lines = 0, depot = 0;
    demofirm::yearOfDocuments(
        dm->connection(), bulk, stockRandom, 5000, [&](std::vector<Document>& batch) {
          for (const Document& d : batch) {
            if (auto refusal = documents::checkSave(d, *dm, false)) {
              refused(QStringLiteral("document"), *refusal);
            }
            lines += static_cast<qint64>(d.lines.size());
            depot += static_cast<qint64>(d.depot.size());
          }
          documents::saveNew(dm->connection(), batch, dm->userId);
          made += static_cast<qint64>(batch.size());
          progress(QStringLiteral("evraklar: %1 / %2 (tlvkc %1, tlvks %3, tlvkd %4 satır)")
                       .arg(made)
                       .arg(volume.documents)
                       .arg(lines)
                       .arg(depot));
        });
    written += made;
  }
  if (large) progress(QStringLiteral("bitti: %1 kayıt").arg(written));
  io.out << "demo " << p.databaseName << " (" << written << " kayıt)\n";
  return Done;
}

}  // namespace tolvek::cli
