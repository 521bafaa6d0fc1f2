// The font pieces of a PDF listing: the TrueType program rebuilt from a font's own tables with
// only the glyphs used, and the map from glyphs back to characters that text extraction reads.
#pragma once

#include <QByteArray>
#include <vector>

class QRawFont;

namespace tolvek::pdf {

// The glyphs a document uses of one font, by glyph index, with the character each shows (0: none
// known).
struct GlyphUse {
  std::vector<bool> used;
  std::vector<char16_t> unicode;

  void add(quint32 glyph, char16_t character);
};

// What a font descriptor says of a font, in thousandths of the em.
struct FontFacts {
  double left = 0, bottom = 0, right = 0, top = 0;  // the box every glyph fits in
  double italicAngle = 0;                           // degrees, negative leaning right
  double ascent = 0, descent = 0, capHeight = 0;
};
FontFacts fontFacts(const QRawFont& font);

// A TrueType font program of `font`'s tables in which the glyphs not used (nor part of a used
// one) are left empty, so that glyph numbers, metrics and hinting stay the font's own. Empty when
// the font has no TrueType outlines.
QByteArray trueTypeProgram(const QRawFont& font, const GlyphUse& glyphs);

// The ToUnicode CMap of the used glyphs, two-byte codes equal to glyph numbers.
QByteArray toUnicodeCMap(const GlyphUse& glyphs);

}  // namespace tolvek::pdf
