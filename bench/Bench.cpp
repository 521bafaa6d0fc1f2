// tolvek_bench: how much slower than the bare SQL each measured path of Tolvek is, on a firm of a
// million rows, as whole tolvek-cli processes (what a user waits for), with their peak memory.
//
//   build/bench/tolvek_bench [--rows N] [--runs N] [--vouchers N] [--paths NAME,NAME]
//
//   --rows N      rows of account transactions in the firm (default 1000150: 200 accounts, 150
//                 openings, 500,000 vouchers; the busy account 120.001 holds a twentieth of the
//                 rows, 50,001, the small account 120.002 a tenth of that); --rows 100000 is a
//                 quick run
//   --runs N      paired runs per path, at least 5 (default 5); the median of each is reported
//   --vouchers N  vouchers the post path posts (default 10000)
//   --paths LIST  only these paths, by their names in the table (post, "statement csv", …)
//
// It starts the private test server, fills a new period database through the stores with
// multi-row INSERTs (about half a minute at full size), then runs each path and its bare equivalent
// in turns, ours first and bare first alternately, each as a process of its own whose wall time
// and peak resident memory (wait4) are taken. The bare equivalent is the same SQL through the
// same client library (QtSql's MySQL driver) in a small process of its own: this program in a
// hidden mode. The statement paths also run tolvek-cli on the small account: a statement's peak
// memory should not grow with its rows, so the two peaks should differ by under 20 MB. A full run
// takes about four minutes. It ends with one table, path by path: our median, the bare median, the
// median of the pairs' ratios, the goal and whether it is met. Exit status 0 whether goals are met
// or not; 1 when a run failed or did not do the same work as its bare equivalent.
//
// Adding a path is one entry in the table of Paths.cpp. Not a test: its figures mean something
// only on a quiet machine, so ctest never runs it.
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BareWork.h"
#include "ChildRun.h"
#include "Paths.h"
#include "data/Connection.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;
using namespace tolvek::bench;

namespace {

struct Options {
  qint64 rows = 1000150;
  int runs = 5;
  int vouchers = 10000;
  QStringList paths;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "%s\nKullanım: tolvek_bench [--rows N] [--runs N (en az 5)] [--vouchers N] "
               "[--paths AD,AD]\n",
               why);
  std::exit(2);
}

Options parse(const QStringList& args) {
  Options o;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i + 1 >= args.size()) usage("Seçeneğin değeri eksik.");
    const QString value = args[++i];
    bool ok = true;
    if (a == QLatin1String("--rows")) {
      o.rows = value.toLongLong(&ok);
      ok = ok && o.rows >= 2000;
    } else if (a == QLatin1String("--runs")) {
      o.runs = value.toInt(&ok);
      ok = ok && o.runs >= 5;
    } else if (a == QLatin1String("--vouchers")) {
      o.vouchers = value.toInt(&ok);
      ok = ok && o.vouchers > 0;
    } else if (a == QLatin1String("--paths")) {
      o.paths = value.split(',', Qt::SkipEmptyParts);
    } else {
      usage("Bilinmeyen seçenek.");
    }
    if (!ok) usage("Geçersiz değer.");
  }
  return o;
}

