// Printed listings: text drawn line by line in a fixed-pitch font on a printer, a preview or a
// PDF file, in the character-cell or the page-grid layout.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

#include "reports/ListingSurface.h"
#include "reports/ReportTable.h"

namespace tolvek {

enum class ListingLayout {
  CharacterCell,  // units from "H" in Courier New; a Part's own header; framed caption band
  PageGrid,       // the page divided into 115 columns and 88 lines
};

// Draws at column c, line n: the top-left corner at (c·w, n·h).
class ListingCanvas {
 public:
  // Character-cell units are measured in `family` (Courier New unless told) of height
  // numerator·P/70 pixels, bold unless told: w the width of "H", h its height times `lineFactor`,
  // truncated. The listing's font is the one measured.
  ListingCanvas(ListingTarget target, ListingLayout layout, int unitNumerator = 8,
                const QString& family = QStringLiteral("Courier New"), double lineFactor = 1.1,
                bool bold = true);
  ~ListingCanvas();
  ListingCanvas(const ListingCanvas&) = delete;
  ListingCanvas& operator=(const ListingCanvas&) = delete;

  int w() const { return w_; }
  int h() const { return h_; }
  int dpi() const { return dpi_; }
  // The page's printable height in the device's pixels.
  int pageHeight() const;

  // The layout's font: character cell the unit's family at numerator·P/70 pixels; page grid a
  // cell one line unit high.
  void useListingFont(int numerator = 8);
  void setBold(bool on);
  void setItalic(bool on);
  void setUnderline(bool on);

  void text(double column, double line, const QString& text);
  // Ends at column c.
  void right(double column, double line, const QString& text);
  // The printed width of `text` in the listing's font now, in device pixels, as right() measures
  // it.
  double widthOf(const QString& text);
  // Centred on the page's width.
  void centred(double line, const QString& text);
  // A line `width` pixels thick (thin unless told) from column `from` to column `to` just above
  // line n (y = trunc(n·h − 0.09·h)).
  void rule(double from, double to, int line, qreal width = 1);
  // The framed caption band of the character-cell layout on line n, `lines` high.
  void band(int line, double from = 2, double to = 114, double lines = 2.5);
  void newPage();

 private:
  // A font as it is drawn on the device: its glyphs, their advances in 1/64 units, its ascent.
  struct Face {
    QFont font;
    QRawFont raw;
    int ascent = 0;
    std::vector<int> advances;  // by glyph index; -1 not yet asked
  };

  void setFont(const QFont& font);
  Face& face();
  void draw(double column, double line, const QString& text, bool alignRight);
  bool addGlyphs(Face& face, double x, double y, const QString& text, bool alignRight);
  // The glyphs of `text` into glyphs_ with the advance before each into advances_, and their
  // width in 1/64 units; false when the text needs shaping or a glyph the face lacks.
  bool placeGlyphs(Face& face, const QString& text, qint64& width);
  void flushRun();
  void underline(const Face& face, double x, double y, double width);

  std::unique_ptr<ListingSurface> painter_;  // when the target is a paint device
  ListingSurface& surface_;
  QPagedPaintDevice& device_;  // what the listing is measured on
  ListingLayout layout_;
  QString family_;    // of the character cell
  bool bold_ = true;  // of the character cell
  int dpi_ = 72;
  int w_ = 1;
  int h_ = 1;
  QFont font_;              // the font the listing writes in now
  bool glyphRuns_ = false;  // whether the surface takes glyphs placed by us
  std::vector<std::unique_ptr<Face>> faces_;
  Face* face_ = nullptr;          // of font_
  std::vector<quint32> glyphs_;   // of the text being placed
  std::vector<qint64> advances_;  // before each of its glyphs, in 1/64 units
  // The run being gathered: glyphs on one baseline in one face, drawn when anything else comes.
  Face* runFace_ = nullptr;
  double runY_ = 0;
  std::vector<quint32> runGlyphs_;
  std::vector<QPointF> runPositions_;
  std::vector<QChar> runChars_;
};

// The rule of every listing: before a row, a new page starts when the line counter has passed
// the limit, unless the row is the last or the next-to-last (they print below the limit), that
// is unless fewer than two rows come after it.
bool pageBreakBefore(int lineCounter, int lineLimit, int rowsAfter);

// A listing declared by a report: captions and fields at their columns.
struct ListingCaption {
  QString text;
  double at;
  Align align = Align::Left;
  // Drawn that much further left: the printed width of this text (a caption placed against the
  // width of another word, as some listings do).
  QString lessWidthOf = {};
};

struct ListingField {
  QString column;  // a column of the row table
  double at;
  Align align = Align::Left;
  int line = 0;        // which line of the row (0: the first)
  int precision = 18;  // numbers: grouped, with `decimals` decimals
  int decimals = 2;
  bool onlyAboveZero = false;  // numbers printed only when greater than 0.009
};

struct ListingSpec {
  ListingLayout layout = ListingLayout::PageGrid;
  QString jobTitle;
  int lineLimit = 84;
  std::vector<ListingCaption> captions;
  std::vector<ListingField> fields;
  int linesPerRow = 1;
  bool rowRule = false;  // character cell: a rule under every row
};

// Prints the row table: page header (Label1 + " Sayfa : " + page, then the captions), the rows,
// the page-break rule. An empty table starts and ends the job and prints nothing.
void printListing(ListingTarget target, const ListingSpec& listing, const ReportTable& table,
                  const QString& label1);

}  // namespace tolvek
