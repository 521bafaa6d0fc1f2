// The one writer of report output: a file or standard output whose every write and whose close
// are checked, so that a full disk or a reader gone away is a failure with its reason in Turkish.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace tolvek {

// The system's reason for `error` (an errno value) in Turkish; one we have no words of our own for
// keeps the system's text.
QString systemReason(int error);

class CheckedOutput : public QIODevice {
 public:
  // Creates or empties the file at `path`; a Failure naming it and the reason when it cannot.
  // Writes gather into chunks: a PDF arrives in many small pieces.
  static CheckedOutput file(const QString& path);
  // The process's standard output, left open at the end.
  static CheckedOutput standardOutput();

  ~CheckedOutput() override;

  // Closes a file; a Failure naming the output and the reason when a write or the close failed.
  void finish();

  // After the first failed write every later one fails too: its reason is the one reported.
  bool failed() const { return error_ != 0; }

  bool isSequential() const override { return true; }
  void close() override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  CheckedOutput(int descriptor, bool owned, QString lead);
  void fail(int error);
  bool writeAll(const char* data, qint64 size);
  void flushPending();

  int descriptor_;
  bool owned_;
  QString lead_;  // "Dosya yazılamadı: PATH", said before the reason
  int error_ = 0;
  QByteArray pending_;  // a file's bytes not yet written
};

// Writes `bytes` to the file at `path`, created or emptied; a Failure naming it and the reason
// when any part of that fails.
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace tolvek
