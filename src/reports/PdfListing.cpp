/*
 * Writes a PDF directly from a listing's drawing calls. Each call appends operators to the current
 * page's content. newPage closes that content into a compressed stream and a page object, then
 * sets up the next page's coordinates, while each font drawn is recorded with its glyphs and
 * advances. finish writes the fonts, the shared resources, the page tree, the catalog and the
 * info, then the cross-reference table from the byte offsets startObject recorded. Objects 1 to 4
 * are reserved numbers that pages name long before finish writes them.
 */
#include "reports/PdfListing.h"

#include <zlib.h>

#include <QDateTime>
#include <QGlyphRun>
#include <QIODevice>
#include <QTextLayout>
#include <charconv>
#include <cmath>

#include "data/CheckedOutput.h"
#include "reports/PdfFont.h"

namespace tolvek {

namespace {

// Page contents are deflated at the fastest level: most of a listing's size goes, at a small part
// of the time the default level takes.
constexpr int kContentLevel = 1;
constexpr int kCatalog = 1, kPageTree = 2, kInfo = 3, kResources = 4;

// A number as PDF writes it: at most four decimals, no trailing zeros.
void number(QByteArray& out, double v) {
  char buffer[48];
  // Values that would print as zero, negative ones included, become 0 so no -0 appears; 12.5000
  // prints as 12.5, 3.0000 as 3, and a failed conversion writes 0.
  if (std::abs(v) < 0.00005) v = 0;
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  char* last = end;
  while (last > buffer && last[-1] == '0') --last;
  if (last > buffer && last[-1] == '.') --last;
  out.append(buffer, last - buffer);
}

void hex4(QByteArray& out, quint32 glyph) {
  static const char digits[] = "0123456789ABCDEF";
  const char code[4] = {digits[(glyph >> 12) & 15], digits[(glyph >> 8) & 15],
                        digits[(glyph >> 4) & 15], digits[glyph & 15]};
  out.append(code, 4);
}

// Returns empty on any zlib failure, which writeStream takes as the cue to write the data
// uncompressed.
QByteArray deflated(const QByteArray& data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.constData()), static_cast<uLong>(data.size()),
                level) != Z_OK) {
    return {};
  }
  out.resize(static_cast<qsizetype>(size));
  return out;
}

// A text string as UTF-16 with its byte-order mark, in hex so that no character needs escaping.
QByteArray textString(const QString& text) {
  QByteArray out = "<FEFF";
  for (const QChar c : text) hex4(out, c.unicode());
  return out + '>';
}

QByteArray postScriptName(const QRawFont& raw) {
  QByteArray name;
  for (const QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName()) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
        c == u'-') {
      name += static_cast<char>(c.unicode());
    }
  }
  return name;
}

}  // namespace

// A font at one pixel size, as the pages use it.
struct PdfListing::Font {
  QRawFont raw;
  QByteArray name;            // its resource name, "/F1"
  int object = 0;             // of its Type0 font
  double size = 1;            // pixels
  std::vector<int> advances;  // by glyph, in 1/64 pixels as the listing places them; -1 not asked
  pdf::GlyphUse use;

  // Asks the raw font once per glyph and caches the advance in 1/64 pixels, so placement and the W
  // widths use the same rounded value: 7.3 pixels becomes 467, and a failed query caches 0.
  int advance(quint32 glyph) {
    if (glyph >= advances.size()) advances.resize(glyph + 1, -1);
    if (advances[glyph] < 0) {
      QPointF a;
      advances[glyph] = raw.advancesForGlyphIndexes(&glyph, &a, 1) ? qRound(a.x() * 64) : 0;
    }
    return advances[glyph];
  }
};

PdfListing::PdfListing(QIODevice& out, const QString& title, const QPageLayout& layout,
                       int resolution)
    : out_(out), title_(title), layout_(layout), resolution_(resolution), metrics_(&nowhere_) {
  metrics_.setResolution(resolution);
  metrics_.setPageLayout(layout);
  // Slots 0 to kResources exist from the start, so newObject hands out 5 onward; slot 0 becomes
  // the xref's free entry.
  offsets_.resize(kResources + 1, 0);
}

PdfListing::~PdfListing() = default;

void PdfListing::write(const QByteArray& bytes) {
  out_.write(bytes);
  written_ += bytes.size();
}

