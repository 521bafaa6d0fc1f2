// tolvek_benchrun: every measured path of Tolvek on the benchmark firm, in one go, each against its
// bare counterpart in the same run, in one table. bench/run starts it.
//
//   build/bench/tolvek_benchrun [--firm large|quick|small] [--runs N] [--vouchers N]
//                               [--output FILE] [--only NAME,NAME]
//
//   --firm      the firm `tolvek-cli demo` makes: large (the benchmark firm, the default), quick
//               (a tenth of it) or small (the everyday demo, for a check of the tool itself)
//   --runs N    paired runs per path (default 5); the medians are reported
//   --vouchers  vouchers the posting paths post in all (default 10,000; 2,000 on the quick firm)
//   --output    the markdown file the table goes to as well (e.g. docs/performance.md)
//   --only      only the paths whose names begin with one of these
//
// It starts a private server, makes the firm with tolvek-cli demo (its time and peak memory are
// printed), then for each path runs ours and the bare counterpart as processes of their own, in
// turns, ours first and bare first alternately, taking wall time and peak resident memory (wait4).
// Ours is tolvek-cli, or this program in a mode that calls the program's own code where tolvek-cli
// has no command for the path (document open and save, the stock panel). Bare is, for reports,
// the document and the panel, the statements ours sent, as the server's general log kept them in
// an unmeasured run before, sent again on one session and read forward-only: the same SQL with no
// program around it. Posting is measured against plain prepared INSERTs in one transaction per
// voucher, the cost update against one ordered pass over the stock rows. Exit status 0 when the
// table was made, goals met or not; 1 when a run failed.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

#include "BareWork.h"
#include "ChildRun.h"
#include "Paths.h"
#include "app/ReportRegistry.h"
#include "data/Connection.h"
#include "documents/Document.h"
#include "production/CostUpdate.h"
#include "stock/StockPanel.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

constexpr const char* kOursDocumentOpen = "--ours-document-open";
constexpr const char* kOursDocumentSave = "--ours-document-save";
constexpr const char* kOursStockPanel = "--ours-stock-panel";
const QString kDatabase = QStringLiteral("tlvkd202601");
const QDate kFirst(2026, 1, 1);
const QDate kLast(2026, 12, 31);

QString number(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }

double middle(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "%s\nKullanım: tolvek_benchrun [--firm large|quick|small] [--runs N] "
               "[--vouchers N] [--output DOSYA] [--only AD,AD]\n",
               why);
  std::exit(2);
}

struct Options {
  QString firm = QStringLiteral("large");
  int runs = 5;
  int vouchers = 0;
  QString output;
  QStringList only;
};

Options parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) usage("Seçeneğin değeri eksik.");
    const QString& a = args[i];
    const QString& v = args[i + 1];
    bool ok = true;
    if (a == QLatin1String("--firm")) {
      o.firm = v;
      ok = QStringList{"large", "quick", "small"}.contains(v);
    } else if (a == QLatin1String("--runs")) {
      o.runs = v.toInt(&ok);
      ok = ok && o.runs >= 1;
    } else if (a == QLatin1String("--vouchers")) {
      o.vouchers = v.toInt(&ok);
      ok = ok && o.vouchers >= 4;
    } else if (a == QLatin1String("--output")) {
      o.output = v;
    } else if (a == QLatin1String("--only")) {
      o.only = v.split(',', Qt::SkipEmptyParts);
    } else {
      usage("Bilinmeyen seçenek.");
    }
    if (!ok) usage("Geçersiz değer.");
  }
  if (o.vouchers == 0) {
    o.vouchers = o.firm == QLatin1String("large") ? 10000 : o.firm == "quick" ? 2000 : 40;
  }
  return o;
}

// The connection options as tolvek-cli takes them, read back by this program's own modes.
ConnectionSettings settingsOf(const QStringList& args, QStringList* words) {
  ConnectionSettings s;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString v = args.value(i + 1);
    if (a == QLatin1String("--host")) {
      s.host = v;
    } else if (a == QLatin1String("--port")) {
      s.port = v.toInt();
    } else if (a == QLatin1String("--user")) {
      s.user = v;
    } else if (a == QLatin1String("--password")) {
      s.password = v;
    } else if (a == QLatin1String("--database")) {
      s.database = v;
    } else {
      *words << a;
      continue;
    }
    ++i;
  }
  return s;
}

