#include "production/SlipPrint.h"

#include "data/Format.h"
#include "reports/Listing.h"
#include "reports/ReportFile.h"

namespace tolvek::production {

namespace {

// The headings of the two halves, each underlined as long as it is.
const QString kConsumedHeading = QStringLiteral("İMALATA VERİLEN MALLAR :");
const QString kConsumedRule = QStringLiteral("========================");
const QString kProducedHeading = QStringLiteral("İMAL EDİLEN MALLAR :");
const QString kProducedRule = QStringLiteral("====================");

QString pieces(double v) { return fmt::number(v, 18, 0); }
QString quantity(double v) { return fmt::number(v, 18, 3); }

// The slip's pages: the line counter, the page counter and what a new page repeats.
class SlipPages {
 public:
  SlipPages(ListingTarget target, QString title)
      // Regular Times New Roman of −12·P/70 pixels, a line exactly as high as "H": the units of
      // a bold "H" would push the page number off an A4 page.
      : c_(target, ListingLayout::CharacterCell, 12, QStringLiteral("Times New Roman"), 1.0, false),
        title_(std::move(title)),
        limit_(c_.pageHeight() / c_.h() - 4) {
    pageHeader();
  }

  // The heading of a half with its date, and the column heads.
  void section(const QString& heading, const QString& rule, const QString& date) {
    if (full()) newPage();
    c_.text(4, line_, heading + QStringLiteral("  ") + date);
    ++line_;
    c_.text(4, line_, rule);
    ++line_;
    columnHeads();
  }
  void inProducedHalf() { produced_ = true; }
  void skip(int lines) { line_ += lines; }

  void group(const SlipGroup& g) {
    breakIfFull();
    c_.text(7, line_, g.GrupKodu);
    c_.right(60, line_, quantity(g.Miktar));
    ++line_;
  }
  void line(const SlipLine& l) {
    breakIfFull();
    c_.text(4, line_, l.UrunKodu);
    c_.right(35, line_, pieces(l.Adet));
    c_.right(60, line_, quantity(l.Miktar()));
    ++line_;
  }

 private:
  void pageHeader() {
    // The page header in bold, as every character-cell listing prints it.
    c_.setBold(true);
    c_.text(4, line_, title_);
    c_.right(61, line_, QStringLiteral("Sayfa : ") + QString::number(page_));
    c_.setBold(false);
    line_ += 2;
  }
  void columnHeads() {
    c_.right(35, line_, QStringLiteral("Depo"));
    c_.right(60, line_, QStringLiteral("Miktar"));
    ++line_;
    c_.rule(4, 61, line_, 5);
  }
  bool full() const { return line_ > limit_; }
  void newPage() {
    c_.newPage();
    ++page_;
    line_ = 1;
    pageHeader();
  }
  // Before a group or a line: a full page goes on on a new one under the same heads.
  void breakIfFull() {
    if (!full()) return;
    newPage();
    if (produced_) {
      c_.text(4, line_, kProducedHeading);
      ++line_;
      c_.text(4, line_, kProducedRule);
      ++line_;
    }
    columnHeads();
  }

  ListingCanvas c_;
  QString title_;
  int limit_;
  int line_ = 1;
  int page_ = 1;
  bool produced_ = false;
};

void printHalf(SlipPages& pages, const SlipHalf& half) {
  for (const SlipGroup& g : half.groups) {
    pages.group(g);
    for (const SlipLine& l : half.lines) {
      if (l.GrupKodu == g.GrupKodu) pages.line(l);
    }
  }
}

void appendLines(QString& out, const std::vector<SlipLine>& lines, const QString& piecesHead) {
  out += reportfile::headerCell(QStringLiteral("Grup Kodu"), Align::Left);
  out += reportfile::headerCell(QStringLiteral("Ürün Kodu"), Align::Left);
  out += reportfile::headerCell(piecesHead, Align::Right);
  out += reportfile::headerCell(QStringLiteral("Miktar"), Align::Right);
  for (const SlipLine& l : lines) {
    out += QStringLiteral("<tr>");
    reportfile::appendCell(out, l.GrupKodu, Align::Left);
    reportfile::appendCell(out, l.UrunKodu, Align::Left);
    // The lines' figures have no display format of their own: their shortest general form.
    reportfile::appendCell(out, fmt::general(l.Adet), Align::Right);
    reportfile::appendCell(out, fmt::general(l.Miktar()), Align::Left);
    out += QStringLiteral("</tr>");
  }
}

}  // namespace

void printSlip(ListingTarget target, const Slip& slip, const QDate& groupDate) {
  SlipPages pages(target, QStringLiteral("İMALAT FİŞİ : ") + QString::number(slip.ENo) +
                              QStringLiteral(" - ") + fmt::shortDate(groupDate) +
                              QStringLiteral("   - ") + slip.Makine);
  pages.section(kConsumedHeading, kConsumedRule, fmt::shortDate(slip.CTarih));
  printHalf(pages, slip.consumed);
  pages.skip(2);
  pages.inProducedHalf();
  pages.section(kProducedHeading, kProducedRule, fmt::shortDate(slip.GTarih));
  printHalf(pages, slip.produced);
}

QString slipFileName(qint64 number) { return QStringLiteral("IImalatFisi_%1.xls").arg(number); }

QString slipHtml(const Slip& slip) {
  QString out =
      reportfile::head(QStringLiteral("Imalat Belgesi"), QStringLiteral("İMALAT BELGESİ"),
                       {QString::number(slip.ENo) + QStringLiteral(" - ") +
                            fmt::shortDate(slip.ETarih) + QStringLiteral(" - ") + slip.Makine,
                        slip.Edit1, slip.Edit2, QStringLiteral("İmalata Verilenler")});
  appendLines(out, slip.consumed.lines, QStringLiteral("Çıkış Adet"));
  out += QStringLiteral("</table><br><h3>İmal Edilenler</h3><table border=1>");
  appendLines(out, slip.produced.lines, QStringLiteral("Giriş Adet"));
  // The closing of the last table comes twice, as the file has always ended.
  out += QStringLiteral("</table><br>") + reportfile::tail();
  return out;
}

}  // namespace tolvek::production