int PdfListing::newObject() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

void PdfListing::startObject(int object) {
  offsets_[object] = written_;
  write(QByteArray::number(object) + " 0 obj\n");
}

void PdfListing::writeStream(int object, const QByteArray& dictionary, const QByteArray& data,
                             bool compress) {
  const QByteArray packed = compress ? deflated(data, kContentLevel) : QByteArray();
  const bool packedOk = compress && !packed.isEmpty();
  const QByteArray& body = packedOk ? packed : data;
  startObject(object);
  write("<< /Length " + QByteArray::number(body.size()) +
        (packedOk ? " /Filter /FlateDecode" : "") + dictionary + " >>\nstream\n");
  write(body);
  write("\nendstream\nendobj\n");
}

void PdfListing::begin() {
  // Runs once. Its newPage call writes the first page's transform, because content_ is still empty
  // and no page gets ended.
  if (started_) return;
  started_ = true;
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  newPage();
}

PdfListing::Font& PdfListing::font(const QRawFont& raw) {
  // Fast path when the same QRawFont object comes again, by address; otherwise fonts compare by
  // value, and a new one gets the next /F number and an object number that finish fills.
  if (&raw == lastRaw_) return *lastFont_;
  Font* found = nullptr;
  for (const auto& f : fonts_) {
    if (f->raw == raw) found = f.get();
  }
  if (!found) {
    auto f = std::make_unique<Font>();
    f->raw = raw;
    f->name = "/F" + QByteArray::number(static_cast<int>(fonts_.size()) + 1);
    f->object = newObject();
    f->size = raw.pixelSize() > 0 ? raw.pixelSize() : 1;
    fonts_.push_back(std::move(f));
    found = fonts_.back().get();
  }
  lastRaw_ = &raw;
  lastFont_ = found;
  return *found;
}

// One positioning per run: the glyphs follow one another by their advances, and a gap between
// texts of the same line is one adjustment inside the run.
void PdfListing::glyphs(const QRawFont& raw, const quint32* glyphs, const QPointF* positions,
                        const QChar* chars, int count) {
  if (count <= 0) return;
  begin();
  Font& f = font(raw);
  // A text block stays open across calls until a line, rectangle or page end closes it, and Tf is
  // written only when the font changes.
  if (!inText_) {
    content_ += "BT\n";
    inText_ = true;
  }
  if (textFont_ != &f) {
    content_ += f.name + ' ';
    number(content_, f.size);
    content_ += " Tf\n";
    textFont_ = &f;
  }
  // The matrix flips y back against the page transform, so glyphs stand upright at the first
  // glyph's position; the size stays in pixels because the page transform scales pixels to points.
  content_ += "1 0 0 -1 ";
  number(content_, positions[0].x());
  content_ += ' ';
  number(content_, positions[0].y());
  content_ += " Tm [<";
  double next = positions[0].x();
  for (int i = 0; i < count; ++i) {
    const quint32 g = glyphs[i];
    // `next` is where the previous glyph's advance leaves the pen. A gap from it becomes a TJ
    // adjustment in thousandths of the size, negated because TJ subtracts: 2 pixels at size 20
    // gives -100.
    const double gap = positions[i].x() - next;
    if (std::abs(gap) > 0.0005) {
      content_ += "> ";
      number(content_, -gap * 1000.0 / f.size);
      content_ += " <";
    }
    hex4(content_, g);
    // Recording use and asking the advance for every drawn glyph is what gives writeFont a width
    // for each used glyph.
    f.use.add(g, chars ? chars[i].unicode() : 0);
    next = positions[i].x() + f.advance(g) / 64.0;
  }
  content_ += ">] TJ\n";
}

