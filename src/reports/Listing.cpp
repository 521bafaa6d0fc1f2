#include "reports/Listing.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

#include "data/Errors.h"
#include "data/Format.h"
#include "reports/PdfListing.h"

namespace tolvek {

namespace {
QFont cellFont(const QString& family, int pixelSize, bool bold) {
  QFont f(family);
  if (family == QLatin1String("Courier New")) {
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
  } else {
    f.setStyleHint(QFont::Serif);
  }
  f.setPixelSize(std::max(1, pixelSize));
  f.setBold(bold);
  return f;
}

QFont courier(int pixelSize, bool bold) {
  return cellFont(QStringLiteral("Courier New"), pixelSize, bold);
}

// A printer or a preview, drawn on through QPainter.
class PainterSurface : public ListingSurface {
 public:
  explicit PainterSurface(QPagedPaintDevice& device) : device_(device) {
    if (!painter_.begin(&device_)) {
      throw Failure(QStringLiteral("Yazdırma başlatılamadı."));
    }
    // A printer that takes PDF draws the glyphs where we put them; a preview records text for
    // replay, and gets it as text.
    glyphRuns_ = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Pdf;
  }
  ~PainterSurface() override {
    if (painter_.isActive()) painter_.end();
  }

  QPagedPaintDevice& metrics() override { return device_; }
  bool placesGlyphs() const override { return glyphRuns_; }

  void glyphs(const QRawFont& font, const quint32* glyphs, const QPointF* positions, const QChar*,
              int count) override {
    QGlyphRun run;
    run.setRawFont(font);
    run.setRawData(glyphs, positions, count);
    painter_.drawGlyphRun(QPointF(0, 0), run);
  }

  void text(const QPointF& at, const QFont& font, const QString& text) override {
    QFont plain = font;
    plain.setUnderline(false);
    if (!(painter_.font() == QFont(plain, &device_))) painter_.setFont(plain);
    painter_.drawText(at, text);
  }

