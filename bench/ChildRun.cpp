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
#include <stdexcept>

namespace tolvek::bench {

int launcherMain(int argc, char** argv) {
  if (argc < 5) return 2;
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execv(argv[4], argv + 4);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double seconds = double(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.6f %ld %d\n", seconds, usage.ru_maxrss, code);
  return 0;
}

ChildRun runChild(const QString& program, const QStringList& args, const QString& output) {
  QTemporaryFile errors;
  if (!errors.open()) throw std::runtime_error("geçici dosya açılamadı");
  QProcess launcher;
  launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  launcher.start(
      QCoreApplication::applicationFilePath(),
      QStringList{QLatin1String(kLauncherSwitch), output, errors.fileName(), program} + args);
  if (!launcher.waitForFinished(-1) || launcher.exitCode() != 0) {
    throw std::runtime_error(("başlatıcı çalışmadı: " + program).toStdString());
  }
  const QStringList fields = QString::fromLatin1(launcher.readAllStandardOutput()).split(' ');
  if (fields.size() != 3) throw std::runtime_error("başlatıcının çıktısı okunamadı");
  ChildRun r;
  r.seconds = fields[0].toDouble();
  r.peakMb = fields[1].toDouble() / 1024;
  r.status = fields[2].trimmed().toInt();
  r.errors = QString::fromUtf8(errors.readAll());
  return r;
}

}  // namespace tolvek::bench