// Text that needs shaping goes as the shaper lays it out, glyph runs of whatever fonts it takes.
void PdfListing::text(const QPointF& at, const QFont& font, const QString& text) {
  // The font is resolved on metrics_ so it measures as at that resolution, and underline is turned
  // off so only glyph runs come out.
  QFont plain(font, &metrics_);
  plain.setUnderline(false);
  QTextLayout layout(text, plain, &metrics_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    QList<QPointF> positions = run.positions();
    // Run positions count from the line's top; taking off the ascent puts the baseline at `at`.
    for (QPointF& p : positions) p += at - QPointF(0, line.ascent());
    // The character each glyph shows, where the font maps one to it.
    std::vector<quint32> mapped(text.size());
    int n = static_cast<int>(text.size());
    run.rawFont().glyphIndexesForChars(text.constData(), n, mapped.data(), &n);
    std::vector<QChar> chars(indexes.size());
    // Each glyph takes the first character that the run's font maps to the same glyph; glyphs the
    // shaper substituted find none and keep 0, which keeps them out of the ToUnicode map.
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      for (int k = 0; k < n; ++k) {
        if (mapped[k] == indexes[i]) {
          chars[i] = text[k];
          break;
        }
      }
    }
    glyphs(run.rawFont(), indexes.constData(), positions.constData(), chars.data(),
           static_cast<int>(indexes.size()));
  }
}

void PdfListing::endText() {
  if (!inText_) return;
  content_ += "ET\n";
  inText_ = false;
}

void PdfListing::pen(qreal width, int cap) {
  // Width and cap are written only when they change; newPage resets both to -1 because each
  // content stream starts from the default state.
  if (width != penWidth_) {
    number(content_, width);
    content_ += " w\n";
    penWidth_ = width;
  }
  if (cap != penCap_) {
    content_ += QByteArray::number(cap) + " J\n";
    penCap_ = cap;
  }
}

void PdfListing::line(const QLineF& l, qreal width, Qt::PenCapStyle cap) {
  begin();
  endText();
  pen(width, cap == Qt::FlatCap ? 0 : cap == Qt::RoundCap ? 1 : 2);
  number(content_, l.x1());
  content_ += ' ';
  number(content_, l.y1());
  content_ += " m ";
  number(content_, l.x2());
  content_ += ' ';
  number(content_, l.y2());
  content_ += " l S\n";
}

void PdfListing::rect(const QRectF& r) {
  begin();
  endText();
  pen(1, 2);
  number(content_, r.x());
  content_ += ' ';
  number(content_, r.y());
  content_ += ' ';
  number(content_, r.width());
  content_ += ' ';
  number(content_, r.height());
  content_ += " re S\n";
}

void PdfListing::newPage() {
  if (!started_) {
    begin();
    return;
  }
  // After the first page, content always holds at least the transform, so every later call ends a
  // page.
  if (!content_.isEmpty()) endPage();
  // The painter's page: device pixels from the top-left of the printable area, y downwards.
  const double scale = 72.0 / resolution_;
  // Scales by 72/resolution, flips y, and puts the origin at the printable area's top-left in
  // points: at 300 dpi the scale is 0.24, and a paint rectangle 150 pixels in on an 842-point page
  // gives 36 and 806.
  const QRect paint = layout_.paintRectPixels(resolution_);
  const QRect full = layout_.fullRectPoints();
  number(content_, scale);
  content_ += " 0 0 ";
  number(content_, -scale);
  content_ += ' ';
  number(content_, paint.left() * scale);
  content_ += ' ';
  number(content_, full.height() - paint.top() * scale);
  content_ += " cm\n2 j\n";
  textFont_ = nullptr;
  penWidth_ = -1;
  penCap_ = -1;
}

void PdfListing::endPage() {
  endText();
  const int contents = newObject();
  writeStream(contents, {}, content_, true);
  content_.clear();
  const int page = newObject();
  const QRect full = layout_.fullRectPoints();
  startObject(page);
  write("<< /Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 " +
        QByteArray::number(full.width()) + ' ' + QByteArray::number(full.height()) +
        "] /Contents " + QByteArray::number(contents) + " 0 R >>\nendobj\n");
  pages_.push_back(page);
}