QString number(double v, int decimals) { return QLocale().toString(v, 'f', decimals); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Samples {
  std::vector<double> seconds;
  std::vector<double> peakMb;
};

struct Row {
  QString path, ours, bare, ratio, goal;
  bool met = false;
};

// Runs one child and records it; a failed run ends the benchmark, since its figures would mean
// nothing.
void measure(const Command& c, Samples& into) {
  const ChildRun r = runChild(c.program, c.args, c.output);
  if (r.status != 0) {
    std::fprintf(stderr, "\n%s çıkış durumu %d ile bitti:\n%s\n", qUtf8Printable(c.program),
                 r.status, qUtf8Printable(r.errors));
    std::exit(1);
  }
  into.seconds.push_back(r.seconds);
  into.peakMb.push_back(r.peakMb);
}

// The runs of one path and the rows of the table it gives.
std::vector<Row> measurePath(const Path& p, Bench& b, int runs, bool& sameWork) {
  std::printf("\n%s (%s)\n", qUtf8Printable(p.name), qUtf8Printable(p.work(b)));
  Samples ours, bare, small;
  for (int run = 0; run < runs; ++run) {
    enum Which { Ours, Bare, Small };
    std::vector<Which> order = {Ours, Bare};
    if (p.oursSmall) order.push_back(Small);
    if (run % 2) std::reverse(order.begin(), order.end());
    QString oursDid, bareDid;
    for (Which w : order) {
      const Command c = w == Ours ? p.ours(b) : w == Bare ? p.bare(b) : p.oursSmall(b);
      measure(c, w == Ours ? ours : w == Bare ? bare : small);
      if (w == Ours && p.oursDid) oursDid = p.oursDid(b, c);
      if (w == Bare && p.bareDid) bareDid = p.bareDid(b, c);
      if (p.reset) p.reset(b);
    }
    std::printf("  tur %d: Tolvek %s s %s MB | yalın %s s %s MB", run + 1,
                qUtf8Printable(number(ours.seconds.back(), 3)),
                qUtf8Printable(number(ours.peakMb.back(), 1)),
                qUtf8Printable(number(bare.seconds.back(), 3)),
                qUtf8Printable(number(bare.peakMb.back(), 1)));
    if (p.oursSmall) {
      std::printf(" | küçük hesap %s s %s MB", qUtf8Printable(number(small.seconds.back(), 3)),
                  qUtf8Printable(number(small.peakMb.back(), 1)));
    }
    std::printf("\n");
    if (oursDid != bareDid) {
      std::printf("  UYARI: aynı iş değil: Tolvek %s, yalın %s\n", qUtf8Printable(oursDid),
                  qUtf8Printable(bareDid));
      sameWork = false;
    }
    std::fflush(stdout);
  }

  // The ratio of each pair, which ran back to back, so that a busy moment of the machine falls on
  // both of its sides; the median of those.
  std::vector<double> ratios;
  for (int run = 0; run < runs; ++run) ratios.push_back(ours.seconds[run] / bare.seconds[run]);
  const double o = median(ours.seconds), y = median(bare.seconds), ratio = median(ratios);
  std::vector<Row> rows;
  Row r{p.name, number(o, 3) + " s", number(y, 3) + " s", number(ratio, 2) + "×", {}, false};
  if (p.goal.kind == Goal::RatioAtMost) {
    r.goal = "≤ " + number(p.goal.value, 1) + "×";
    r.met = ratio <= p.goal.value;
  } else {
    const int pages = p.pages(b);
    const double perSecond = pages / o;
    r.ours =
        number(perSecond, 0) + " sayfa/s (" + number(pages, 0) + " sayfa, " + number(o, 3) + " s)";
    r.goal = "≥ " + number(p.goal.value, 0) + " sayfa/s";
    r.met = perSecond >= p.goal.value;
  }
  std::printf(
      "  ortanca: Tolvek %s s, yalın %s s, oran %s; tepe bellek Tolvek %s MB, yalın %s MB\n",
      qUtf8Printable(number(o, 3)), qUtf8Printable(number(y, 3)), qUtf8Printable(number(ratio, 2)),
      qUtf8Printable(number(median(ours.peakMb), 1)),
      qUtf8Printable(number(median(bare.peakMb), 1)));
  rows.push_back(r);
  if (p.oursSmall) {
    const double big = median(ours.peakMb), little = median(small.peakMb);
    rows.push_back({p.name + " tepe bellek (" + number(b.firm.busyRows, 0) + " / " +
                        number(b.firm.smallRows, 0) + " satır)",
                    number(big, 1) + " / " + number(little, 1) + " MB",
                    number(median(bare.peakMb), 1) + " MB",
                    "fark " + number(big - little, 1) + " MB",
                    "fark < " + number(p.flatMemoryMb, 0) + " MB", big - little < p.flatMemoryMb});
  }
  return rows;
}

void printTable(const std::vector<Row>& rows) {
  const QStringList head = {"Yol", "Tolvek", "Yalın SQL", "Oran", "Hedef", "Sonuç"};
  std::vector<QStringList> cells;
  for (const Row& r : rows) {
    cells.push_back({r.path, r.ours, r.bare, r.ratio, r.goal, r.met ? "tuttu" : "tutmadı"});
  }
  std::vector<int> w;
  for (int c = 0; c < head.size(); ++c) {
    int m = static_cast<int>(head[c].size());
    for (const QStringList& row : cells) m = std::max(m, static_cast<int>(row[c].size()));
    w.push_back(m);
  }
  auto line = [&](const QStringList& row) {
    QString s = "|";
    for (int c = 0; c < row.size(); ++c) s += " " + row[c].leftJustified(w[c]) + " |";
    std::printf("%s\n", qUtf8Printable(s));
  };
  std::printf("\n");
  line(head);
  QStringList rule;
  for (int c : w) rule << QString(c, '-');
  line(rule);
  for (const QStringList& row : cells) line(row);
}

}  // namespace