// The program's own modes: what a screen does, in a process of its own.
int oursMode(const QStringList& args) {
  QStringList words;
  const ConnectionSettings s = settingsOf(args.mid(2), &words);
  Connection c(s);
  c.open();
  const QString mode = args[1];
  if (mode == QLatin1String(kOursStockPanel)) {
    const PanelData d = stock::loadPanel(c, words.value(0), true, true);
    std::printf("%zu\n", d.movements.size());
    return d.movements.empty() ? 1 : 0;
  }
  const qint64 n = words.value(0).toLongLong();
  documents::Loaded l = documents::load(c, DocumentSide::Sale, n, kLast);
  if (!l.found) return 1;
  if (mode == QLatin1String(kOursDocumentSave)) documents::save(c, l.document, s.user);
  std::printf("%zu %zu\n", l.document.lines.size(), l.document.depot.size());
  return 0;
}

// One measured command, as the table of paths builds it.
struct Job {
  QString name;
  QString rows = {};  // what one run does, when the bare run's count of rows does not say it
  double goal = 0;
  std::function<Command()> ours;
  std::function<Command()> bare = {};  // empty: the statements ours sent, sent again
  std::function<void()> before = {};   // before each run of ours, unmeasured
  std::function<void()> after = {};    // after each run of either side
  // What our last run did, read from its output, for the rows column.
  std::function<QString(const QString& output)> did = {};
};

struct Result {
  QString name, rows;
  double ours = 0, bare = 0, ratio = 0, goal = 0, oursMb = 0, bareMb = 0;
  bool met() const { return ratio <= goal; }
};

class Runner {
 public:
  Runner(const Options& o, Connection& admin, QStringList connection, QString dir)
      : o_(o), admin_(admin), connection_(std::move(connection)), dir_(std::move(dir)) {}

  ChildRun run(const Command& c, bool showErrors = false) {
    const ChildRun r = runChild(c.program, c.args, c.output, showErrors);
    if (r.status != 0) {
      std::fprintf(stderr, "\n%s %s: çıkış durumu %d\n%s\n", qUtf8Printable(c.program),
                   qUtf8Printable(c.args.mid(connection_.size()).join(' ')), r.status,
                   qUtf8Printable(r.errors));
      std::exit(1);
    }
    return r;
  }

  // The statements one run of `c` sends, from the server's general log.
  QString capture(const Command& c, const QString& file) {
    admin_.exec(QStringLiteral("SET GLOBAL log_output = 'TABLE'"));
    admin_.exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
    admin_.exec(QStringLiteral("SET GLOBAL general_log = 1"));
    run(c);
    admin_.exec(QStringLiteral("SET GLOBAL general_log = 0"));
    QSqlQuery q = admin_.exec(QStringLiteral(
        "SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log WHERE thread_id <> "
        "CONNECTION_ID() AND command_type IN ('Query', 'Execute')"));
    QJsonArray statements;
    while (q.next()) statements.append(q.value(0).toString());
    admin_.exec(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) usage("Geçici dosya yazılamadı.");
    f.write(QJsonDocument(statements).toJson(QJsonDocument::Compact));
    return file;
  }

