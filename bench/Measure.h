// What every benchmark program of bench/ shares: timing one piece of work, the median of
// interleaved runs, reading a bare query's rows the way any reader pays for them, and the
// result table with its ratio and goal.
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "data/Connection.h"

namespace tolvek::bench {

// Reads the "--name N" pairs of the command line: --runs into `runs` (never fewer than 5, the
// least a median means something with), the others through their setters.
void readSizes(const QStringList& args, int& runs,
               const std::vector<std::pair<QString, std::function<void(qint64)>>>& sizes);

double seconds(const std::function<void()>& work);
double median(std::vector<double> values);

// Stops the program with the server's words when a bare statement fails: a benchmark whose
// bare side did nothing would print a ratio that means nothing.
void must(bool ok, const QSqlQuery& q);
// A bare statement prepared once on the connection's session, forward-only.
QSqlQuery prepareBare(Connection& connection, const QString& sql);
// Runs `prepared` with `values` bound in order and reads every value of every row, forward-only:
// the least any reader of the rows pays. Answers the rows read.
qint64 drain(QSqlQuery& prepared, const std::vector<QVariant>& values);
// The same for a statement sent through the connection as the program's own reads are.
qint64 drain(Connection& connection, const QString& sql, const Params& params = {});

// One measured path: our median time against the bare work's, and the goal for their ratio.
struct Line {
  QString name;
  qint64 rows = 0;
  double ours = 0;  // seconds
  double bare = 0;  // seconds
  double goal = 0;  // the largest ratio that meets it
};

enum class Unit { Seconds, Milliseconds };

// The table every program prints: path, rows, our time, the bare time, the ratio, the goal and
// whether it is met.
void printTable(const std::vector<Line>& lines, Unit unit);

}  // namespace tolvek::bench
