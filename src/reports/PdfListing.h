// A printed listing written straight to a PDF file: the pages, coordinates and fonts of the
// painter's PDF output, without its per-glyph work, so that long listings are written fast.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRawFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "reports/ListingSurface.h"

class QIODevice;

namespace tolvek {

class PdfListing : public ListingSurface {
 public:
  // Pages of `layout`, measured at `resolution` dots per inch, written to `out`; `title` is the
  // document's title.
  PdfListing(QIODevice& out, const QString& title, const QPageLayout& layout, int resolution);
  ~PdfListing() override;
  PdfListing(const PdfListing&) = delete;
  PdfListing& operator=(const PdfListing&) = delete;

  // Starts the first page; a listing that never starts leaves the output empty.
  void begin();
  // Ends the last page and writes the fonts, the page tree and the cross-reference table. Write
  // failures are the output's to report.
  void finish();

  QPagedPaintDevice& metrics() override { return metrics_; }
  bool placesGlyphs() const override { return true; }
  void glyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions,
              const QChar* chars, int count) override;
  void text(const QPointF& at, const QFont& font, const QString& text) override;
  void line(const QLineF& line, qreal width, Qt::PenCapStyle cap) override;
  void rect(const QRectF& rect) override;
  void newPage() override;

 private:
  struct Font;

  Font& font(const QRawFont& raw);
  int newObject();
  void startObject(int object);
  void write(const QByteArray& bytes);
  void writeStream(int object, const QByteArray& dictionary, const QByteArray& data, bool compress);
  void endText();
  void pen(qreal width, int cap);
  void endPage();
  void writeFont(const Font& f);

  QIODevice& out_;
  QString title_;
  QPageLayout layout_;
  int resolution_;
  // Fonts are resolved for a PDF page at the same resolution, as the painter's output had them.
  QBuffer nowhere_;
  QPdfWriter metrics_;

  qint64 written_ = 0;
  std::vector<qint64> offsets_;  // by object number; 0 not yet written
  std::vector<int> pages_;       // page objects
  std::vector<std::unique_ptr<Font>> fonts_;
  Font* lastFont_ = nullptr;
  const QRawFont* lastRaw_ = nullptr;
  bool started_ = false;
  bool finished_ = false;
  QByteArray content_;  // of the page being drawn
  Font* textFont_ = nullptr;
  bool inText_ = false;
  qreal penWidth_ = -1;
  int penCap_ = -1;
};

// Writes a listing to a PDF file at `path` through a file whose every write is checked; a Failure
// naming the file and the reason when it cannot be written.
void writeListingPdf(const QString& path, const QString& title, const QPageLayout& layout,
                     int resolution, const std::function<void(ListingTarget)>& print);

}  // namespace tolvek
