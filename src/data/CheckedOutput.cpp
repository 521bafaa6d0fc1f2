/*
 * Writes straight to a POSIX descriptor, either a file it opens and owns or standard output, which
 * it leaves open. Writes under 64 KiB to an owned file gather in pending_ and go out once 64 KiB
 * collect, before a larger write, or at close; standard output is written at once. The first
 * failed write or close records its errno, and every later write then fails, so that first reason
 * is the one reported. finish closes and throws a Failure carrying it.
 */
#include "data/CheckedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "data/Errors.h"

namespace tolvek {

// Common errors get Turkish texts; any other errno keeps the C library's message in the local
// encoding.
QString systemReason(int error) {
  switch (error) {
    case ENOSPC:
      return QStringLiteral("Aygıtta boş yer yok");
    case EDQUOT:
      return QStringLiteral("Disk kotası doldu");
    case EPIPE:
      return QStringLiteral("Okuyan taraf kapandı (kırık boru)");
    case EACCES:
    case EPERM:
      return QStringLiteral("Erişim izni yok");
    case ENOENT:
      return QStringLiteral("Böyle bir dosya ya da dizin yok");
    case ENOTDIR:
      return QStringLiteral("Yoldaki bir ad dizin değil");
    case EROFS:
      return QStringLiteral("Dosya sistemi salt okunur");
    case EISDIR:
      return QStringLiteral("Bu bir dizin");
    case EIO:
      return QStringLiteral("Giriş/çıkış hatası");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

CheckedOutput CheckedOutput::file(const QString& path) {
  const QString lead = QStringLiteral("Dosya yazılamadı: %1").arg(path);
  const QByteArray name = QFile::encodeName(path);
  int descriptor;
  // open is retried when a signal interrupts it; O_TRUNC empties an existing file, and the 0666
  // mode is narrowed by the umask.
  do {
    descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) throw Failure(lead + QStringLiteral(": ") + systemReason(errno));
  return CheckedOutput(descriptor, true, lead);
}

CheckedOutput CheckedOutput::standardOutput() {
  return CheckedOutput(STDOUT_FILENO, false, QStringLiteral("Standart çıktıya yazılamadı"));
}

CheckedOutput::CheckedOutput(int descriptor, bool owned, QString lead)
    : descriptor_(descriptor), owned_(owned), lead_(std::move(lead)) {
  // Unbuffered, so each write reaches writeData at once and the chunking is done here.
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// An output left unfinished is one a failure is already leaving: a close error would add nothing.
CheckedOutput::~CheckedOutput() { close(); }

void CheckedOutput::close() {
  if (!isOpen()) return;
  flushPending();
  QIODevice::close();
  // Some file systems report a failed write only at the close.
  if (owned_ && ::close(descriptor_) != 0 && errno != EINTR && !failed()) fail(errno);
  // Marks the output closed, so a later writeData returns -1.
  descriptor_ = -1;
}

void CheckedOutput::finish() {
  close();
  if (failed()) throw Failure(errorString());
}

qint64 CheckedOutput::readData(char*, qint64) { return -1; }

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

// Standard output is written at once, so that what a script reads comes when it is said.
qint64 CheckedOutput::writeData(const char* data, qint64 size) {
  if (failed() || descriptor_ < 0) return -1;
  // A small write to a file is buffered: with 40 KiB pending, a 30 KiB write makes 70 KiB and
  // flushes all of it. A write of 64 KiB or more first flushes what is pending, keeping byte
  // order, then goes out directly.
  if (owned_ && size < kChunk) {
    pending_.append(data, size);
    if (pending_.size() >= kChunk) flushPending();
    // The whole size counts as taken even when only buffered, unless the flush failed.
    return failed() ? -1 : size;
  }
  flushPending();
  return writeAll(data, size) ? size : -1;
}

void CheckedOutput::flushPending() {
  if (pending_.isEmpty()) return;
  if (!failed()) writeAll(pending_.constData(), pending_.size());
  // Pending bytes are dropped even after a failure, since nothing more can be written.
  pending_.resize(0);
}

bool CheckedOutput::writeAll(const char* data, qint64 size) {
  if (failed()) return false;
  qint64 done = 0;
  while (done < size) {
    // write may take fewer bytes than asked, so the loop continues from where it stopped. A zero
    // return counts as EIO, so the loop cannot spin.
    const ssize_t n = ::write(descriptor_, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : EIO);
      return false;
    }
    done += n;
  }
  return true;
}

void CheckedOutput::fail(int error) {
  error_ = error;
  // The message is the lead, then the reason: for ENOSPC on out.csv, "Dosya yazılamadı: out.csv:
  // Aygıtta boş yer yok".
  setErrorString(lead_ + QStringLiteral(": ") + systemReason(error));
}

void writeFile(const QString& path, const QByteArray& bytes) {
  CheckedOutput out = CheckedOutput::file(path);
  out.write(bytes);
  // finish reports a failed write as well as a failed close.
  out.finish();
}

}  // namespace tolvek
