// What the private test servers share: finding the server programs, free ports on 127.0.0.1 and
// reading a log for a failure message.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvek::test {

// The first of `names` on the PATH or in the sbin folders; throws when none is there.
QString findProgram(const QStringList& names);
// A TCP port on 127.0.0.1 that nothing listens on now, other than any given before in this
// program.
int freePort();
// The file's text, empty when it cannot be read.
QString readAll(const QString& path);

}  // namespace tolvek::test