  Result measure(const Job& job) {
    std::printf("\n%s\n", qUtf8Printable(job.name));
    std::fflush(stdout);
    const Command ours = job.ours();
    Command bare;
    if (job.bare) {
      bare = job.bare();
    } else {
      if (job.before) job.before();
      const QString file =
          capture(ours, dir_ + QStringLiteral("/sorgular-%1.json").arg(++captures_));
      if (job.after) job.after();
      bare = {QCoreApplication::applicationFilePath(),
              QStringList{kBareReplaySwitch} + connection_ + QStringList{file},
              dir_ + QStringLiteral("/yalin.out")};
    }
    std::vector<double> oursS, bareS, ratios, oursMb, bareMb;
    for (int r = 0; r < o_.runs; ++r) {
      for (int side = 0; side < 2; ++side) {
        const bool isOurs = (side == 0) == (r % 2 == 0);
        if (isOurs && job.before) job.before();
        const ChildRun c = run(isOurs ? ours : bare);
        if (job.after) job.after();
        (isOurs ? oursS : bareS).push_back(c.seconds);
        (isOurs ? oursMb : bareMb).push_back(c.peakMb);
      }
      ratios.push_back(oursS.back() / bareS.back());
      std::printf("  tur %d: Tolvek %s s %s MB | yalın %s s %s MB\n", r + 1,
                  qUtf8Printable(number(oursS.back(), 3)), qUtf8Printable(number(oursMb.back(), 1)),
                  qUtf8Printable(number(bareS.back(), 3)),
                  qUtf8Printable(number(bareMb.back(), 1)));
      std::fflush(stdout);
    }
    Result res;
    res.name = job.name;
    res.rows = job.rows;
    if (res.rows.isEmpty()) {
      QFile f(bare.output);
      if (f.open(QIODevice::ReadOnly)) {
        res.rows =
            number(QString::fromLatin1(f.readAll()).section(' ', 0, 0).trimmed().toDouble(), 0);
      }
    }
    if (job.did) {
      QFile f(ours.output);
      if (f.open(QIODevice::ReadOnly)) res.rows = job.did(QString::fromUtf8(f.readAll()));
    }
    res.ours = middle(oursS);
    res.bare = middle(bareS);
    res.ratio = middle(ratios);
    res.goal = job.goal;
    res.oursMb = middle(oursMb);
    res.bareMb = middle(bareMb);
    return res;
  }

 private:
  const Options& o_;
  Connection& admin_;
  QStringList connection_;
  QString dir_;
  int captures_ = 0;
};

QString scalarText(Connection& c, const QString& sql, const Params& p = {}) {
  return c.scalar(sql, p).toString();
}

// Report by report, its goal against its bare query, as it was set when the report was built.
double reportGoal(const QString& name) {
  static const QHash<QString, double> goals = {{"statement", 1.3},
                                               {"chart", 1.3},
                                               {"stock-card", 1.3},
                                               {"stock-inventory", 1.3},
                                               {"sales", 1.3},
                                               {"accounting-inventory", 1.3},
                                               {"depot-inventory", 1.3},
                                               {"group-movements", 2.0},
                                               {"depot-movements", 2.0},
                                               {"production", 2.0},
                                               {"account-movements", 2.0},
                                               {"exchange-difference", 2.0},
                                               {"exchange-due-difference", 2.0}};
  return goals.value(name, 1.5);
}

// The report's own words beyond the whole year and all codes.
QStringList reportOptions(const QString& name, Connection& c, const QString& busy,
                          const QString& largestGroup) {
  if (name == QLatin1String("statement")) return {"--account", busy};
  if (name == QLatin1String("account-stock")) {
    // The account with the most stock lines.
    return {"--account",
            scalarText(c, QStringLiteral("SELECT Firma FROM tlvks WHERE Firma <> '' GROUP BY Firma "
                                         "ORDER BY COUNT(*) DESC, Firma LIMIT 1"))};
  }
  if (name == QLatin1String("stock-card") || name == QLatin1String("depot-stock")) {
    return {"--group", largestGroup};
  }
  if (name == QLatin1String("exchange-difference") ||
      name == QLatin1String("exchange-due-difference")) {
    // The busiest account of a foreign currency, whose rows the analysis revalues.
    const QString account = scalarText(
        c, QStringLiteral("SELECT tlvkc.FIRMAKOD FROM tlvkc JOIN tlvkh ON tlvkh.HESAPKOD = "
                          "tlvkc.FIRMAKOD WHERE tlvkh.TIP NOT IN ('YTL', 'TL') GROUP BY "
                          "tlvkc.FIRMAKOD ORDER BY COUNT(*) DESC, tlvkc.FIRMAKOD LIMIT 1"));
    return {"--account", account.isEmpty() ? busy : account, "--rate", "24"};
  }
  return {};
}

