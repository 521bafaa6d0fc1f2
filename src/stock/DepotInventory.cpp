// The depot inventory: per product the opening pieces, what came in and went out in the period,
// the closing pieces and their quantity in the group's unit, with a subtotal per group and the
// grand quantity.
#include <QSqlQuery>

#include "app/TDM.h"
#include "data/Format.h"
#include "data/NextRow.h"
#include "stock/DepotReports.h"

namespace tolvek {

namespace {

// Piece counts are shown without decimals; quantities in group units are shown with three.
const QString kPieces = QStringLiteral("###,###,###,##0");
const QString kQuantity = QStringLiteral("###,###,###,###,##0.000");

// The row table's columns, in this order.
enum Column { GrupKodu, UrunKodu, ADI, Boy, Stok, Giris, Cikis, Bakiye, BirimMiktar, Tutar };

// The vector must list columns in the order of the Column enum, because rows are later set by enum
// index.
ReportTable reportTable() {
  std::vector<ReportColumn> c = {
      ReportColumn::text(QStringLiteral("GrupKodu"), 20, {}),
      ReportColumn::text(QStringLiteral("Urun Kodu"), 30, QStringLiteral("Ürün Kodu"),
                         QStringLiteral("Ürün Kodu")),
      ReportColumn::text(QStringLiteral("ADI"), 40, {}),
      ReportColumn::number(QStringLiteral("Boy"), QStringLiteral("###,###,##0"),
                           QStringLiteral("Boy"), QStringLiteral("Boy")),
      ReportColumn::number(QStringLiteral("Stok"), kPieces, QStringLiteral("Stok"),
                           QStringLiteral("Stok")),
      ReportColumn::number(QStringLiteral("Giris"), kPieces, QStringLiteral("Giriş"),
                           QStringLiteral("Giriş")),
      ReportColumn::number(QStringLiteral("Cikis"), kPieces, QStringLiteral("Çıkış"),
                           QStringLiteral("Çıkış")),
      ReportColumn::number(QStringLiteral("Bakiye"), kPieces, QStringLiteral("Bakiye"),
                           QStringLiteral("Bakiye")),
      ReportColumn::number(QStringLiteral("BirimMiktar"), kQuantity, QStringLiteral("Birim Mik"),
                           QStringLiteral("Birim Mik")),
      ReportColumn::number(QStringLiteral("Tutar"), kQuantity, QStringLiteral("Toplam Miktar"),
                           QStringLiteral("Toplam"))};
  // This loop depends on Boy through Tutar being consecutive in the enum.
  for (int i = Boy; i <= Tutar; ++i) c[i].headerAlign = Align::Right;
  return ReportTable(std::move(c), QStringLiteral("GrupKodu"));
}

// Pieces of one product or one group: opening, in and out of the period, closing, and the
// closing quantity in the group's unit.
struct Sums {
  // long double keeps rounding low across many additions; values are narrowed to double only when
  // written to the table.
  long double opening = 0;
  long double in = 0;
  long double out = 0;
  long double closing = 0;
  long double quantity = 0;
};

// Boy and BirimMiktar are not set here. Product rows set them separately, and group subtotal rows
// leave them empty.
void setSums(ReportTable& t, int r, const Sums& s) {
  t.set(r, Stok, static_cast<double>(s.opening));
  t.set(r, Giris, static_cast<double>(s.in));
  t.set(r, Cikis, static_cast<double>(s.out));
  t.set(r, Bakiye, static_cast<double>(s.closing));
  t.set(r, Tutar, static_cast<double>(s.quantity));
}

// The walk's product, with the card values its row shows.
struct ProductSums {
  QString group;
  QString code;
  double length = 0;
  double unit = 0;
  // in and out add up every returned row of the product. openingIn and openingOut add up only the
  // rows dated before firstDate, so the period's movement is the difference between the two.
  long double in = 0;
  long double out = 0;
  long double openingIn = 0;
  long double openingOut = 0;
};

}  // namespace

namespace stock {

// Walks the rows in query order: 0 group, 1 product, 2 date, 3 pieces in, 4 pieces out, 5 length,
// 6 unit. A new product starts whenever group or product differs from the previous row. A
// product's rows must therefore be adjacent, and a group's products together, or the product or
// group is listed more than once.
ReportOutput depotInventory(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate,
                            const QDate& lastDate) {
  ReportOutput out;
  out.table = reportTable();
  out.label1 = QStringLiteral("%1 - %2 Hesapları Depo Envanteri Tarih: %3 - %4")
                   .arg(firstCode, lastCode, fmt::shortDate(firstDate), fmt::shortDate(lastDate));
  ReportTable& t = out.table;
  QSqlQuery q = depotInventoryRows(connection, firstCode, lastCode, lastDate);
  const QString doing = QStringLiteral("Depo envanteri okunurken");

  ProductSums p;
  Sums group;
  long double grand = 0;
  // A product is listed, and counts in its group, only when its closing pieces are not exactly 0.
  auto closeProduct = [&] {
    // Worked example: openingIn 10, openingOut 4, in 25, out 9 give opening 6, period in 15,
    // period out 5 and closing 16. With unit 0.5, the quantity is 8. A product whose balance is
    // exactly 0 adds nothing to its group or to grand.
    const long double balance = p.in - p.out;
    if (balance == 0) return;
    Sums s;
    s.opening = p.openingIn - p.openingOut;
    s.in = p.in - p.openingIn;
    s.out = p.out - p.openingOut;
    s.closing = balance;
    s.quantity = balance * p.unit;
    const int r = t.addRow();
    t.set(r, GrupKodu, p.group);
    t.set(r, UrunKodu, p.code);
    t.set(r, Boy, p.length);
    t.set(r, BirimMiktar, p.unit);
    setSums(t, r, s);
    group.opening += s.opening;
    group.in += s.in;
    group.out += s.out;
    group.closing += s.closing;
    group.quantity += s.quantity;
    grand += s.quantity;
  };
  // The test is on the plain sum of opening, in and out, as the inventory has always made it.
  auto closeGroup = [&] {
    // The subtotal row is labelled with p.group, so closeGroup must run while p still holds the
    // last product of the closing group. The sums are reset even when no row is written, for
    // example when the opening is negative and the total stays below 0.0009.
    if (group.opening + group.in + group.out > 0.0009L) {
      const int r = t.addRow();
      t.set(r, GrupKodu, QStringLiteral("***"));
      t.set(r, UrunKodu, QStringLiteral("*** ") + p.group);
      setSums(t, r, group);
    }
    group = Sums{};
  };

  bool any = false;
  while (nextRow(q, doing)) {
    const QString groupCode = col::text(q, 0);
    const QString productCode = col::text(q, 1);
    if (!any || productCode != p.code || groupCode != p.group) {
      if (any) {
        closeProduct();
        // This comes before p is replaced at the next step, because closeGroup reads p.group.
        if (groupCode != p.group) closeGroup();
      }
      // Length and unit are taken from the product's first row. The remaining sums start at zero.
      p = ProductSums{groupCode, productCode, col::number(q, 5), col::number(q, 6)};
      any = true;
    }
    const double in = col::number(q, 3);
    const double outPieces = col::number(q, 4);
    p.in += in;
    p.out += outPieces;
    // Rows before firstDate count toward both the totals and the opening. Rows on or after
    // firstDate count only toward the totals.
    if (col::date(q, 2) < firstDate) {
      p.openingIn += in;
      p.openingOut += outPieces;
    }
  }
  // With no rows at all, nothing is closed and only the grand row below is added, showing 0.
  if (any) {
    closeProduct();
    closeGroup();
  }
  // The last row carries only Tutar: the sum of the listed products' quantities. It does not
  // depend on whether the group subtotal rows were written.
  const int r = t.addRow();
  t.set(r, Tutar, static_cast<double>(grand));
  return out;
}

}  // namespace stock

// Built once, on first call, by the immediately invoked lambda. compute passes the code and date
// range from dm.report to stock::depotInventory.
const ReportDefinition& depotInventoryReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("depot-inventory");
    d.screen = QStringLiteral("TDepEnv");
    d.caption = QStringLiteral("Depo Envanter");
    d.parameters = ParameterScreen::Stock;
    d.title = QStringLiteral("Stok Depo Mizan Dökümü");
    d.heading = QStringLiteral("STOK DEPO MİZAN DÖKÜMÜ");
    d.defaultFileName = QStringLiteral("depoenvanter.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    d.listing.captions = {{QStringLiteral("Stok Kodu"), 1},
                          {QStringLiteral("Stok"), 40, Align::Right},
                          {QStringLiteral("Giriş"), 55, Align::Right},
                          {QStringLiteral("Çıkış"), 70, Align::Right},
                          {QStringLiteral("Bakiye"), 84, Align::Right},
                          {QStringLiteral("BirimMik"), 97, Align::Left, QStringLiteral("BrimMik")},
                          {QStringLiteral("Toplam"), 115, Align::Right}};
    d.listing.fields = {{QStringLiteral("Urun Kodu"), 1},
                        {QStringLiteral("Stok"), 40, Align::Right, 0, 18, 0},
                        {QStringLiteral("Giris"), 55, Align::Right, 0, 18, 0},
                        {QStringLiteral("Cikis"), 70, Align::Right, 0, 18, 0},
                        {QStringLiteral("Bakiye"), 84, Align::Right, 0, 18, 0},
                        {QStringLiteral("BirimMiktar"), 98, Align::Right, 0, 18, 3},
                        {QStringLiteral("Tutar"), 115, Align::Right, 0, 18, 3}};
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      return stock::depotInventory(dm.connection(), p.firstCode, p.lastCode, p.firstDate,
                                   p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
