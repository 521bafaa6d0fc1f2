// The printed forms of a document and the check list of a dispatch instruction, read back from
// the PDF file they print to.
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "documents/Document.h"
#include "documents/DocumentPrint.h"
#include "support/Pdf.h"

using namespace tolvek;
using documents::PrintContext;

namespace {

// The day every document carries; the layout check below finds the line ending in 10.03.2026 and
// expects the document number on the line after it.
const QDate kDay(2026, 3, 10);
// The context's text is expected back at the head of the instruction, as "Yıldız Parke Sevk
// Talimatı".
const PrintContext kContext{"Yıldız Parke"};

// Paints through the callback into an A4 PDF at 600 dpi inside a temporary directory, then returns
// each page's text as test::pdfPages reads it back; the directory is removed when this returns.
QStringList printed(const std::function<void(QPagedPaintDevice&)>& paint) {
  QTemporaryDir dir;
  const QString path = dir.filePath("evrak.pdf");
  {
    // The writer lives only inside the braces, so it is destroyed and the PDF finished before the
    // file is read.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(600);
    paint(writer);
  }
  return test::pdfPages(path);
}

// The lines of a page, each with its runs of spaces made one.
QStringList lines(const QString& page) {
  QStringList out;
  // simplified() also trims the ends, so expected strings can be matched as whole lines with
  // single spaces.
  for (const QString& l : page.split('\n')) out << l.simplified();
  return out;
}

Document purchase() {
  Document d = documents::emptyDocument(DocumentSide::Purchase, kDay);
  d.header.EVRAK = 1234;
  d.header.FIRMAKOD = "320.001";
  d.header.TANIM = "Hanse Parkett";
  d.header.USER_ID = "AYŞE";
  d.header.IZAHAT = {"Fatura 'Mart'", "ikinci", "üçüncü", "dördüncü", "beşinci"};
  // One line: quantity 2 at price 100 with a discount of 10; the form is expected to show its
  // amount as 180,00 and the total with tax as 196,20.
  d.lines = {{"PMESE14", kDay, 0, "", 2, 100, 10, 18, 50, "Meşe"}};
  documents::applyTotals(d);
  return d;
}

// Fills every address, tax and delivery field so each shows on the sale form; only the first two
// of its notes are expected to print.
Document sale() {
  Document d = documents::emptyDocument(DocumentSide::Sale, kDay);
  d.header.EVRAK = 1234;
  d.header.FIRMAKOD = "120.001";
  d.header.TANIM = "Akdeniz Yapı";
  d.header.USER_ID = "MEHMET";
  d.header.ADRES1 = "Kordon Cad. 5";
  d.header.ADRES2 = "Alsancak";
  d.header.POSTAKOD = "35220";
  d.header.SEHIR = "İzmir";
  d.header.VERGDA = "Kordon";
  d.header.VERGINO = "1234567890";
  d.header.YETKILI = "Ali Kaya";
  d.header.Adresg = {"Şantiye", "Blok 'B'", "Bornova"};
  d.header.Ek1 = "İş 42";
  d.header.IZAHAT = {"teslimde ödeme", "ikinci not", "üçüncü not", "", ""};
  // 3 × 12,50 = 37,50 and 1,5 × 1.000 = 1.500,00, so the goods total is 1.537,50, 18% tax is
  // 276,75 and the grand total is 1.814,25.
  d.lines = {{"KCAM50", kDay, 1, "", 3, 12.5, 0, 18, 0, "Çam"},
             {"KMESE20", kDay, 2, "", 1.5, 1000, 0, 18, 0, "Meşe 20"}};
  documents::applyTotals(d);
  return d;
}

}  // namespace