// The sales document the document paths open and save: 200 lines over groups with products, five
// depot rows a line, saved once through the store.
qint64 makeDocument(Connection& c, const QString& user, const QString& account) {
  QSqlQuery q = c.exec(QStringLiteral(
      "SELECT GrupKodu, UrunKodu, BirimMik, Tanim FROM tlvkp ORDER BY GrupKodu, UrunKodu"));
  std::vector<std::vector<std::tuple<QString, QString, double, QString>>> groups;
  QString last;
  while (q.next()) {
    if (q.value(0).toString() != last) {
      groups.emplace_back();
      last = q.value(0).toString();
    }
    if (groups.back().size() < 5) {
      groups.back().emplace_back(last, q.value(1).toString(), q.value(2).toDouble(),
                                 q.value(3).toString());
    }
  }
  const QDate day(2026, 3, 10);
  Document d = documents::emptyDocument(DocumentSide::Sale, day);
  DocumentHeader& h = d.header;
  h.FIRMAKOD = account;
  h.TIP = QStringLiteral("YTL");
  h.T = QStringLiteral("5");
  h.OK = QStringLiteral("0");
  h.TARIH = h.VALOR = day;
  h.IZAHAT = {QStringLiteral("Büyük sipariş"), QStringLiteral("ölçüm"), {}, {}, {}};
  h.Adresg = {QStringLiteral("Şantiye"), QStringLiteral("Blok C"), QStringLiteral("Bornova")};
  int lines = 0;
  for (const auto& products : groups) {
    if (lines == 200) break;
    const QString& group = std::get<0>(products.front());
    d.lines.push_back({group, day, lines % 4, QStringLiteral("YTL"), 10.0 + lines, 12.5 + lines % 9,
                       lines % 2 * 5.0, 18, 0, QString()});
    for (int p = 0; p < 5; ++p) {
      const auto& product = products[p % products.size()];
      d.depot.push_back({group, std::get<1>(product), day, lines % 7, 1.0 + p,
                         p % 2 ? QStringLiteral("E") : QStringLiteral("H"), day.addDays(4),
                         std::get<2>(product), std::get<3>(product)});
    }
    ++lines;
  }
  documents::applyTotals(d);
  documents::save(c, d, user);
  return h.EVRAK;
}

// Runs the cost update until it changes nothing: the firm as the cost update leaves it.
void settleCosts(Connection& c) {
  for (int i = 0; i < 10; ++i) {
    int changed = 0;
    for (const auto& s : production::updateCosts(c, 1)) changed += s.changedRows;
    if (changed == 0) return;
  }
}

// A post file of `count` vouchers between the local-currency accounts over the year.
void writeVouchers(const QString& path, Connection& c, int count) {
  QStringList accounts;
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT HESAPKOD FROM tlvkh WHERE TIP IN ('YTL', 'TL') ORDER BY HESAPKOD"));
  while (q.next()) accounts << q.value(0).toString();
  if (accounts.size() < 2) usage("Firmada yerel para hesabı yok.");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) usage("Geçici dosya yazılamadı.");
  QRandomGenerator random(7);
  const qint64 days = kFirst.daysTo(kLast) + 1;
  for (int i = 0; i < count; ++i) {
    const int a = static_cast<int>(random.bounded(accounts.size()));
    const int b = (a + 1 + static_cast<int>(random.bounded(accounts.size() - 1))) %
                  static_cast<int>(accounts.size());
    const double amount = static_cast<double>(random.bounded(1000, 2500000)) / 100;
    const QDate date = kFirst.addDays(qint64(i) * days / count);
    QJsonObject v{{"kind", "voucher"},
                  {"ETarih", date.toString(Qt::ISODate)},
                  {"VTarih", date.toString(Qt::ISODate)},
                  {"ComETip", QString(QChar("KLMN"[i % 4]))},
                  {"BorKod", accounts[a]},
                  {"BRTut", amount},
                  {"AlKod", accounts[b]},
                  {"ALTut", amount},
                  {"MakIzahat", QJsonArray{QStringLiteral("Ölçüm dekontu %1").arg(i + 1),
                                           QStringLiteral("İkinci satır")}}};
    f.write(QJsonDocument(v).toJson(QJsonDocument::Compact) + '\n');
  }
}

