// One whole program run as a user runs it, with its wall time and its own peak memory.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvek::bench {

struct ChildRun {
  double seconds = 0;
  double peakMb = 0;  // the child's peak resident set
  int status = 0;     // exit status; 128 + signal for a program that ended on a signal
  QString errors;     // its standard error
};

// Runs `program` with `args`, its standard output into `output`, and waits for it. The program
// is started by a small launcher (this program again, in its launcher mode) rather than by the
// benchmark itself: the kernel counts the memory of the process a child was forked from into the
// child's peak, and the benchmark's own is large after filling the firm.
// `showErrors`: its standard error goes to ours as it comes (a long run's progress), and
// ChildRun::errors stays empty.
ChildRun runChild(const QString& program, const QStringList& args, const QString& output,
                  bool showErrors = false);

// The launcher mode: `argv` holds the output file, the error file, then the program and its
// arguments. Forks and runs the program, waits for it with wait4, and prints its wall seconds,
// peak resident kilobytes and exit status on one line. Uses no Qt, so that it stays small.
int launcherMain(int argc, char** argv);

// The launcher mode's switch, first on the command line.
inline constexpr const char* kLauncherSwitch = "--launch";

// Several writers at once as one measured command: `argv` holds the count of writers, then the
// program and its arguments. Starts that many copies together, each with TOLVEK_BENCH_WRITER set
// to its index from 0, and waits for all; fails when any failed. The launcher's peak memory of it
// is that of its largest writer. Uses no Qt either.
int fanOutMain(int argc, char** argv);
inline constexpr const char* kFanOutSwitch = "--fan-out";

}  // namespace tolvek::bench