TEST(DocumentPrint, TheFormOfEachSide) {
  Document unposted = sale();
  unposted.header.EVRAK = 0;
  // With price 20 the first line is 60,00, so the totals become 1.560,00, 280,80 tax and 1.840,80;
  // the old 1.537,50 must not appear.
  unposted.lines[0].Fiyat = 20;  // changed on the screen after the totals were shown
  documents::applyTotals(unposted);
  struct Case {
    const char* name;
    Document document;
    QString number;
    std::vector<QString> shown;
    std::vector<QString> absent;
  };
  // Numbers print with a dot for thousands, so 1234 is expected as "1.234" and an unposted
  // document as "0".
  const std::vector<Case> cases = {
      {"purchase",
       purchase(),
       "1.234",
       {"Alış Belgesi", "AYŞE", "Firma", "320.001", "Hanse Parkett", "Fatura 'Mart'", "beşinci",
        "PMESE14", "Meşe", "2,000", "100,00", "180,00", "16,20", "196,20"},
       {"Satış Belgesi", "Gideceği Yer"}},
      {"sale with the delivery box",
       sale(),
       "1.234",
       {"Satış Belgesi", "MEHMET",         "İş 42",       "Akdeniz Yapı",
        "Kordon Cad. 5", "Alsancak",       "35220 İzmir", "Kordon 1234567890",
        "Gideceği Yer",  "Şantiye",        "Blok 'B'",    "Bornova",
        "Ali Kaya",      "teslimde ödeme", "ikinci not",  "KMESE20",
        "1,500",         "1.000,00",       "1.500,00",    "37,50",
        "1.537,50",      "276,75",         "1.814,25"},
       {"üçüncü not", "Alış Belgesi"}},
      {"unposted sale", unposted, "0", {"60,00", "1.560,00", "280,80", "1.840,80"}, {"1.537,50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList pages =
        printed([&](QPagedPaintDevice& p) { documents::printDocument(p, c.document, kContext); });
    ASSERT_EQ(pages.size(), 1);
    const QString page = lines(pages[0]).join('\n');
    for (const QString& s : c.shown) EXPECT_TRUE(page.contains(s)) << s.toStdString();
    for (const QString& s : c.absent) EXPECT_FALSE(page.contains(s)) << s.toStdString();
    // The number stands at the right of the line under the date.
    const QStringList all = lines(pages[0]);
    // The regex is anchored at the line's end, so it matches the line whose last item is the date.
    const int date = all.indexOf(QRegularExpression(".*10\\.03\\.2026$"));
    ASSERT_GE(date, 0) << page.toStdString();
    // The leading space keeps "1.234" from matching the tail of a longer number such as "21.234".
    EXPECT_TRUE(all.value(date + 1).endsWith(" " + c.number) || all.value(date + 1) == c.number)
        << all.value(date + 1).toStdString();
    // Every caption on the one column header line.
    EXPECT_EQ(page.count("Ürün Kodu Ürün Adı Miktar Fiyat Tutar"), 1) << page.toStdString();
  }
}

// 120 lines of 1 × 10 overflow one page; the delivery box is expected only on the first page and
// the grand total 120 × 10 = 1.200,00 only on the last.
TEST(DocumentPrint, AFormOfManyLinesRepeatsTheColumnHeaderOnEveryPage) {
  Document d = sale();
  d.lines.clear();
  for (int i = 1; i <= 120; ++i) {
    // Codes are zero-padded to four digits (G0001 to G0120) so the regex G\d{4} counts each
    // printed row once.
    d.lines.push_back({QString("G%1").arg(i, 4, 10, QChar('0')), kDay, 0, "", 1, 10, 0, 0, 0,
                       QString("Ürün %1").arg(i)});
  }
  documents::applyTotals(d);
  const QStringList pages =
      printed([&](QPagedPaintDevice& p) { documents::printDocument(p, d, kContext); });
  ASSERT_GE(pages.size(), 3);
  int rows = 0;
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    const QString page = lines(pages[i]).join('\n');
    EXPECT_EQ(page.count("Ürün Kodu Ürün Adı Miktar Fiyat Tutar"), 1);
    EXPECT_EQ(page.contains("Gideceği Yer"), i == 0);
    EXPECT_EQ(page.contains("1.200,00"), i == pages.size() - 1);
    // Rows are counted over all pages; a row split across or repeated on two pages would break the
    // total of 120.
    rows += static_cast<int>(page.count(QRegularExpression("G\\d{4} Ürün")));
  }
  EXPECT_EQ(rows, 120);  // every line printed once
  EXPECT_TRUE(lines(pages.last()).contains("G0120 Ürün 120 1,000 10,00 10,00"));
}

// The printed row is depot[2], step 7; the instruction is expected to list every depot row of that
// step across lines (Çam 3000 and Meşe 2000) and leave out step 8's Çam 4000.
TEST(DocumentPrint, TheInstructionListsItsRowsOfEveryLineAndWhetherItIsSent) {
  Document d = sale();
  d.depot = {{"KCAM50", "B3000", kDay, 7, 4, "E", kDay.addDays(2), 0.015, "Çam 3000"},
             {"KCAM50", "B4000", kDay, 8, 2, "E", kDay.addDays(2), 0.02, "Çam 4000"},
             {"KMESE20", "M2000", kDay, 7, 10, "E", kDay.addDays(2), 0.125, "Meşe 2000"}};
  struct Case {
    const char* name;
    QDate dispatch;
    QString approval;
    QString state;
  };
  const std::vector<Case> cases = {
      {"dispatched and approved", kDay.addDays(2), "E", "GÖNDERİLDİ"},
      {"approved without a date", {}, "E", "GÖNDERİLECEK"},
      {"dated, not approved", kDay.addDays(2), "H", "GÖNDERİLECEK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so only the row passed to the print carries the case's date and approval while d
    // keeps its own.
    DocumentDepotRow current = d.depot[2];
    current.Sevk = c.dispatch;
    current.Onay = c.approval;
    const QStringList pages = printed(
        [&](QPagedPaintDevice& p) { documents::printInstruction(p, d, current, kContext); });
    ASSERT_EQ(pages.size(), 1);
    const QStringList all = lines(pages[0]);
    const QString page = all.join('\n');
    for (const QString s :
         {"Yıldız Parke Sevk Talimatı", "1.234-7", "Akdeniz Yapı", "Gideceği Yer", "Bornova",
          "İş 42", "Ürün Kodu Ürün Adı Adet Birim Miktar Toplam",
          "KCAM50 Çam 3000 4,000 0,0150 0,060", "KMESE20 Meşe 2000 10,000 0,1250 1,250"}) {
      EXPECT_TRUE(page.contains(s)) << s.toStdString() << "\n" << page.toStdString();
    }
    EXPECT_FALSE(page.contains("Çam 4000"));
    // The state may stand alone on its line or end one; the opposite state is checked absent, so
    // "GÖNDERİLDİ" requires both a dispatch date and approval "E".
    EXPECT_TRUE(all.contains(c.state) || page.contains(" " + c.state + "\n")) << page.toStdString();
    EXPECT_FALSE(page.contains(c.state == "GÖNDERİLDİ" ? "GÖNDERİLECEK" : "GÖNDERİLDİ"));
    // The dispatch date kDay + 2 prints as 12.03.2026 only when the case sets it.
    EXPECT_EQ(page.contains("12.03.2026"), c.dispatch.isValid());
  }
}

TEST(DocumentPrint, TheCheckListSubtotalsEachGroupFromZero) {
  Document d = sale();
  // Group B's products have no quantity per piece: no subtotal, and its 5 pieces stay out of C's.
  d.depot = {{"GRPA", "A1", kDay, 7, 3, "", {}, 0.5, "Ahşap bir"},
             {"GRPA", "A2", kDay, 7, 2, "", {}, 0.25, "Ahşap iki"},
             {"GRPA", "A3", kDay, 8, 9, "", {}, 1, "başka talimat"},
             {"GRPA", "A4", kDay, 7, 0, "", {}, 1, "adetsiz"},
             {"GRPB", "B1", kDay, 7, 5, "", {}, 0, "Birimsiz"},
             {"GRPC", "C1", kDay, 7, 1250, "", {}, 1, "Cevizli"}};
  const QStringList pages =
      printed([&](QPagedPaintDevice& p) { documents::printCheckList(p, d, d.depot[0]); });
  ASSERT_EQ(pages.size(), 1);
  const QStringList all = lines(pages[0]);
  const QString page = all.join('\n');
  for (const char* s :
       {"120.001 / Akdeniz Yapı 10.03.2026 / 1.234-7", "Kordon Cad. 5 Alsancak", "35220 İzmir",
        "VERGİ DAİRESİ : Kordon / 1234567890", "GİDECEĞİ YER :", "Şantiye Blok 'B'", "Bornova",
        "üçüncü not", "ÜRÜN ADI ÇIKIŞ TOP MİKTAR TOPLAM", "Ahşap bir 3 1,500", "Ahşap iki 2 0,500",
        "Birimsiz 5 0,000", "Cevizli 1.250 1.250,000"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s << "\n" << page.toStdString();
  }
  // The spaced-out title comes back from the PDF with its letters joined.
  EXPECT_TRUE(QString(page).remove(' ').contains("ÇEKİLİSTESİSayfa:1")) << page.toStdString();
  // Group A's subtotal counts only A1 and A2: 3 + 2 = 5 pieces and 1,500 + 0,500 = 2,000; A4 with
  // 0 pieces is not printed.
  EXPECT_TRUE(all.contains("GRPA 5 2,000")) << page.toStdString();
  // Group C starts from zero, so it shows 1.250 pieces, not 1.255 with B's 5 carried over.
  EXPECT_TRUE(all.contains("GRPC 1.250 1.250,000")) << page.toStdString();
  EXPECT_FALSE(page.contains("GRPB"));
  EXPECT_FALSE(page.contains("başka talimat"));
  EXPECT_FALSE(page.contains("adetsiz"));
}
