#include "support/ServerTools.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <stdexcept>

namespace tolvek::test {

QString findProgram(const QStringList& names) {
  const QStringList extra = {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/libexec"),
                             QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")};
  for (const QString& n : names) {
    QString p = QStandardPaths::findExecutable(n);
    if (p.isEmpty()) p = QStandardPaths::findExecutable(n, extra);
    if (!p.isEmpty()) return p;
  }
  throw std::runtime_error("MariaDB server program not found: " + names.join(", ").toStdString());
}

int freePort() {
  // The kernel may hand a port it just handed out again once its socket is closed: a cluster
  // asks for a dozen in a row and each must be its own.
  static QMutex mutex;
  static QSet<int> given;
  QMutexLocker lock(&mutex);
  for (;;) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    if (!given.contains(port)) {
      given.insert(port);
      return port;
    }
  }
}

QString readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace tolvek::test
