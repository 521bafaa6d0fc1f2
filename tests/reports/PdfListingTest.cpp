// The listing's own PDF writer against the painter's PDF of the same listing: the same pages, the
// same words at the same places, Turkish letters read back as written.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "reports/Listing.h"
#include "reports/PdfListing.h"
#include "support/Pdf.h"

using namespace tolvek;

namespace {

// Prints the same ReportTable twice, once through QPdfWriter and once through writeListingPdf, and
// compares the two files with poppler's tools. The comparison covers page count, page text, and
// each word's left, right and top within 0.05. Both PageGrid and CharacterCell are run, with row
// counts that fill three pages, and Turkish letters must read back as written. kA4 is the page
// both writers share: A4 portrait with 10 mm margins. The 595 by 842 checks below are A4 in
// points.
const QPageLayout kA4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                      QPageLayout::Millimeter);

// Rows of Turkish names, a text the shaper lays out (the euro sign is no letter of the listing's
// code page) and grouped amounts, enough for three pages.
ReportTable turkishRows(int rows) {
  // Three columns: two text columns and an amount formatted "0.00".
  ReportTable t({ReportColumn::text("KOD", 10, "Kod"), ReportColumn::text("AD", 40, "Ad"),
                 ReportColumn::number("TUTAR", "0.00", "Tutar")});
  // The names cycle by i % 4. Row 1 gets "IĞDIR ŞUBESİ", row 3 the euro text and row 4 "Ağaç
  // İşleri Ltd.", so all three fall on page one.
  const QStringList names = {"Ağaç İşleri Ltd.", "IĞDIR ŞUBESİ", "Çığ Düşüş Öğütücü",
                             "Fiyat 12 € (avro)"};
  for (int i = 1; i <= rows; ++i) {
    const int r = t.addRow();
    // Codes are zero-padded to three digits, for example 7 becomes R007, so they sort and search
    // as text.
    t.set(r, "KOD", QString("R%1").arg(i, 3, 10, QChar('0')));
    t.set(r, "AD", names[i % names.size()]);
    t.set(r, "TUTAR", i * 1234.5);
  }
  return t;
}

// Both layouts share the captions and fields. CharacterCell also gets a line limit of 74, two
// lines per row and a rule under each row, as in ReportOutputTest's printed().
ListingSpec listingOf(ListingLayout layout) {
  ListingSpec listing;
  listing.layout = layout;
  listing.captions = {{"Kod", 3}, {"Ad / Ünvan", 12}, {"Tutar", 80, Align::Right}};
  listing.fields = {{"KOD", 3}, {"AD", 12}, {"TUTAR", 80, Align::Right, 0, 15, 2}};
  if (layout == ListingLayout::CharacterCell) {
    listing.lineLimit = 74;
    listing.linesPerRow = 2;
    listing.rowRule = true;
  }
  return listing;
}

// What poppler says on standard error while reading the file: nothing for a sound file.
QString popplerComplaints(const QString& path) {
  QString said;
  // pdftotext is given "-" so its text goes to standard output. Only standard error is collected,
  // so a file both tools read silently yields an empty string.
  for (const QString& tool : {QStringLiteral("pdfinfo"), QStringLiteral("pdftotext")}) {
    QProcess p;
    QStringList arguments = {path};
    if (tool == QLatin1String("pdftotext")) arguments << QStringLiteral("-");
    p.start(tool, arguments);
    // Each tool gets up to 60 seconds before its error output is read.
    p.waitForFinished(60000);
    said += QString::fromUtf8(p.readAllStandardError());
  }
  return said;
}

}  // namespace

