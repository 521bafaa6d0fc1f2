/*
 * Encodes gathered report text in chunks to a device that is opened at the first spill, or appends
 * the text whole to a caller's string.
 */
#include "reports/ReportStream.h"

#include <QIODevice>

#include "data/Errors.h"
#include "data/TurkishText.h"

namespace tolvek {

ReportStream::ReportStream(Encoding encoding, std::function<QIODevice&()> open)
    : encoding_(encoding), open_(std::move(open)) {
  // Room for half a chunk beyond the threshold, as rowDone spills only after a whole row has taken
  // the buffer past it.
  buffer_.reserve(kChunk + kChunk / 2);
}

ReportStream::ReportStream(QString& text) : text_(&text) {}

void ReportStream::finish() { spill(true); }

void ReportStream::spill(bool all) {
  if (text_) {
    text_->append(buffer_);
    buffer_.clear();
    return;
  }
  // Half of a character stays for the next chunk, so that it is encoded whole.
  qsizetype end = buffer_.size();
  if (!all && end > 0 && buffer_.at(end - 1).isHighSurrogate()) --end;
  const QStringView text = QStringView(buffer_).first(end);
  bytes_.clear();
  if (encoding_ == Encoding::Latin5) {
    latin5::encodeInto(text, bytes_);
  } else {
    bytes_ = text.toUtf8();
  }
  buffer_.remove(0, end);
  if (!device_) device_ = &open_();
  if (device_->write(bytes_) != bytes_.size()) throw Failure(device_->errorString());
}

}  // namespace tolvek
