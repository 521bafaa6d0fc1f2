// Runs tolvek-cli commands against the test server: in-process, or as the built program itself.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvek::test {

struct CliResult {
  int status = -1;  // the exit status; -1 for a program that ended on a signal
  QString out;
  QString err;
};

// Runs `args` as given, with `input` as standard input.
CliResult runCli(const QStringList& args, const QString& input = {});

// The connection options of the test server's built-in login, then `args`.
CliResult runCliOn(const QStringList& args, const QString& input = {});

// Where the built program's standard output goes.
enum class StandardOutput {
  Captured,    // read into CliResult::out
  FullDevice,  // /dev/full: every write fails with "no space left"
  ClosedPipe,  // a pipe whose reader has gone, with SIGPIPE's default action, as `| true` gives it
};

// Runs the built tolvek-cli program with the test server's connection options, then `args`, as
// cron or a root shell runs it: without XDG_RUNTIME_DIR.
CliResult runCliProgramOn(const QStringList& args,
                          StandardOutput output = StandardOutput::Captured);

// post with `json` on standard input, to `database` on the test server.
CliResult postJson(const QString& database, const QString& json);

}  // namespace tolvek::test