TEST(PdfListing, ReadsAsThePaintersPdfOfTheSameListing) {
  QTemporaryDir dir;
  struct Case {
    ListingLayout layout;
    int rows;
    int pages;
  };
  // 170 rows on PageGrid and 80 on CharacterCell each come to three pages.
  const Case cases[] = {{ListingLayout::PageGrid, 170, 3}, {ListingLayout::CharacterCell, 80, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("layout %1").arg(int(c.layout)).toStdString());
    const ReportTable table = turkishRows(c.rows);
    const QString painted = dir.filePath(QString("painted-%1.pdf").arg(int(c.layout)));
    {
      QPdfWriter pdf(painted);
      pdf.setResolution(600);
      pdf.setPageLayout(kA4);
      printListing(pdf, listingOf(c.layout), table, "Deneme Listesi");
    }
    const QString ours = dir.filePath(QString("ours-%1.pdf").arg(int(c.layout)));
    // The callback receives a ListingTarget and makes the same printListing call, so the two files
    // differ only in the writer that made them.
    writeListingPdf(ours, "Deneme", kA4, 600, [&](ListingTarget target) {
      printListing(target, listingOf(c.layout), table, "Deneme Listesi");
    });

    EXPECT_EQ(popplerComplaints(ours).toStdString(), "");
    const QStringList text = test::pdfPages(ours);
    ASSERT_EQ(text.size(), c.pages);
    // Page texts must match the painter's file exactly, page by page.
    EXPECT_EQ(text, test::pdfPages(painted));
    EXPECT_TRUE(text[0].contains("IĞDIR ŞUBESİ")) << text[0].toStdString();
    EXPECT_TRUE(text[0].contains("Ağaç İşleri Ltd.")) << text[0].toStdString();
    EXPECT_TRUE(text[0].contains("Fiyat 12 € (avro)")) << text[0].toStdString();

    const std::vector<test::PdfPage> expected = test::pdfWords(painted);
    const std::vector<test::PdfPage> got = test::pdfWords(ours);
    // Word lists are compared per page and per word index, so both files must extract the same
    // words in the same order.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t p = 0; p < got.size(); ++p) {
      EXPECT_NEAR(got[p].width, 595, 0.5);
      EXPECT_NEAR(got[p].height, 842, 0.5);
      ASSERT_EQ(got[p].words.size(), expected[p].words.size()) << "page " << p + 1;
      for (std::size_t w = 0; w < got[p].words.size(); ++w) {
        const test::PdfWord& a = got[p].words[w];
        const test::PdfWord& b = expected[p].words[w];
        SCOPED_TRACE(a.text.toStdString());
        EXPECT_EQ(a.text, b.text);
        // Only the left, right and top edges are compared.
        EXPECT_NEAR(a.left, b.left, 0.05);
        EXPECT_NEAR(a.right, b.right, 0.05);
        EXPECT_NEAR(a.top, b.top, 0.05);
      }
    }
  }
}

// A caption drawn back by the printed width of another word starts where that word, ending at
// the same column, starts: on the printer's PDF and on ours alike.
TEST(PdfListing, CaptionLessTheWidthOfAnotherWordStartsWhereThatWordWould) {
  QTemporaryDir dir;
  ListingSpec listing;
  listing.layout = ListingLayout::PageGrid;
  ListingCaption drawnBack{"Evrak", 38};
  // Evrak is drawn back by the printed width of "Stok". Stok is right-aligned at the same column
  // 38 and ends there, so Evrak should start where Stok starts.
  drawnBack.lessWidthOf = "Stok";
  listing.captions = {drawnBack, {"Stok", 38, Align::Right}};
  listing.fields = {{"KOD", 3}};
  ReportTable table({ReportColumn::text("KOD", 10, "Kod")});
  table.set(table.addRow(), "KOD", "R001");
  const QString painted = dir.filePath("painted.pdf");
  {
    QPdfWriter pdf(painted);
    pdf.setResolution(600);
    pdf.setPageLayout(kA4);
    printListing(pdf, listing, table, "Deneme");
  }
  const QString ours = dir.filePath("ours.pdf");
  writeListingPdf(ours, "Deneme", kA4, 600,
                  [&](ListingTarget target) { printListing(target, listing, table, "Deneme"); });
  // The same check runs on the painter's file and on ours, so both writers must place the caption
  // alike.
  for (const QString& path : {painted, ours}) {
    SCOPED_TRACE(path.toStdString());
    const std::vector<test::PdfPage> pages = test::pdfWords(path);
    ASSERT_EQ(pages.size(), 1u);
    const test::PdfWord* evrak = nullptr;
    const test::PdfWord* stok = nullptr;
    for (const test::PdfWord& w : pages[0].words) {
      if (w.text == "Evrak") evrak = &w;
      if (w.text == "Stok") stok = &w;
    }
    ASSERT_TRUE(evrak && stok);
    EXPECT_NEAR(evrak->left, stok->left, 0.05);
    // Evrak is the longer word, so starting at the same left edge it ends further right.
    EXPECT_GT(evrak->right, stok->right);
  }
}
