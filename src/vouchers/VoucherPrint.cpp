// Positions are millimetres from the top-left corner inside the margins, as the paper forms the
// firm prints on expect them.
#include "vouchers/VoucherPrint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

#include "app/Company.h"
#include "reports/FormPage.h"

namespace tolvek {

namespace {
// The width inside the margins of an A4 page with 10 mm margins.
constexpr double kRight = 190;
}  // namespace

void paintVoucher(QPagedPaintDevice& device, const VoucherPage& v, const Company& c) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  FormPage p(device, kRight);
  // The letterhead: the firm's name across the page, its address on the left up to the column of
  // telephone, fax and e-mail on the right.
  constexpr double contacts = 127.5;
  p.text(1.3, 0, c.FIRMAADI, 14, true);
  p.text(8.2, 1.3, QStringLiteral("Evrak No : "), 10, true);
  p.text(8.2, 20.9, v.number, 10, true, contacts);
  p.text(8.2, 132.3, QStringLiteral("Tel : "));
  p.text(8.2, 143.9, c.TELEFON1);
  p.text(13.2, 144.2, c.TELEFON2);
  p.text(16.7, 0.8, c.ADRES1, 10, false, contacts);
  p.text(19.3, 131.2, QStringLiteral("Fax : "));
  p.text(19.1, 144.5, c.FAX);
  p.text(22.0, 1.1, c.ADRES2, 10, false, contacts);
  p.text(26.5, 127.5, QStringLiteral("E-Mail : "));
  p.text(26.2, 144.7, c.EMAIL);
  p.text(27.3, 1.3, c.POSTA, 10, false, 15.3);
  p.text(27.3, 15.3, c.SEHIR, 10, false, contacts);
  p.rule(32.0, 0, 189.2, 2);
  p.text(34.4, 147.9, QStringLiteral("Tarih : "), 10, true);
  p.figure(34.1, 163.0, 25.1, v.date, 10, true);
  p.figure(36.2, 9.3, 67.5, v.title, 16, true);
  p.text(36.2, 77.8, QStringLiteral("CARİ İŞLEM DEKONTU"), 16, true, 147.9);
  p.text(40.2, 147.9, QStringLiteral("Valör : "), 10, true);
  p.figure(40.2, 163.5, 25.1, v.valueDate, 10, true);
  p.rule(46.3, 0.5, 189.2, 2);
  // Each side: the name on its own line; below it the code, the rate and the amount, each up to
  // where the next begins.
  p.text(51.1, 2.1, QStringLiteral("Borçlu Hesap    :"), 10, true);
  p.text(51.3, 32.0, v.debitName);
  p.figure(59.5, 136.8, 38.4, v.debitAmount, 10, true);
  p.text(59.5, 175.9, v.debitCurrency, 10, true);
  p.figure(60.3, 64.8, 35.5, v.debitRate);
  p.text(60.6, 32.0, v.debitCode, 10, false, 64.8);
  p.rule(65.9, 0.3, 189.2, 1);
  p.text(70.1, 2.1, QStringLiteral("Alacaklı Hesap :"), 10, true);
  p.text(70.4, 32.0, v.creditName);
  p.figure(77.3, 137.8, 37.3, v.creditAmount, 10, true);
  p.text(77.3, 175.9, v.creditCurrency, 10, true);
  p.figure(78.3, 65.9, 34.1, v.creditRate);
  p.text(78.3, 32.0, v.creditCode, 10, false, 65.9);
  p.rule(84.7, 0.3, 189.2, 1);
  p.text(87.8, 10.6, QStringLiteral("Açıklama :"), 10, true);
  p.text(88.1, 31.5, v.explanations[0]);
  p.text(93.9, 31.5, v.explanations[1]);
  p.text(99.0, 31.5, v.explanations[2]);
  p.text(104.2, 31.5, v.explanations[3]);
  p.rule(108.5, 0.3, 189.2, 2);
}

}  // namespace tolvek
