// The three forms of the document screens as banded pages: a title band on the first page, the
// column header on every page, a line per record, the summary after the last. Positions are
// millimetres inside the margins.
#include "documents/DocumentPrint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <array>
#include <functional>
#include <vector>

#include "data/Format.h"
#include "documents/DocumentFormat.h"
#include "reports/FormPage.h"

namespace tolvek::documents {

namespace {

constexpr double kMargin = 12.7;
constexpr double kWidth = 210 - 2 * kMargin;
constexpr double kHeight = 297 - 2 * kMargin;
constexpr int kLarge = 14;
constexpr double kLine = 5.5;        // a detail line, and a line inside the boxes
constexpr double kHeaderBand = 8.5;  // the column header with its rule

// The five columns every form has: a code, a name and three figures.
struct Column {
  double left;
  double width;
};
constexpr std::array<Column, 5> kColumns = {
    {{0, 38}, {40, 60}, {100, 28}, {128, 26}, {154, kWidth - 154}}};

using Row = std::array<QString, 5>;

struct Form {
  QString title;                               // "Alış Belgesi" …
  std::function<double(FormPage&)> titleBand;  // draws it, gives its height
  Row captions;
  std::vector<Row> rows;
  bool boldRows = false;
  std::vector<QString> summary;  // right-aligned under the last column
};

void columnHeader(FormPage& p, double top, const Row& captions) {
  for (int i = 0; i < 5; ++i) {
    const Column& c = kColumns[i];
    if (i < 2) {
      p.text(top, c.left, captions[i], 10, true, c.left + c.width);
    } else {
      p.figure(top, c.left, c.width, captions[i], 10, true);
    }
  }
  p.rule(top + 6, 0, kWidth, 1);
}

void printForm(QPagedPaintDevice& device, const Form& form) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(kMargin, kMargin, kMargin, kMargin),
                                   QPageLayout::Millimeter));
  if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) pdf->setTitle(kFormJobTitle);
  FormPage p(device, kWidth);
  double y = form.titleBand(p);
  columnHeader(p, y, form.captions);
  y += kHeaderBand;
  // A band that does not fit under the last one goes to the next page, under its column header.
  auto room = [&](double height) {
    if (y + height <= kHeight) return;
    p.newPage();
    columnHeader(p, 0, form.captions);
    y = kHeaderBand;
  };
  for (const Row& r : form.rows) {
    room(kLine);
    for (int i = 0; i < 5; ++i) {
      const Column& c = kColumns[i];
      if (i < 2) {
        p.text(y, c.left, r[i], 10, form.boldRows, c.left + c.width);
      } else {
        p.figure(y, c.left, c.width, r[i], 10, form.boldRows);
      }
    }
    y += kLine;
  }
  room(kLine * form.summary.size() + 2);
  y += 2;
  const Column& last = kColumns[4];
  for (const QString& s : form.summary) {
    p.figure(y, last.left - 20, last.width + 20, s, 10, true);
    y += kLine;
  }
}

// The top of every title band: the company at the left, the form's name at the right.
void heading(FormPage& p, const PrintContext& context, const QString& title) {
  p.text(0, 0, context.companyName, kLarge, true, 120);
  p.figure(0, 120, kWidth - 120, title, kLarge, true);
}

// A framed box with its heading, a text right-aligned on the heading line, and lines under it;
// bold lines are marked.
struct BoxLine {
  QString text;
  bool bold = false;
};
constexpr double kBoxHeight = 7 * kLine + 2;

void box(FormPage& p, double top, double left, double width, const QString& title,
         const QString& onTitle, const std::vector<BoxLine>& lines) {
  p.frame(top, left, width, kBoxHeight);
  const double right = left + width - 2;
  p.text(top + 1.5, left + 2, title, 10, true, right - 35);
  p.figure(top + 1.5, right - 35, 35, onTitle);
  double y = top + 1.5 + kLine;
  for (const BoxLine& l : lines) {
    p.text(y, left + 2, l.text, 10, l.bold, right);
    y += kLine;
  }
}

std::vector<BoxLine> firmLines(const DocumentHeader& h) {
  return {{h.TANIM, true},
          {h.ADRES1},
          {h.ADRES2},
          {h.POSTAKOD + QLatin1Char(' ') + h.SEHIR},
          {h.VERGDA + QLatin1Char(' ') + h.VERGINO}};
}

std::vector<BoxLine> deliveryLines(const DocumentHeader& h) {
  return {{h.Adresg[0]}, {h.Adresg[1]}, {h.Adresg[2]}, {h.YETKILI}};
}

