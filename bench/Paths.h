// The paths the benchmark measures, each with its bare equivalent and its goal. A new path is one
// more entry in paths().
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ScatteredFirm.h"

namespace tolvek {
class Connection;
}

namespace tolvek::bench {

// What the runs of a path need.
struct Bench {
  QString cli;             // tolvek-cli
  QString self;            // this program, for its bare modes
  QStringList connection;  // --host … --database …, as tolvek-cli and the bare modes take them
  QString user;            // the login, which tolvek-cli writes as the user of a voucher
  ScatteredFirm firm;
  Connection* db = nullptr;  // the benchmark's own connection, to put the firm back after a run
  QString dir;               // where the runs' outputs go
  QString postFile;          // the vouchers the post path posts, one JSON object a line
  int postVouchers = 0;
};

// One run: a program, its arguments, and the file its standard output goes to.
struct Command {
  QString program;
  QStringList args;
  QString output;
};

struct Goal {
  enum Kind { RatioAtMost, PagesPerSecondAtLeast } kind;
  double value;
};

struct Path {
  QString name;  // as the table shows it and --paths picks it
  // What one run does ("10.000 dekont"), for the lines of the runs.
  std::function<QString(const Bench&)> work;
  Goal goal;
  std::function<Command(const Bench&)> ours;
  std::function<Command(const Bench&)> bare;
  // The same as `ours` on the small account: the peak memory of the two should differ by less
  // than `flatMemoryMb`. Empty for a path whose memory is not at stake.
  std::function<Command(const Bench&)> oursSmall = {};
  double flatMemoryMb = 0;
  // What a run did, read after it: ours and the bare run must agree, or the comparison is void.
  // Empty: not compared.
  std::function<QString(Bench&, const Command&)> oursDid = {};
  std::function<QString(Bench&, const Command&)> bareDid = {};
  // Puts the firm back as it was after a run that changed it.
  std::function<void(Bench&)> reset = {};
  // Pages of our last run's output, for a goal in pages per second.
  std::function<int(const Bench&)> pages = {};
};

const std::vector<Path>& paths();

// The post file: `count` new vouchers between the firm's accounts over the year, with exact
// amounts of the local currency.
void writePostFile(const QString& path, const ScatteredFirm& firm, int count);

// Takes back what posting wrote above `lastNumber`: the vouchers' rows, their explanations and
// lock rows, and the counter.
void unpostAbove(Connection& c, qint64 lastNumber);

// Pages of a PDF file as its page tree counts them; 0 when there is none.
int pdfPages(const QString& path);

}  // namespace tolvek::bench
