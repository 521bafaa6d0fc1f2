/*
 * Runs tolvek-cli two ways for the tests: runCli calls cli::run in-process over string-backed
 * streams, and runCliProgramOn starts the built program as a child process. runCliOn, postJson and
 * runCliProgramOn put the test server's host, port, user and password first, so tests name only
 * the database and command. Either way the result carries the exit status and both outputs as
 * text.
 */
#include "support/CliRunner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QTextStream>

#include "cli/Cli.h"
#include "support/TestServer.h"

namespace tolvek::test {

CliResult runCli(const QStringList& args, const QString& input) {
  CliResult r;
  QString in = input;
  QTextStream out(&r.out), err(&r.err), inStream(&in);
  // Streams are flushed after run returns so their buffered text reaches r.out and r.err before r
  // is returned.
  r.status = cli::run(args, {out, err, inStream});
  out.flush();
  err.flush();
  return r;
}

namespace {
QStringList connectionOptions() {
  const auto s = TestServer::instance().settings();
  return {"--host", s.host, "--port",     QString::number(s.port),
          "--user", s.user, "--password", s.password};
}
}  // namespace

CliResult runCliOn(const QStringList& args, const QString& input) {
  return runCli(connectionOptions() + args, input);
}

CliResult runCliProgramOn(const QStringList& args, StandardOutput output) {
  QProcess p;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  p.setProcessEnvironment(environment);
  switch (output) {
    case StandardOutput::Captured:
      break;
    case StandardOutput::FullDevice:
      p.setStandardOutputFile(QStringLiteral("/dev/full"));
      break;
    case StandardOutput::ClosedPipe:
      // The reader is gone before the program starts, so that every write of it meets EPIPE.
      p.setStandardOutputFile(QProcess::nullDevice());
      // Runs in the child before the program starts: a fresh pipe's read end is closed, its write
      // end becomes standard output, and SIGPIPE is set back to its default so the first write
      // ends the program, giving status -1. Without a pipe the child exits with 127.
      p.setChildProcessModifier([] {
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(127);
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[1]);
        ::signal(SIGPIPE, SIG_DFL);
      });
      break;
  }
  p.start(QStringLiteral(TOLVEK_CLI_PROGRAM), connectionOptions() + args);
  // Standard input is closed at once, so the program reads end of file.
  p.closeWriteChannel();
  CliResult r;
  // No time limit; only a failure to run at all fails the test here.
  if (!p.waitForFinished(-1)) {
    ADD_FAILURE() << "tolvek-cli did not run: " << p.errorString().toStdString();
    return r;
  }
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

CliResult postJson(const QString& database, const QString& json) {
  return runCliOn({"--database", database, "post", "-"}, json);
}

}  // namespace tolvek::test