constexpr double kBoxWidth = kWidth / 2 - 2;
const QString kFirm = QStringLiteral("Firma");
const QString kDelivery = QStringLiteral("Gideceği Yer");

// The purchase and the sales form's title band.
double documentTitle(FormPage& p, const Document& d, const PrintContext& context,
                     const QString& title) {
  const DocumentHeader& h = d.header;
  heading(p, context, title);
  p.text(8, 0, h.USER_ID, 10, false, 120);
  p.text(13, 0, h.Ek1, 10, false, 120);
  p.figure(8, 140, kWidth - 140, fmt::shortDate(h.TARIH), 10, true);
  p.figure(13, 140, kWidth - 140, shown::number(h.EVRAK), 10, true);
  constexpr double top = 20;
  if (d.side == DocumentSide::Purchase) {
    // A purchase has no address card: the box keeps its empty address lines.
    box(p, top, 0, kBoxWidth, kFirm, h.FIRMAKOD, {{h.TANIM, true}});
    for (int i = 0; i < 5; ++i) {
      p.text(top + 1.5 + i * kLine, kWidth / 2 + 2, h.IZAHAT[i]);
    }
  } else {
    box(p, top, 0, kBoxWidth, kFirm, h.FIRMAKOD, firmLines(h));
    std::vector<BoxLine> delivery = deliveryLines(h);
    delivery.push_back({h.IZAHAT[0]});
    delivery.push_back({h.IZAHAT[1]});
    box(p, top, kWidth - kBoxWidth, kBoxWidth, kDelivery, {}, delivery);
  }
  return top + kBoxHeight + 4;
}

}  // namespace

void printDocument(QPagedPaintDevice& device, const Document& d, const PrintContext& context) {
  const bool purchase = d.side == DocumentSide::Purchase;
  const DocumentTotals t = totals(d);
  Form form;
  form.title = purchase ? QStringLiteral("Alış Belgesi") : QStringLiteral("Satış Belgesi");
  form.titleBand = [&](FormPage& p) { return documentTitle(p, d, context, form.title); };
  form.captions = {QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Adı"),
                   QStringLiteral("Miktar"), QStringLiteral("Fiyat"), QStringLiteral("Tutar")};
  for (const DocumentLine& l : d.lines) {
    form.rows.push_back({l.GrupKodu, l.Tanim, shown::quantity(l.Miktar), shown::price(l.Fiyat),
                         shown::price(lineAmount(l))});
  }
  form.boldRows = purchase;
  form.summary = {shown::price(t.Toplam), shown::price(t.KdvTut), shown::amount(d.header.amount)};
  printForm(device, form);
}

void printInstruction(QPagedPaintDevice& device, const Document& d, const DocumentDepotRow& current,
                      const PrintContext& context) {
  const DocumentHeader& h = d.header;
  const bool dated = current.Sevk.isValid();
  const QString sent = dated && current.Onay == QLatin1String("E") ? QStringLiteral("GÖNDERİLDİ")
                                                                   : QStringLiteral("GÖNDERİLECEK");
  Form form;
  form.title = QStringLiteral("Sevk Talimatı");
  form.titleBand = [&](FormPage& p) {
    heading(p, context, form.title);
    p.text(8, 0, h.USER_ID, 10, true, 120);
    p.text(13, 0, fmt::shortDate(h.TARIH), 10, true, 120);
    p.figure(
        8, 120, kWidth - 120,
        shown::number(h.EVRAK) + QLatin1Char('-') + fmt::general(static_cast<double>(current.Sira)),
        10, true);
    p.figure(13, 120, kWidth - 120, dated ? fmt::shortDate(current.Sevk) : QString(), 10, true);
    p.figure(18, 120, kWidth - 120, sent, 10, true);
    constexpr double top = 25;
    box(p, top, 0, kBoxWidth, kFirm, h.FIRMAKOD, firmLines(h));
    box(p, top, kWidth - kBoxWidth, kBoxWidth, kDelivery, {}, deliveryLines(h));
    const double bottom = top + kBoxHeight + 1.5;
    p.figure(bottom, 60, kWidth - 60, h.Ek1, 10, true);
    return bottom + kLine + 3;
  };
  form.captions = {QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Adı"), QStringLiteral("Adet"),
                   QStringLiteral("Birim Miktar"), QStringLiteral("Toplam")};
  for (const DocumentDepotRow& r : d.depot) {
    if (r.Sira != current.Sira) continue;
    form.rows.push_back({r.GrupKodu, r.Tanim, shown::quantity(r.Miktar),
                         shown::unitQuantity(r.BirimMik), shown::quantity(depotRowTotal(r))});
  }
  printForm(device, form);
}

}  // namespace tolvek::documents
