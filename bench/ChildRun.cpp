/*
 * Measures one run of another program as a user would start it, and also runs many copies of one
 * program at once; it has three entry points that share one result-line format. runChild starts
 * this same executable with the launcher switch through QProcess and waits for it. launcherMain,
 * running in that new process, forks the measured program, waits for it with wait4 and prints
 * "seconds kilobytes status" on one line. runChild splits that line back into a ChildRun.
 * fanOutMain is a second switch mode that the launcher can run as its program, so that a group of
 * writers is measured as one command.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tolvek::bench {

int launcherMain(int argc, char** argv) {
  // argv[1] is the switch, so the output file, the error file and the program path are all needed;
  // 2 marks the launcher's own failure, which runChild turns into an exception.
  if (argc < 5) return 2;
  timespec start{}, end{};
  // The clock starts before the fork, so the wall time includes the fork and the exec.
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    // "-" for the errors leaves them on the launcher's own standard error, as they come.
    const bool ownErrors = std::strcmp(argv[3], "-") != 0;
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ownErrors ? open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644) : STDERR_FILENO;
    // The child exits with 127 when a redirection or the exec fails, and the parent reports that
    // as the program's own status.
    if (out < 0 || err < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    if (ownErrors) dup2(err, STDERR_FILENO);
    execv(argv[4], argv + 4);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // The rusage from wait4 covers only this child, so the launcher's own memory stays out of the
  // peak.
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double seconds = double(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  // A child killed by signal 9 gives 137.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", seconds, usage.ru_maxrss, code);
  return 0;
}

int fanOutMain(int argc, char** argv) {
  if (argc < 4) return 2;
  const int writers = std::atoi(argv[2]);
  if (writers < 1) return 2;
  for (int k = 0; k < writers; ++k) {
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
      const std::string index = std::to_string(k);
      // Each copy gets its index before exec, so it sees 0 to writers - 1.
      setenv("TOLVEK_BENCH_WRITER", index.c_str(), 1);
      execv(argv[3], argv + 3);
      _exit(127);
    }
  }
  int failed = 0;
  for (int k = 0; k < writers; ++k) {
    int status = 0;
    // Each wait reaps one of the writers, whichever ends first; a writer that ends on a signal or
    // with a nonzero status counts as failed.
    if (wait(&status) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed ? 1 : 0;
}

ChildRun runChild(const QString& program, const QStringList& args, const QString& output,
                  bool showErrors) {
  // The launcher reopens this file by name and truncates it, so this handle still reads from
  // position 0.
  QTemporaryFile errors;
  if (!errors.open()) throw std::runtime_error("geçici dosya açılamadı");
  QProcess launcher;
  launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  launcher.start(QCoreApplication::applicationFilePath(),
                 QStringList{QLatin1String(kLauncherSwitch), output,
                             showErrors ? QStringLiteral("-") : errors.fileName(), program} +
                     args);
  // A program that fails still leaves the launcher's exit code at 0; its status comes back in the
  // result line.
  if (!launcher.waitForFinished(-1) || launcher.exitCode() != 0) {
    throw std::runtime_error(("başlatıcı çalışmadı: " + program).toStdString());
  }
  // A line such as "1.234567 20480 0\n" gives three fields, and the last one keeps the newline,
  // which is why it is trimmed.
  const QStringList fields = QString::fromLatin1(launcher.readAllStandardOutput()).split(' ');
  if (fields.size() != 3) throw std::runtime_error("başlatıcının çıktısı okunamadı");
  ChildRun r;
  r.seconds = fields[0].toDouble();
  // The value is in kilobytes, so 20480 gives 20.
  r.peakMb = fields[1].toDouble() / 1024;
  r.status = fields[2].trimmed().toInt();
  r.errors = QString::fromUtf8(errors.readAll());
  return r;
}

}  // namespace tolvek::bench
