// The printed slip across pages, read back from its PDF.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QTemporaryDir>

#include "production/SlipPrint.h"
#include "reports/PdfListing.h"
#include "support/Pdf.h"

using namespace tolvek;

namespace {

const QDate kDay(2026, 3, 10);

// `groups` groups of `lines` lines each: product codes "<group>-<n>" of 3 pieces of 0.5.
SlipHalf half(const QString& prefix, int groups, int lines) {
  SlipHalf h;
  for (int g = 1; g <= groups; ++g) {
    const QString group = QStringLiteral("%1%2").arg(prefix).arg(g);
    h.groups.push_back({group, kDay, g, 0, lines * 1.5, {}});
    for (int l = 1; l <= lines; ++l) {
      SlipLine line;
      line.GrupKodu = group;
      line.UrunKodu = QStringLiteral("%1-%2").arg(group).arg(l, 3, 10, QLatin1Char('0'));
      line.Adet = 3;
      line.BirimMik = 0.5;
      h.lines.push_back(line);
    }
  }
  return h;
}

}  // namespace

TEST(SlipPrint, AFullPageGoesOnUnderTheHeaderAndTheHeadsOfItsHalf) {
  Slip s;
  s.ENo = 1234;
  s.Makine = "PLN";
  s.CTarih = kDay;
  s.GTarih = kDay.addDays(1);
  s.consumed = half("KER", 2, 40);
  s.produced = half("LAM", 1, 60);
  QTemporaryDir dir;
  const QString path = dir.filePath("fis.pdf");
  writeListingPdf(path, production::kSlipJobTitle,
                  QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter),
                  600, [&](ListingTarget t) { production::printSlip(t, s, kDay); });
  const QStringList pages = test::pdfPages(path);
  ASSERT_GE(pages.size(), 3);

  QStringList products;  // every line once, in its order, whatever page it fell on
  bool producedBroken = false;
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    QStringList lines;
    for (const QString& l : pages[p].split('\n')) {
      if (!l.trimmed().isEmpty()) lines << l.simplified();
    }
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0],
              QStringLiteral("İMALAT FİŞİ : 1234 - 10.03.2026 - PLN Sayfa : %1").arg(p + 1));
    QString first;  // the first group or line of the page
    for (const QString& l : lines) {
      if (!l.startsWith("KER") && !l.startsWith("LAM")) continue;
      const QString code = l.section(' ', 0, 0);
      if (first.isEmpty()) first = code;
      if (code.contains('-')) {
        EXPECT_EQ(l, code + " 3 1,500");
        products << code;
      } else {
        EXPECT_EQ(l, code + (code.startsWith("KER") ? " 60,000" : " 90,000"));
      }
    }
    // Under the page header: the heading of the half and its heads, or on a page the produced
    // lines go on to, that heading again without its date, then the heads.
    if (p == 0) {
      EXPECT_EQ(lines.mid(1, 3), (QStringList{"İMALATA VERİLEN MALLAR : 10.03.2026",
                                              "========================", "Depo Miktar"}));
    } else if (first.startsWith("KER")) {
      EXPECT_EQ(lines[1], "Depo Miktar");
    } else {
      producedBroken = true;
      EXPECT_EQ(lines.mid(1, 3),
                (QStringList{"İMAL EDİLEN MALLAR :", "====================", "Depo Miktar"}));
    }
    EXPECT_TRUE(p > 0 || !pages[p].contains("İMAL EDİLEN"));
  }
  EXPECT_TRUE(producedBroken) << "no page started among the produced lines";
  EXPECT_EQ(pages.join('\n').count("İMAL EDİLEN MALLAR : 11.03.2026"), 1);
  ASSERT_EQ(products.size(), 140);
  EXPECT_EQ(products.first(), "KER1-001");
  EXPECT_EQ(products[79], "KER2-040");
  EXPECT_EQ(products[80], "LAM1-001");
  EXPECT_EQ(products.last(), "LAM1-060");
}
