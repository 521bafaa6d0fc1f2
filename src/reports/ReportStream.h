// Report text on its way out: gathered a little at a time and encoded as it goes, so that a report
// of any length takes the same small memory and reaches its file in the file's own encoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

class QIODevice;

namespace tolvek {

class ReportStream {
 public:
  enum class Encoding { Latin5, Utf8 };

  // Bytes to the device that `open` gives on the first write. A writer that fails before it has
  // written a whole chunk (a refused parameter, a failed query) has opened nothing, so the file a
  // clerk named keeps what it held.
  ReportStream(Encoding encoding, std::function<QIODevice&()> open);
  // Text kept whole, for callers that want the report as a string.
  explicit ReportStream(QString& text);

  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  ReportStream& operator<<(QStringView text) {
    buffer_.append(text);
    return *this;
  }
  ReportStream& operator<<(QLatin1StringView text) {
    buffer_.append(text);
    return *this;
  }
  ReportStream& operator<<(QChar c) {
    buffer_.append(c);
    return *this;
  }
  ReportStream& operator<<(const QString& text) {
    buffer_.append(text);
    return *this;
  }
  // The text being gathered, for writers that append to it piece by piece.
  QString& buffer() { return buffer_; }

  // Writes what has gathered once it is a chunk or more; writers call it after each row.
  void rowDone() {
    if (buffer_.size() >= kChunk) spill(false);
  }
  // Writes everything; a Failure with the device's Turkish reason when a write was refused.
  void finish();

 private:
  static constexpr qsizetype kChunk = 32 * 1024;

  void spill(bool all);

  Encoding encoding_ = Encoding::Utf8;
  std::function<QIODevice&()> open_;
  QIODevice* device_ = nullptr;
  QString* text_ = nullptr;
  QString buffer_;
  QByteArray bytes_;
};

}  // namespace tolvek
