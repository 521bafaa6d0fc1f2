/*
 * Builds the font parts of a PDF listing from a font's raw tables. GlyphUse records the glyph
 * numbers drawn and a character for each. fontFacts reads the descriptor figures. trueTypeProgram
 * copies the font with glyf and loca rebuilt so that unused glyphs are empty, and toUnicodeCMap
 * maps glyphs back to characters. The byte helpers read and write big-endian values, and reads
 * past the end give 0.
 */
#include "reports/PdfFont.h"

#include <QRawFont>
#include <algorithm>
#include <array>
#include <map>

namespace tolvek::pdf {

// Grows both vectors together so their lengths stay equal; a glyph keeps the first nonzero
// character given for it, and a later 0 never clears it.
void GlyphUse::add(quint32 glyph, char16_t character) {
  if (glyph >= used.size()) {
    used.resize(glyph + 1, false);
    unicode.resize(glyph + 1, 0);
  }
  used[glyph] = true;
  if (unicode[glyph] == 0) unicode[glyph] = character;
}

namespace {

quint16 u16(const QByteArray& b, qsizetype at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<quint16>((static_cast<quint8>(b[at]) << 8) | static_cast<quint8>(b[at + 1]));
}

quint32 u32(const QByteArray& b, qsizetype at) {
  return (static_cast<quint32>(u16(b, at)) << 16) | u16(b, at + 2);
}

void put16(QByteArray& b, qsizetype at, quint16 v) {
  b[at] = static_cast<char>(v >> 8);
  b[at + 1] = static_cast<char>(v);
}

void put32(QByteArray& b, qsizetype at, quint32 v) {
  put16(b, at, static_cast<quint16>(v >> 16));
  put16(b, at + 2, static_cast<quint16>(v));
}

void append16(QByteArray& b, quint16 v) {
  b.append(static_cast<char>(v >> 8)).append(static_cast<char>(v));
}

void append32(QByteArray& b, quint32 v) {
  append16(b, static_cast<quint16>(v >> 16));
  append16(b, static_cast<quint16>(v));
}

// Sums big-endian 32-bit words modulo 2^32, with a short last word padded by zero bytes.
quint32 checksum(const QByteArray& b) {
  quint32 sum = 0;
  for (qsizetype i = 0; i < b.size(); i += 4) {
    quint32 word = 0;
    for (int k = 0; k < 4; ++k) {
      word <<= 8;
      if (i + k < b.size()) word |= static_cast<quint8>(b[i + k]);
    }
    sum += word;
  }
  return sum;
}

// The glyphs a composite glyph is built from.
std::vector<quint16> components(const QByteArray& glyph) {
  std::vector<quint16> parts;
  // A negative signed contour count marks a composite, whose records follow a 10-byte header;
  // every other glyph yields no parts.
  if (glyph.size() < 10 || static_cast<qint16>(u16(glyph, 0)) >= 0) return parts;
  qsizetype at = 10;
  for (;;) {
    // Each record is flags and a glyph number, then 4 bytes of arguments with flag 0x0001 or 2
    // without, then 2, 4 or 8 bytes of transform for 0x0008, 0x0040 or 0x0080; the loop goes on
    // while 0x0020 is set and another record fits.
    const quint16 flags = u16(glyph, at);
    parts.push_back(u16(glyph, at + 2));
    at += 4 + ((flags & 0x0001) ? 4 : 2);
    if (flags & 0x0008) {
      at += 2;
    } else if (flags & 0x0040) {
      at += 4;
    } else if (flags & 0x0080) {
      at += 8;
    }
    if (!(flags & 0x0020) || at + 4 > glyph.size()) break;
  }
  return parts;
}

}  // namespace

FontFacts fontFacts(const QRawFont& font) {
  FontFacts f;
  const QByteArray head = font.fontTable("head");
  // Units per em are taken as 1000 when head is short or the field is 0, which also keeps the
  // division from being by zero; with 2048 units, an xMin of -200 becomes about -97.66.
  const double em = head.size() >= 54 && u16(head, 18) ? u16(head, 18) : 1000.0;
  auto scaled = [&](qsizetype at) { return static_cast<qint16>(u16(head, at)) * 1000.0 / em; };
  if (head.size() >= 54) {
    f.left = scaled(36);
    f.bottom = scaled(38);
    f.right = scaled(40);
    f.top = scaled(42);
  }
  const QByteArray post = font.fontTable("post");
  // A signed 16.16 fixed value: 0xFFF40000 gives -12 degrees.
  if (post.size() >= 8) f.italicAngle = static_cast<qint32>(u32(post, 4)) / 65536.0;
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : 1.0;
  f.ascent = font.ascent() * 1000.0 / pixels;
  // Descent turns negative, below the baseline, and pixels turn into thousandths: an ascent of
  // 18.5 at 20 pixels is 925.
  f.descent = -font.descent() * 1000.0 / pixels;
  f.capHeight = font.capHeight() * 1000.0 / pixels;
  return f;
}

QByteArray trueTypeProgram(const QRawFont& font, const GlyphUse& use) {
  QByteArray head = font.fontTable("head");
  const QByteArray loca = font.fontTable("loca");
  const QByteArray glyf = font.fontTable("glyf");
  const QByteArray maxp = font.fontTable("maxp");
  if (head.size() < 54 || loca.isEmpty() || glyf.isEmpty() || maxp.size() < 6) return {};
  // With a nonzero format, loca holds 32-bit byte offsets; otherwise it holds halved 16-bit
  // offsets, hence the doubling in `offset`.
  const bool longOffsets = u16(head, 50) != 0;
  const int glyphCount = u16(maxp, 4);
  auto offset = [&](int g) -> quint32 {
    return longOffsets ? u32(loca, qsizetype(g) * 4) : quint32(u16(loca, qsizetype(g) * 2)) * 2;
  };
  auto glyph = [&](int g) {
    const quint32 from = offset(g), to = offset(g + 1);
    if (to <= from || to > static_cast<quint32>(glyf.size())) return QByteArray();
    return glyf.mid(from, to - from);
  };

  // The used glyphs, the missing-glyph box, and whatever composite glyphs are made of.
  std::vector<bool> keep(glyphCount, false);
  // Glyph 0 is always kept. The stack walks composite parts, and `keep` stops a glyph from being
  // taken twice, so shared or self-naming parts still end the walk.
  std::vector<int> pending = {0};
  for (int g = 0; g < static_cast<int>(use.used.size()) && g < glyphCount; ++g) {
    if (use.used[g]) pending.push_back(g);
  }
  while (!pending.empty()) {
    const int g = pending.back();
    pending.pop_back();
    if (g >= glyphCount || keep[g]) continue;
    keep[g] = true;
    for (const quint16 part : components(glyph(g))) pending.push_back(part);
  }

  QByteArray newGlyf;
  QByteArray newLoca;
  // Writes glyphCount + 1 entries. A dropped glyph gets the next glyph's offset, so it keeps its
  // number but has no outline, and padding to four keeps offsets even for the halved format.
  for (int g = 0; g <= glyphCount; ++g) {
    if (longOffsets) {
      append32(newLoca, static_cast<quint32>(newGlyf.size()));
    } else {
      append16(newLoca, static_cast<quint16>(newGlyf.size() / 2));
    }
    if (g < glyphCount && keep[g]) {
      newGlyf.append(glyph(g));
      while (newGlyf.size() % 4) newGlyf.append('\0');
    }
  }
  put32(head, 8, 0);  // checkSumAdjustment, set over the whole file below

  std::map<QByteArray, QByteArray> tables;  // sorted by tag, as the directory must be
  for (const char* tag :
       {"OS/2", "cmap", "cvt ", "fpgm", "hhea", "hmtx", "maxp", "name", "post", "prep"}) {
    const QByteArray t = font.fontTable(tag);
    if (!t.isEmpty()) tables[QByteArray(tag)] = t;
  }
  tables["head"] = head;
  tables["loca"] = newLoca;
  tables["glyf"] = newGlyf;

  const auto count = static_cast<quint16>(tables.size());
  // With 13 tables, power is 8 and log2 is 3, giving a searchRange of 128 and a rangeShift of 208
  // - 128 = 80.
  quint16 power = 1;
  quint16 log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  QByteArray file;
  append32(file, 0x00010000);
  append16(file, count);
  append16(file, power * 16);
  append16(file, log2);
  append16(file, count * 16 - power * 16);
  // Data starts after the 12-byte header and the 16-byte entries; each offset grows by the table
  // size rounded up to four, matching the padding the next loop writes in the same sorted order.
  qsizetype at = 12 + qsizetype(count) * 16;
  qsizetype headAt = 0;
  for (const auto& [tag, data] : tables) {
    file.append(tag);
    append32(file, checksum(data));
    append32(file, static_cast<quint32>(at));
    append32(file, static_cast<quint32>(data.size()));
    if (tag == "head") headAt = at;
    at += (data.size() + 3) / 4 * 4;
  }
  for (const auto& [tag, data] : tables) {
    file.append(data);
    while (file.size() % 4) file.append('\0');
  }
  // The constant minus the whole file's checksum goes into the field zeroed above, so the file
  // then sums to that constant.
  put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
  return file;
}

QByteArray toUnicodeCMap(const GlyphUse& use) {
  QByteArray out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::array<char16_t, 2>> pairs;
  for (std::size_t g = 0; g < use.used.size() && g <= 0xFFFF; ++g) {
    if (use.used[g] && use.unicode[g] != 0) {
      pairs.push_back({static_cast<char16_t>(g), use.unicode[g]});
    }
  }
  // A bfchar block holds at most a hundred entries.
  for (std::size_t i = 0; i < pairs.size(); i += 100) {
    // At most a hundred pairs go in each block, so 250 pairs give 100, 100 and 50; both codes
    // print as four uppercase hex digits, as in <0024> <0041>.
    const std::size_t n = std::min<std::size_t>(100, pairs.size() - i);
    out += QByteArray::number(static_cast<qulonglong>(n)) + " beginbfchar\n";
    for (std::size_t k = i; k < i + n; ++k) {
      out += '<' + QByteArray::number(pairs[k][0], 16).rightJustified(4, '0').toUpper() + "> <" +
             QByteArray::number(pairs[k][1], 16).rightJustified(4, '0').toUpper() + ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

}  // namespace tolvek::pdf