int main(int argc, char** argv) {
  // The launcher must stay small: it is dispatched before anything else is made.
  if (argc > 1 && std::strcmp(argv[1], kLauncherSwitch) == 0) return launcherMain(argc, argv);
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
  const QStringList args = app.arguments();
  if (args.value(1) == QLatin1String(kBarePostSwitch)) return barePost(args.mid(1));
  if (args.value(1) == QLatin1String(kBareStatementSwitch)) return bareStatement(args.mid(1));

  const Options o = parse(args);
  std::vector<const Path*> chosen;
  for (const Path& p : paths()) {
    if (o.paths.isEmpty() || o.paths.contains(p.name)) chosen.push_back(&p);
  }
  if (chosen.empty() || (!o.paths.isEmpty() && int(chosen.size()) != o.paths.size())) {
    usage("Bilinmeyen yol; yollar: post, statement csv, statement html, statement pdf.");
  }

  QTemporaryDir dir;
  bool sameWork = true;
  std::vector<Row> rows;
  {
    test::FreshDatabase db;
    Bench b;
    b.cli = QStringLiteral(TOLVEK_CLI);
    b.self = QCoreApplication::applicationFilePath();
    const ConnectionSettings s = db.settings();
    b.connection = {"--host",     s.host,    "--port",     QString::number(s.port),
                    "--user",     s.user,    "--password", s.password,
                    "--database", s.database};
    b.user = s.user;
    b.db = &db.connection();
    b.dir = dir.path();
    // A firm's server holds its tables in memory; the test server's small pool would measure
    // the disk, for the bare query and for us alike.
    db.connection().exec("SET GLOBAL innodb_buffer_pool_size = 1024 * 1024 * 1024");
    std::printf("Firma dolduruluyor: %s satır\n", qUtf8Printable(number(o.rows, 0)));
    std::fflush(stdout);
    b.firm = fillScatteredFirm(db.connection(), o.rows);
    std::printf("%s satır, %s dekont; %s: %s satır, %s: %s satır\n",
                qUtf8Printable(number(b.firm.rows, 0)),
                qUtf8Printable(number(b.firm.lastNumber, 0)), qUtf8Printable(b.firm.busy),
                qUtf8Printable(number(b.firm.busyRows, 0)), qUtf8Printable(b.firm.small),
                qUtf8Printable(number(b.firm.smallRows, 0)));
    b.postVouchers = o.vouchers;
    b.postFile = dir.filePath("post.jsonl");
    writePostFile(b.postFile, b.firm, o.vouchers);
    for (const Path* p : chosen) {
      for (Row& r : measurePath(*p, b, o.runs, sameWork)) rows.push_back(std::move(r));
    }
  }
  test::TestServer::stop();
  printTable(rows);
  return sameWork ? 0 : 1;
}
