// The check list of a dispatch instruction, drawn line by line in the character-cell units of
// Times New Roman: the products to be picked, a subtotal after each group.
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <cmath>

#include "data/Format.h"
#include "documents/DocumentFormat.h"
#include "documents/DocumentPrint.h"
#include "reports/Listing.h"

namespace tolvek::documents {

namespace {
// Depot rows whose Miktar is at or below this are not printed, and a group whose absolute Toplam
// sum is at or below it gets no subtotal line.
constexpr double kNothing = 0.0009;

QString pieces(double v) { return fmt::number(v, 15, 0); }
QString quantity(double v) { return fmt::number(v, 15, 3); }
}  // namespace

void printCheckList(QPagedPaintDevice& device, const Document& d, const DocumentDepotRow& current) {
  if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) pdf->setTitle(kCheckListJobTitle);
  const DocumentHeader& h = d.header;
  const qint64 sira = current.Sira;
  ListingCanvas c(device, ListingLayout::CharacterCell, 9, QStringLiteral("Times New Roman"));
  // Rows per page in character cells, less five kept free at the foot; a row is written only while
  // the line counter is at most this, otherwise a new page starts first.
  const int limit = device.height() / c.h() - 5;
  const QString reference = fmt::shortDate(current.Tarih) + QStringLiteral(" / ") +
                            shown::number(h.EVRAK) + QLatin1Char('-') +
                            pieces(static_cast<double>(sira));
  int line = 1;
  int page = 1;
  // Draws the page title, account, delivery address and column titles, then puts the counter at 20
  // so the first product row falls two lines below the column titles at 18.
  auto pageHeader = [&] {
    c.centred(2, QStringLiteral("Ç E K İ   L İ S T E S İ"));
    c.text(68, 2, QStringLiteral("Sayfa : ") + QString::number(page));
    c.band(4, 1, 77, 12.5);
    c.text(2, 5, h.FIRMAKOD + QStringLiteral(" / ") + h.TANIM);
    c.text(61, 5, reference);
    c.text(2, 6, h.ADRES1 + QLatin1Char(' ') + h.ADRES2);
    c.text(2, 7, h.POSTAKOD + QLatin1Char(' ') + h.SEHIR);
    c.text(2, 8, QStringLiteral("VERGİ DAİRESİ : ") + h.VERGDA + QStringLiteral(" / ") + h.VERGINO);
    c.text(2, 10, QStringLiteral("GİDECEĞİ YER  :"));
    c.text(2, 11, h.Adresg[0] + QLatin1Char(' ') + h.Adresg[1]);
    c.text(2, 12, h.Adresg[2]);
    c.text(2, 14, h.IZAHAT[2] + QLatin1Char(' ') + h.IZAHAT[3] + QLatin1Char(' ') + h.IZAHAT[4]);
    c.band(17, 1, 77, 2.5);
    c.text(4, 18, QStringLiteral("ÜRÜN ADI"));
    c.right(54, 18, QStringLiteral("ÇIKIŞ"));
    c.right(59, 18, QStringLiteral("TOP"));
    c.right(67, 18, QStringLiteral("MİKTAR"));
    c.right(74, 18, QStringLiteral("TOPLAM"));
    line = 20;
  };
  QString group;
  double groupQuantity = 0;  // Σ Toplam
  double groupPieces = 0;    // Σ Miktar
  // Prints the finished group with absolute sums, so a group whose rows add to a negative Toplam
  // still shows positive figures, then rules under it.
  auto subtotal = [&] {
    // A group whose products have no quantity per piece gets no line.
    if (std::abs(groupQuantity) <= kNothing) return;
    c.text(10, line, group);
    c.right(59, line, pieces(std::abs(groupPieces)));
    c.right(74, line, quantity(std::abs(groupQuantity)));
    ++line;
    c.rule(4, 77, line);
  };
  bool first = true;
  for (const DocumentDepotRow& r : d.depot) {
    // Only rows of the instruction being printed with a quantity above the threshold count; the
    // others neither print nor add to any subtotal.
    if (r.Sira != sira || r.Miktar <= kNothing) continue;
    // A group change is seen only between neighbouring rows, so this relies on the depot being
    // kept in group order; otherwise a group split into runs would get one subtotal per run.
    if (!first && r.GrupKodu != group) {
      subtotal();
      // Every group counts from zero, also after a group that printed no subtotal.
      groupQuantity = 0;
      groupPieces = 0;
    }
    first = false;
    group = r.GrupKodu;
    // Paging happens before the row is written; resetting the counter to 1 makes the next test
    // draw the header on the new page.
    if (line > limit) {
      c.newPage();
      ++page;
      line = 1;
    }
    if (line == 1) pageHeader();
    const double total = depotRowTotal(r);
    c.text(4, line, r.Tanim);
    c.right(54, line, pieces(r.Miktar));
    c.right(67, line, quantity(std::abs(total)));
    ++line;
    c.rule(4, 77, line);
    groupQuantity += total;
    groupPieces += r.Miktar;
  }
  // The last group has no following row to close it; when no row matched at all, the sums are zero
  // and no page, header or subtotal is drawn.
  subtotal();
}

}  // namespace tolvek::documents