QString memoryText() {
  QFile f(QStringLiteral("/proc/meminfo"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  const QString first = QString::fromLatin1(f.readLine());
  const double kb = first.section(':', 1).trimmed().section(' ', 0, 0).toDouble();
  return number(kb / 1024 / 1024, 1) + QStringLiteral(" GB");
}

QStringList tableLines(const std::vector<Result>& results) {
  QStringList out;
  out << QStringLiteral(
      "| Yol | Satır | Tolvek | Yalın | Oran | Hedef | Sonuç | Tepe bellek (Tolvek / yalın) |");
  out << QStringLiteral("| --- | ---: | ---: | ---: | ---: | ---: | --- | ---: |");
  for (const Result& r : results) {
    out << QStringLiteral("| %1 | %2 | %3 s | %4 s | %5× | ≤ %6× | %7 | %8 / %9 MB |")
               .arg(r.name, r.rows, number(r.ours, 3), number(r.bare, 3), number(r.ratio, 2),
                    number(r.goal, 1),
                    r.met() ? QStringLiteral("tuttu") : QStringLiteral("tutmadı"),
                    number(r.oursMb, 1), number(r.bareMb, 1));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // The launcher and the fan-out must stay small: dispatched before anything else is made.
  if (argc > 1 && std::strcmp(argv[1], kLauncherSwitch) == 0) return launcherMain(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], kFanOutSwitch) == 0) return fanOutMain(argc, argv);
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  const QStringList args = app.arguments();
  const QString mode = args.value(1);
  if (mode == QLatin1String(kBarePostSwitch)) return barePost(args.mid(1));
  if (mode == QLatin1String(kBareReplaySwitch)) return bareReplay(args.mid(1));
  if (mode == QLatin1String(kBareOrderedPassSwitch)) return bareOrderedPass(args.mid(1));
  if (mode == QLatin1String(kOursDocumentOpen) || mode == QLatin1String(kOursDocumentSave) ||
      mode == QLatin1String(kOursStockPanel)) {
    return oursMode(args);
  }
  const Options o = parse(args);
  const QString cli = QStringLiteral(TOLVEK_CLI);
  const QString self = QCoreApplication::applicationFilePath();
  QTemporaryDir tmp;
  const QString dir = tmp.path();

  test::TestServer& server = test::TestServer::instance();
  const ConnectionSettings s = server.settings(kDatabase);
  const QStringList connection = {"--host",     s.host,    "--port",     QString::number(s.port),
                                  "--user",     s.user,    "--password", s.password,
                                  "--database", s.database};
  ConnectionSettings serverOnly = s;
  serverOnly.database.clear();
  {
    Connection c(serverOnly);
    c.open();
    // A firm's server holds its tables in memory; the test server's small pool would measure
    // the disk, for the bare query and for us alike.
    c.exec(QStringLiteral("SET GLOBAL innodb_buffer_pool_size = 2048 * 1024 * 1024"));
    // The test server's small redo log would make the firm's bulk writes wait on checkpoints.
    c.exec(QStringLiteral("SET GLOBAL innodb_log_file_size = 512 * 1024 * 1024"));
    c.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + kDatabase);
  }

  Connection serverSession(serverOnly);
  serverSession.open();
  Runner runner(o, serverSession, connection, dir);
  QStringList demo = connection + QStringList{"demo", "--seed", "1", "--today", "2026-12-31"};
  if (o.firm != QLatin1String("small"))
    demo << "--size"
         << "large";
  if (o.firm == QLatin1String("quick"))
    demo << "--scale"
         << "10";
  std::printf("Firma yapılıyor: tolvek-cli %s\n",
              qUtf8Printable(demo.mid(connection.size()).join(' ')));
  std::fflush(stdout);
  // The demo's progress, table by table, as it comes.
  const ChildRun made = runner.run({cli, demo, dir + "/demo.out"}, true);
  std::printf("Firma %s s, tepe bellek %s MB\n", qUtf8Printable(number(made.seconds, 1)),
              qUtf8Printable(number(made.peakMb, 1)));

  Connection admin(s);
  admin.open();
  Runner r(o, admin, connection, dir);
  admin.exec(QStringLiteral("ANALYZE TABLE tlvkc, tlvks, tlvkd, tlvkh, tlvku, tlvkp, tlvkx"));
  auto count = [&](const char* table) {
    return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
        .toLongLong();
  };
  const QString firmText =
      QStringLiteral(
          "%1 hesap, %2 `tlvkc`, %3 grup, %4 ürün, %5 `tlvks`, "
          "%6 `tlvkd` satırı, %7 imalat fişi, %8 kur satırı")
          .arg(number(count("tlvkh"), 0), number(count("tlvkc"), 0), number(count("tlvku"), 0),
               number(count("tlvkp"), 0), number(count("tlvks"), 0), number(count("tlvkd"), 0),
               number(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM tlvkc WHERE T = '8'"))
                          .toLongLong(),
                      0),
               number(count("tlvke"), 0));
  std::printf("%s\n", qUtf8Printable(firmText));

  const QString busy = scalarText(
      admin, QStringLiteral("SELECT FIRMAKOD FROM tlvkc WHERE FIRMAKOD <> 'zzzzz' GROUP BY "
                            "FIRMAKOD ORDER BY COUNT(*) DESC, FIRMAKOD LIMIT 1"));
  std::printf("En çok satırlı hesap %s: %s satır\n", qUtf8Printable(busy),
              qUtf8Printable(number(admin
                                        .scalar(QStringLiteral("SELECT COUNT(*) FROM tlvkc WHERE "
                                                               "FIRMAKOD = :a"),
                                                {{":a", busy}})
                                        .toLongLong(),
                                    0)));
  const QString largestGroup =
      scalarText(admin, QStringLiteral("SELECT GrupKodu FROM tlvks GROUP BY GrupKodu ORDER BY "
                                       "COUNT(*) DESC, GrupKodu LIMIT 1"));
  const QString span1 = kFirst.toString(Qt::ISODate), span2 = kLast.toString(Qt::ISODate);

  std::vector<Job> jobs;
  for (const ReportDefinition* def : reportRegistry()) {
    const QString name = def->name;
    // A report of several lists is measured list by list.
    for (const QString& list : def->lists.isEmpty() ? QStringList{QString()} : def->lists) {
      QStringList own = reportOptions(name, admin, busy, largestGroup);
      if (!list.isEmpty()) own << "--list" << list;
      const QStringList words =
          QStringList{"report", name,       "--date1", span1,      "--date2",
                      span2,    "--format", "csv",     "--output", dir + "/" + name + ".csv"} +
          own;
      jobs.push_back({.name = QStringLiteral("report ") + name +
                              (own.size() >= 2 ? " (" + own[1] + ")" : QString()),
                      .goal = reportGoal(name),
                      .ours = [=] {
                        return Command{cli, connection + words, dir + "/rapor.out"};
                      }});
    }
  }

  // Document open and save, on a sale of 200 lines and 1,000 depot rows made for them.
  qint64 document = 0;
  auto documentJob = [&](const QString& name, const char* modeSwitch, double goal) {
    return Job{.name = name, .goal = goal, .ours = [&, modeSwitch] {
                 return Command{self,
                                QStringList{QLatin1String(modeSwitch)} + connection +
                                    QStringList{QString::number(document)},
                                dir + "/evrak.out"};
               }};
  };
  jobs.push_back(documentJob("evrak açma (200 satır, 1.000 depo satırı)", kOursDocumentOpen, 1.5));
  jobs.push_back(
      documentJob("evrak açıp kaydetme (200 satır, 1.000 depo satırı)", kOursDocumentSave, 2.0));
  jobs.push_back(
      {.name = "stok paneli, en büyük grup (" + largestGroup + ")", .goal = 1.5, .ours = [=] {
         return Command{self, QStringList{kOursStockPanel} + connection + QStringList{largestGroup},
                        dir + "/panel.out"};
       }});

  // The cost update from slip 1: on a settled firm, and after a back-dated purchase of every
  // chain's first group, which reprices every slip downstream.
  std::vector<qint64> backDated;
  auto backDate = [&] {
    QSqlQuery q = admin.exec(QStringLiteral(
        "SELECT DISTINCT s.GrupKodu FROM tlvks s WHERE s.EvrakTip = '8' AND s.Cikis > 0 AND NOT "
        "EXISTS (SELECT 1 FROM tlvks t WHERE t.EvrakTip = '8' AND t.Giris > 0 AND t.GrupKodu = "
        "s.GrupKodu) ORDER BY s.GrupKodu"));
    QStringList raw;
    while (q.next()) raw << q.value(0).toString();
    const QString supplier = scalarText(
        admin, QStringLiteral("SELECT HESAPKOD FROM tlvkh WHERE HESAPKOD LIKE '320%' AND TIP IN "
                              "('YTL', 'TL') ORDER BY HESAPKOD LIMIT 1"));
    for (const QString& g : raw) {
      Document d = documents::emptyDocument(DocumentSide::Purchase, kFirst);
      d.header.FIRMAKOD = supplier;
      d.header.TIP = QStringLiteral("YTL");
      d.header.T = QStringLiteral("1");
      d.header.OK = QStringLiteral("1");
      d.header.TARIH = d.header.VALOR = kFirst;
      d.lines.push_back({g, kFirst, 1, QStringLiteral("YTL"), 50, 99999, 0, 20, 0, QString()});
      documents::applyTotals(d);
      documents::save(admin, d, s.user);
      backDated.push_back(d.header.EVRAK);
    }
  };
  auto undoBackDate = [&] {
    for (qint64 n : backDated) documents::remove(admin, n);
    backDated.clear();
    settleCosts(admin);
  };
  const QString slips = number(
      admin.scalar(QStringLiteral("SELECT COUNT(*) FROM tlvkc WHERE T = '8'")).toLongLong(), 0);
  const Command costOurs{cli, connection + QStringList{"cost-update", "--from", "1"},
                         dir + "/maliyet.out"};
  const Command orderedPass{self, QStringList{kBareOrderedPassSwitch} + connection,
                            dir + "/sirali.out"};
  // cost-update prints each slip it went through with the rows it repriced.
  auto repriced = [](const QString& output) {
    qint64 slips = 0, rows = 0;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
      ++slips;
      rows += line.section(' ', 1, 1).toLongLong();
    }
    return number(slips, 0) + " fiş, " + number(rows, 0) + " satır fiyatlandı";
  };
  jobs.push_back({.name = "maliyet güncelleme, değişiklik yok (" + slips + " fiş)",
                  .goal = 2.0,
                  .ours = [=] { return costOurs; },
                  .bare = [=] { return orderedPass; },
                  .did = repriced});
  jobs.push_back({.name = "maliyet güncelleme, geri tarihli alıştan sonra",
                  .goal = 5.0,
                  .ours = [=] { return costOurs; },
                  .bare = [=] { return orderedPass; },
                  .before = backDate,
                  .after =
                      [&] {
                        if (!backDated.empty()) undoBackDate();
                      },
                  .did = repriced});

  // Posting: the same vouchers by one writer and by four at once, each run taken back after.
  qint64 counter = 0;
  const QString postFile = dir + "/post.jsonl", postQuarter = dir + "/post4.jsonl";
  auto unpostRun = [&] { unpostAbove(admin, counter); };
  for (int writers : {1, 4}) {
    const QString file = writers == 1 ? postFile : postQuarter;
    const QStringList fan =
        writers == 1 ? QStringList{} : QStringList{kFanOutSwitch, QString::number(writers)};
    const QString ourProgram = writers == 1 ? cli : self;
    QStringList oursArgs = fan;
    if (writers > 1) oursArgs << cli;
    oursArgs += connection + QStringList{"post", file};
    jobs.push_back({.name = QStringLiteral("post, %1 yazıcı").arg(writers),
                    .rows = number(o.vouchers, 0) + " dekont",
                    .goal = 1.5,
                    .ours =
                        [=] {
                          return Command{ourProgram, oursArgs, dir + "/post.out"};
                        },
                    .bare =
                        [=, &counter] {
                          QStringList a = fan;
                          if (writers > 1) a << self;
                          a += QStringList{kBarePostSwitch} + connection +
                               QStringList{file, QString::number(counter + 1)};
                          return Command{self, a, dir + "/post-yalin.out"};
                        },
                    .after = unpostRun});
  }

  std::vector<Result> results;
  QElapsedTimer total;
  total.start();
  auto chosen = [&](const Job& j) {
    if (o.only.isEmpty()) return true;
    return std::any_of(o.only.begin(), o.only.end(),
                       [&](const QString& w) { return j.name.startsWith(w); });
  };
  for (const Job& j : jobs) {
    if (!chosen(j)) continue;
    if (j.name.startsWith(QLatin1String("evrak")) && document == 0) {
      document = makeDocument(admin, s.user, busy);
    }
    if (j.name.startsWith(QLatin1String("maliyet"))) settleCosts(admin);
    if (j.name.startsWith(QLatin1String("post")) && counter == 0) {
      counter = admin.scalar(QStringLiteral("SELECT MAX(SIRA) FROM tlvkq")).toLongLong();
      counter = std::max(counter,
                         admin.scalar(QStringLiteral("SELECT MAX(EVRAK) FROM tlvkc")).toLongLong());
      unpostAbove(admin, counter);
      writeVouchers(postFile, admin, o.vouchers);
      writeVouchers(postQuarter, admin, o.vouchers / 4);
    }
    results.push_back(r.measure(j));
  }
  admin.disconnect();
  serverSession.disconnect();
  test::TestServer::stop();

  const QStringList table = tableLines(results);
  std::printf("\n%s\n", qUtf8Printable(table.join('\n')));
  if (!o.output.isEmpty()) {
    QFile f(o.output);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) usage("Çıktı dosyası yazılamadı.");
    const QString firmWord = o.firm == QLatin1String("large") ? QStringLiteral("bench/run")
                             : o.firm == QLatin1String("quick")
                                 ? QStringLiteral("bench/run --quick")
                                 : QStringLiteral("küçük firma");
    QString text = QStringLiteral("# Ölçümler\n\n");
    text += QStringLiteral("`%1`, %2; %3 çekirdek, %4 bellek, %5.\n\n")
                .arg(firmWord, QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm 'UTC'"),
                     QString::number(QThread::idealThreadCount()), memoryText(),
                     QSysInfo::prettyProductName());
    text += QStringLiteral("Firma (`tolvek-cli %1`, %2 s): %3.\n\n")
                .arg(demo.mid(connection.size()).join(' '), number(made.seconds, 1), firmText);
    text +=
        QStringLiteral(
            "Her yol %1 kez, Tolvek ve yalın karşılığı sırayla (bir tur önce Tolvek, bir tur önce "
            "yalın), her biri kendi sürecinde; süreler ve oran ortanca, tepe bellek sürecin en "
            "büyük "
            "yerleşik belleği (wait4). Raporlar, evrak ve stok paneli için yalın karşılık, "
            "Tolvek'in "
            "gönderdiği sorguların aynısıdır (sunucunun genel kaydından alınıp tek oturumda "
            "yeniden "
            "gönderilir, satırlar yalnız ileri okunur); post için dekont başına BEGIN, üç INSERT, "
            "COMMIT; maliyet güncellemesi için stok satırlarının tek sıralı geçişi.\n\n")
            .arg(o.runs);
    text += table.join('\n') + '\n';
    f.write(text.toUtf8());
  }
  std::printf("Toplam %s s\n", qUtf8Printable(number(total.elapsed() / 1000.0, 0)));
  return 0;
}
