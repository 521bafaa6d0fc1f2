// What a printed listing is drawn on: a printer or a preview through QPainter, or a PDF file
// written by us; and the handle the print functions take for either.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

class QFont;
class QPagedPaintDevice;
class QPaintDevice;
class QRawFont;

namespace tolvek {

class PdfListing;

// The few things a listing draws, in the device's pixels from the top-left of the printable area.
class ListingSurface {
 public:
  virtual ~ListingSurface() = default;

  // The device whose resolution, size and resolved fonts the listing is measured in.
  virtual QPagedPaintDevice& metrics() = 0;
  // Whether glyphs placed by the listing are drawn as placed; a surface that says no gets text.
  virtual bool placesGlyphs() const = 0;
  // Glyphs of one font on one baseline; `chars` holds the character of each glyph.
  virtual void glyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions,
                      const QChar* chars, int count) = 0;
  // Text the surface shapes itself, its baseline starting at `at`.
  virtual void text(const QPointF& at, const QFont& font, const QString& text) = 0;
  // A solid black line of `width` pixels with bevelled joins.
  virtual void line(const QLineF& line, qreal width, Qt::PenCapStyle cap) = 0;
  // The outline of a rectangle in a solid black pen one pixel wide, square-capped, bevelled.
  virtual void rect(const QRectF& rect) = 0;
  virtual void newPage() = 0;
};

// A printer, a preview or a PDF file of ours: the print functions take either.
class ListingTarget {
 public:
  ListingTarget(QPagedPaintDevice& device) : device_(&device) {}  // NOLINT: converts on purpose
  ListingTarget(PdfListing& pdf) : pdf_(&pdf) {}                  // NOLINT: converts on purpose

  QPagedPaintDevice* device() const { return device_; }
  PdfListing* pdf() const { return pdf_; }

 private:
  QPagedPaintDevice* device_ = nullptr;
  PdfListing* pdf_ = nullptr;
};

}  // namespace tolvek