void PdfListing::writeFont(const Font& f) {
  const int cid = newObject(), descriptor = newObject(), program = newObject(),
            toUnicode = newObject();
  // A subset's name starts with a tag of six capitals of its own.
  QByteArray tag = "TLV";
  // The tag follows the font's number: /F1 gives TLVAAA and /F28 gives TLVABB.
  const int n = f.name.mid(2).toInt() - 1;
  tag += static_cast<char>('A' + (n / 676) % 26);
  tag += static_cast<char>('A' + (n / 26) % 26);
  tag += static_cast<char>('A' + n % 26);
  const QByteArray baseFont = '/' + tag + '+' + postScriptName(f.raw);

  startObject(f.object);
  write("<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont +
        " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid) +
        " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>\nendobj\n");

  // Widths are the advances the glyphs were placed by, so that a run needs no adjustment.
  QByteArray widths;
  // Consecutive used glyphs form one `g [w ...]` run, so glyphs 3, 4 and 7 give two runs; widths
  // are thousandths of the em, so 467/64 pixels at size 20 is about 364.8.
  for (std::size_t g = 0; g < f.use.used.size();) {
    if (!f.use.used[g]) {
      ++g;
      continue;
    }
    widths += QByteArray::number(static_cast<qulonglong>(g)) + " [";
    for (; g < f.use.used.size() && f.use.used[g]; ++g) {
      number(widths, f.advances[g] / 64.0 * 1000.0 / f.size);
      widths += ' ';
    }
    widths += "] ";
  }
  startObject(cid);
  write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor " +
        QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths +
        "] >>\nendobj\n");

  const pdf::FontFacts facts = pdf::fontFacts(f.raw);
  // Descriptor flag values, with 64 added when the post table gives a nonzero italic angle.
  const bool italic = facts.italicAngle != 0;
  QByteArray d = "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags " +
                 QByteArray::number(italic ? 1 + 4 + 64 : 1 + 4) + " /FontBBox [";
  for (const double v : {facts.left, facts.bottom, facts.right, facts.top}) {
    number(d, v);
    d += ' ';
  }
  d += "] /ItalicAngle ";
  number(d, facts.italicAngle);
  d += " /Ascent ";
  number(d, facts.ascent);
  d += " /Descent ";
  number(d, facts.descent);
  d += " /CapHeight ";
  number(d, facts.capHeight);
  d += " /StemV 80";
  const QByteArray font = pdf::trueTypeProgram(f.raw, f.use);
  // The program is embedded only when it could be built, and /Length1 gives its size before
  // compression.
  if (!font.isEmpty()) d += " /FontFile2 " + QByteArray::number(program) + " 0 R";
  startObject(descriptor);
  write(d + " >>\nendobj\n");
  if (!font.isEmpty()) {
    writeStream(program, " /Length1 " + QByteArray::number(font.size()), font, true);
  }
  writeStream(toUnicode, {}, pdf::toUnicodeCMap(f.use), true);
}

void PdfListing::finish() {
  // Runs once, and not at all for a listing that never began, so its output stays empty.
  if (finished_ || !started_) return;
  finished_ = true;
  // The last page closes first; fonts follow because their glyph use and advances are complete
  // only once drawing has ended.
  endPage();
  for (const auto& f : fonts_) writeFont(*f);

  QByteArray resources = "<< /Font <<";
  for (const auto& f : fonts_) {
    resources += ' ' + f->name + ' ' + QByteArray::number(f->object) + " 0 R";
  }
  startObject(kResources);
  write(resources + " >> >>\nendobj\n");

  QByteArray kids;
  for (const int p : pages_) kids += QByteArray::number(p) + " 0 R ";
  startObject(kPageTree);
  write("<< /Type /Pages /Count " + QByteArray::number(static_cast<qulonglong>(pages_.size())) +
        " /Kids [" + kids + "] >>\nendobj\n");
  startObject(kCatalog);
  write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  startObject(kInfo);
  write("<< /Title " + textString(title_) + " /Producer " + textString(QStringLiteral("Tolvek")) +
        " /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
        "Z) >>\nendobj\n");

  // The table starts where the last object ended; each entry is a 10-digit offset, with object 0
  // as the free head.
  const qint64 xref = written_;
  QByteArray table = "xref\n0 " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) +
                     "\n0000000000 65535 f \n";
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    table += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
  }
  table += "trailer\n<< /Size " + QByteArray::number(static_cast<qulonglong>(offsets_.size())) +
           " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  write(table);
}

void writeListingPdf(const QString& path, const QString& title, const QPageLayout& layout,
                     int resolution, const std::function<void(ListingTarget)>& print) {
  CheckedOutput file = CheckedOutput::file(path);
  PdfListing pdf(file, title, layout, resolution);
  // The callback gets the PdfListing through ListingTarget's conversion, and the PDF's tail is
  // written before the file is finished.
  print(pdf);
  pdf.finish();
  file.finish();
}

}  // namespace tolvek