  void line(const QLineF& line, qreal width, Qt::PenCapStyle cap) override {
    painter_.setPen(QPen(Qt::black, width, Qt::SolidLine, cap, Qt::BevelJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(line);
  }

  void rect(const QRectF& rect) override {
    painter_.setPen(QPen());
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rect);
  }

  void newPage() override { device_.newPage(); }

 private:
  QPagedPaintDevice& device_;
  QPainter painter_;
  bool glyphRuns_ = false;
};

ListingSurface& surfaceOf(ListingTarget target, std::unique_ptr<ListingSurface>& painter) {
  if (PdfListing* pdf = target.pdf()) {
    pdf->begin();
    return *pdf;
  }
  painter = std::make_unique<PainterSurface>(*target.device());
  return *painter;
}
}  // namespace

ListingCanvas::ListingCanvas(ListingTarget target, ListingLayout layout, int unitNumerator,
                             const QString& family, double lineFactor, bool bold)
    : surface_(surfaceOf(target, painter_)),
      device_(surface_.metrics()),
      layout_(layout),
      family_(family),
      bold_(bold) {
  dpi_ = device_.logicalDpiY();
  if (layout_ == ListingLayout::CharacterCell) {
    const QFont f = cellFont(family_, unitNumerator * dpi_ / 70, bold_);
    const QFontMetrics m(f, &device_);
    w_ = m.horizontalAdvance(QLatin1Char('H'));
    h_ = static_cast<int>(m.height() * lineFactor);
  } else {
    w_ = device_.width() / 115;
    h_ = device_.height() / 88;
  }
  glyphRuns_ = surface_.placesGlyphs();
  useListingFont(unitNumerator);
}

ListingCanvas::~ListingCanvas() { flushRun(); }

int ListingCanvas::pageHeight() const { return device_.height(); }

void ListingCanvas::setFont(const QFont& font) {
  font_ = font;
  face_ = nullptr;
}

void ListingCanvas::useListingFont(int numerator) {
  if (layout_ == ListingLayout::CharacterCell) {
    setFont(cellFont(family_, numerator * dpi_ / 70, bold_));
  } else {
    // −(72·h) ÷ P points: a character cell one line unit high.
    const int points = 72 * h_ / dpi_;
    setFont(courier(points * dpi_ / 72, false));
  }
}

void ListingCanvas::setBold(bool on) {
  QFont f = font_;
  f.setBold(on);
  setFont(f);
}

void ListingCanvas::setItalic(bool on) {
  QFont f = font_;
  f.setItalic(on);
  setFont(f);
}

void ListingCanvas::setUnderline(bool on) {
  QFont f = font_;
  f.setUnderline(on);
  setFont(f);
}

ListingCanvas::Face& ListingCanvas::face() {
  if (face_) return *face_;
  for (const auto& f : faces_) {
    if (f->font == font_) return *(face_ = f.get());
  }
  auto f = std::make_unique<Face>();
  // As a painter holds it: resolved for the device, as its text is drawn.
  const QFont resolved(font_, &device_);
  f->font = font_;
  f->raw = QRawFont::fromFont(resolved);
  f->ascent = QFontMetrics(resolved, &device_).ascent();
  faces_.push_back(std::move(f));
  return *(face_ = faces_.back().get());
}

void ListingCanvas::text(double column, double line, const QString& text) {
  draw(column, line, text, false);
}

void ListingCanvas::right(double column, double line, const QString& text) {
  draw(column, line, text, true);
}

void ListingCanvas::centred(double line, const QString& text) {
  const QFontMetrics m(QFont(font_, &device_), &device_);
  const double x = device_.width() / 2 - m.horizontalAdvance(text) / 2;
  draw(x / w_, line, text, false);
}

void ListingCanvas::draw(double column, double line, const QString& text, bool alignRight) {
  Face& f = face();
  const double x = column * w_;
  const double y = line * h_ + f.ascent;
  if (glyphRuns_ && addGlyphs(f, x, y, text, alignRight)) return;
  flushRun();
  const QFontMetrics m(QFont(font_, &device_), &device_);
  const int width = m.horizontalAdvance(text);
  const double start = alignRight ? x - width : x;
  surface_.text(QPointF(start, y), font_, text);
  if (font_.underline()) underline(f, start, y, width);
}

namespace {
// Characters a fixed-pitch font shows one glyph each, with no shaping to change that: printable
// ASCII, the printable Latin-1 letters and signs (no-break and soft hyphen excepted) and the six
// Turkish letters of the code page.
bool plain(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0x20 && u < 0x7F) return true;
  if (u > 0xA0 && u <= 0xFF) return u != 0xAD;
  switch (u) {
    case u'\u011E':
    case u'\u011F':
    case u'\u0130':
    case u'\u0131':
    case u'\u015E':
    case u'\u015F':
      return true;
  }
  return false;
}
}  // namespace

bool ListingCanvas::placeGlyphs(Face& f, const QString& text, qint64& width) {
  const int n = static_cast<int>(text.size());
  width = 0;
  for (const QChar c : text) {
    if (!plain(c)) return false;
  }
  glyphs_.resize(n);
  int count = n;
  if (!f.raw.glyphIndexesForChars(text.constData(), n, glyphs_.data(), &count) || count != n) {
    return false;
  }
  advances_.resize(n);
  for (int i = 0; i < n; ++i) {
    const quint32 g = glyphs_[i];
    if (g == 0) return false;
    if (g >= f.advances.size()) f.advances.resize(g + 1, -1);
    if (f.advances[g] < 0) {
      QPointF advance;
      if (!f.raw.advancesForGlyphIndexes(&g, &advance, 1)) return false;
      f.advances[g] = qRound(advance.x() * 64);
    }
    advances_[i] = width;
    width += f.advances[g];
  }
  return true;
}

double ListingCanvas::widthOf(const QString& text) {
  if (text.isEmpty()) return 0;
  qint64 width = 0;
  // drawText's width rounds half up, as QFixed does.
  if (glyphRuns_ && placeGlyphs(face(), text, width)) return static_cast<double>((width + 32) >> 6);
  const QFontMetrics m(QFont(font_, &device_), &device_);
  return m.horizontalAdvance(text);
}

// Places the glyphs where drawText would put them without asking the text shaper: each at the
// sum of the advances before it, in the 1/64 units the shaper works in, a right-aligned text
// starting its rounded width before the column. The texts of one line in one face go out as one
// run. False for text that needs shaping or a glyph from another font.
bool ListingCanvas::addGlyphs(Face& f, double x, double y, const QString& text, bool alignRight) {
  const int n = static_cast<int>(text.size());
  if (n == 0) return true;
  qint64 width = 0;
  if (!placeGlyphs(f, text, width)) return false;
  if (runFace_ != &f || runY_ != y) flushRun();
  runFace_ = &f;
  runY_ = y;
  // drawText's width rounds half up, as QFixed does.
  const double start = alignRight ? x - static_cast<double>((width + 32) >> 6) : x;
  for (int i = 0; i < n; ++i) {
    runGlyphs_.push_back(glyphs_[i]);
    runPositions_.emplace_back(start + static_cast<double>(advances_[i]) / 64.0, y);
    runChars_.push_back(text[i]);
  }
  if (font_.underline()) {
    flushRun();
    underline(f, start, y, static_cast<double>(width) / 64.0);
  }
  return true;
}

// The line drawText draws under its text: from the start to the end of the measured text, both
// taken down to whole units, the font's underline offset rounded up and half a unit below the
// baseline (but within the descent), a solid pen of the font's line thickness with flat ends.
// A glyph run would end it at the last glyph's rounded advance instead.
void ListingCanvas::underline(const Face& f, double x, double y, double width) {
  const qreal offset = f.raw.underlinePosition();
  qreal below = std::ceil(offset) + 0.5;
  if (offset <= f.raw.descent()) below = std::min(below, f.raw.descent() - 0.5);
  surface_.line(QLineF(std::floor(x), y + below, std::floor(x + width), y + below),
                f.raw.lineThickness(), Qt::FlatCap);
}

void ListingCanvas::flushRun() {
  if (runGlyphs_.empty()) return;
  surface_.glyphs(runFace_->raw, runGlyphs_.data(), runPositions_.data(), runChars_.data(),
                  static_cast<int>(runGlyphs_.size()));
  runGlyphs_.clear();
  runPositions_.clear();
  runChars_.clear();
}

void ListingCanvas::rule(double from, double to, int line, qreal width) {
  flushRun();
  const int y = static_cast<int>(line * h_ - 0.09 * h_);
  // The painter's default pen is one pixel wide, with square ends.
  surface_.line(QLineF(from * w_, y, to * w_, y), width, Qt::SquareCap);
}

void ListingCanvas::band(int line, double from, double to, double lines) {
  flushRun();
  const int top = line * h_;
  const int bottom = static_cast<int>(line * h_ + lines * h_);
  surface_.rect(QRectF(QPointF(from * w_, top), QPointF(to * w_, bottom)));
}

void ListingCanvas::newPage() {
  flushRun();
  surface_.newPage();
}

bool pageBreakBefore(int lineCounter, int lineLimit, int rowsAfter) {
  return lineCounter > lineLimit && rowsAfter >= 2;
}

void printListing(ListingTarget target, const ListingSpec& listing, const ReportTable& table,
                  const QString& label1) {
  ListingCanvas c(target, listing.layout);
  const bool cells = listing.layout == ListingLayout::CharacterCell;
  int line = 1;
  int page = 1;
  auto header = [&] {
    c.useListingFont();
    if (cells) {
      c.setBold(true);
      c.text(1, 1, label1 + QStringLiteral(" Sayfa : ") + QString::number(page));
      c.band(2);
      for (const ListingCaption& k : listing.captions) {
        const double at = k.at - c.widthOf(k.lessWidthOf) / c.w();
        k.align == Align::Right ? c.right(at, 3, k.text) : c.text(at, 3, k.text);
      }
      c.setBold(false);
      line = 5;
    } else {
      c.text(1, line, label1 + QStringLiteral(" Sayfa : ") + QString::number(page));
      line += 2;
      for (const ListingCaption& k : listing.captions) {
        const double at = k.at - c.widthOf(k.lessWidthOf) / c.w();
        k.align == Align::Right ? c.right(at, line, k.text) : c.text(at, line, k.text);
      }
      line += 2;
    }
  };
  for (int r = 0; r < table.rowCount(); ++r) {
    if (pageBreakBefore(line, listing.lineLimit, table.rowCount() - r - 1)) {
      c.newPage();
      ++page;
      line = 1;
    }
    if (line == 1) header();
    for (const ListingField& f : listing.fields) {
      const int col = table.columnIndex(f.column);
      const ReportColumn& rc = table.column(col);
      // A null cell shows empty, in the listing as in every output.
      if (table.value(r, col).isNull()) continue;
      QString text;
      if (rc.type == ReportColumn::Type::Float) {
        const double v = table.value(r, col).toDouble();
        if (f.onlyAboveZero && v <= 0.009) continue;
        text = fmt::number(v, f.precision, f.decimals);
      } else {
        text = table.displayText(r, col);
      }
      f.align == Align::Right ? c.right(f.at, line + f.line, text)
                              : c.text(f.at, line + f.line, text);
    }
    line += listing.linesPerRow;
    if (listing.rowRule) c.rule(2, 113, line);
  }
}

}  // namespace tolvek
