// The depot movements report: each product's depot rows of the period after what it brought
// forward, its total, each group's total, and the grand net quantity in group units.
#include <QSqlQuery>

#include "app/TDM.h"
#include "data/Format.h"
#include "data/NextRow.h"
#include "data/TurkishText.h"
#include "stock/DepotReports.h"

namespace tolvek {

namespace {

// Three decimals are used for the piece columns as well as for Miktar.
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
// The same text names the table's code column and the listing's first field, so changing it
// changes both.
const QString kCode = QStringLiteral("Urun Kodu");

// The row table's columns, in this order.
enum Column { UrunKodu, Tarih, Evrak, Firma, Giris, Cikis, Svk, Miktar };

// The vector must list columns in the order of the Column enum. Svk is a one-character text
// column.
ReportTable reportTable() {
  std::vector<ReportColumn> c = {
      ReportColumn::text(kCode, 30, QStringLiteral("Ürun Kodu"), QStringLiteral("Ürün Kodu")),
      ReportColumn::text(QStringLiteral("Tarih"), 20, QStringLiteral("Tarih"),
                         QStringLiteral("Tarih"), Align::Center),
      ReportColumn::number(QStringLiteral("Evrak"), QStringLiteral("###,###,###,###"),
                           QStringLiteral("Evrak"), QStringLiteral("Evrak")),
      ReportColumn::text(QStringLiteral("Firma"), 20, QStringLiteral("Firma"),
                         QStringLiteral("Firma")),
      ReportColumn::number(QStringLiteral("Giris"), kQuantity, QStringLiteral("Giris"),
                           QStringLiteral("Giriş")),
      ReportColumn::number(QStringLiteral("Cikis"), kQuantity, QStringLiteral("Cikis"),
                           QStringLiteral("Çıkış")),
      ReportColumn::text(QStringLiteral("Svk"), 1, QStringLiteral("Sv"), QStringLiteral("Sv"),
                         Align::Right),
      ReportColumn::number(QStringLiteral("Miktar"), kQuantity, QStringLiteral("Miktar"),
                           QStringLiteral("Miktar"))};
  c[Tarih].headerAlign = Align::Center;
  c[Svk].headerAlign = Align::Center;
  for (int i : {Evrak, Giris, Cikis, Miktar}) c[i].headerAlign = Align::Right;
  return ReportTable(std::move(c), kCode);
}

// The listing draws a line of "=" for the rows that carry no code: separators and the closing row.
QString ruleLine(const ReportTable& t, int row) {
  static const QString line(30, QLatin1Char('='));
  static const QString blank(QLatin1Char(' '));
  // A row gets a line when its code does not sort after a single blank in latin5 order. Product
  // and group rows carry " " + code, for example " 12345", which sorts after " " and so gets no
  // line. The empty separator after a group total and the closing grand row have no code, so they
  // get the line.
  return latin5::compare(t.value(row, UrunKodu).toString(), blank) > 0 ? QString() : line;
}

}  // namespace

namespace stock {

// Row columns used: 0 group, 1 product, 2 date, 3 document number, 4 in, 5 out, 6 and 9 the two
// flags tested for Svk, 7 unit, 8 account. Product and group breaks work as in depotInventory, so
// rows must arrive grouped the same way.
ReportOutput depotMovements(Connection& connection, const QString& firstCode,
                            const QString& lastCode, const QDate& firstDate,
                            const QDate& lastDate) {
  ReportOutput out;
  out.table = reportTable();
  out.label1 = QStringLiteral("%1-%2 Ürünleri Depo Dökümü Tarih: %3-%4")
                   .arg(firstCode, lastCode, fmt::shortDate(firstDate), fmt::shortDate(lastDate));
  ReportTable& t = out.table;
  QSqlQuery q = depotMovementRows(connection, firstCode, lastCode, lastDate);
  const QString doing = QStringLiteral("Depo hareketleri okunurken");
  const QString devir = QStringLiteral("Devir");
  const QString onceki = QStringLiteral("Önceki");
  // An account is written into Firma only when latin5::compare puts it after this text. For
  // example, "120" is shown and "100" is not.
  const QString lowestAccount = QStringLiteral("101");

  QString group;
  QString product;
  QString shownProduct;  // " " + the product's code, as every row of it shows it
  long double unit = 0;
  long double in = 0, outPieces = 0;
  long double forwardIn = 0, forwardOut = 0;
  bool forwardWritten = false;
  long double groupIn = 0, groupOut = 0, groupNet = 0;
  long double grand = 0;

  auto row = [&](const QString& code, double giris, double cikis, long double net) {
    const int r = t.addRow();
    t.set(r, UrunKodu, code);
    t.set(r, Giris, giris);
    t.set(r, Cikis, cikis);
    t.set(r, Miktar, static_cast<double>(net));
    return r;
  };
  // The total covers every row of the product, including those brought forward. A product with
  // only rows before firstDate therefore gets a total but no "Önceki" row. Worked example: in 12,
  // out 5, unit 0.25 give a net of 1.75, which is added to the group and to grand.
  auto closeProduct = [&] {
    if (in != 0 || outPieces != 0) {
      const long double net = (in - outPieces) * unit;
      const int r = row(shownProduct, static_cast<double>(in), static_cast<double>(outPieces), net);
      t.set(r, Firma, QStringLiteral("Ürün Toplamı"));
      groupIn += in;
      groupOut += outPieces;
      groupNet += net;
      grand += net;
    }
    // A product whose sums came back to 0 must not leave its brought-forward state to the next.
    forwardIn = forwardOut = 0;
    forwardWritten = false;
    in = outPieces = 0;
  };
  // A written group total is followed by an empty row, which ruleLine turns into a line of "=". A
  // group whose pieces in and out are both 0 gets neither row.
  auto closeGroup = [&] {
    if (groupIn != 0 || groupOut != 0) {
      const int r = row(QLatin1Char(' ') + group, static_cast<double>(groupIn),
                        static_cast<double>(groupOut), groupNet);
      t.set(r, Firma, QStringLiteral("Grup Toplamı"));
      t.addRow();
    }
    groupIn = groupOut = groupNet = 0;
  };

  bool any = false;
  while (nextRow(q, doing)) {
    const QString g = col::text(q, 0);
    const QString p = col::text(q, 1);
    if (!any || p != product || g != group) {
      if (any) {
        closeProduct();
        if (g != group) closeGroup();
      }
      group = g;
      product = p;
      shownProduct = QLatin1Char(' ') + p;
      // The unit is taken from the product's first row and applies to all of its rows.
      unit = col::number(q, 7);
      any = true;
    }
    const double giris = col::number(q, 4);
    const double cikis = col::number(q, 5);
    const QDate date = col::date(q, 2);
    if (date >= firstDate) {
      // The brought-forward row is written once, before the first row dated in the period, and
      // only if its pieces exceed 0.0009. For example, forward in 3 and out 1 give a row of 3, 1
      // and a net of 2 × unit.
      if (!forwardWritten && forwardIn + forwardOut > 0.0009L) {
        const int r = row(shownProduct, static_cast<double>(forwardIn),
                          static_cast<double>(forwardOut), (forwardIn - forwardOut) * unit);
        t.set(r, Tarih, onceki);
        forwardWritten = true;
      }
      const qint64 number = col::whole(q, 3);
      const int r =
          row(shownProduct, giris, cikis, (static_cast<long double>(giris) - cikis) * unit);
      t.set(r, Tarih, date);
      t.set(r, Evrak, static_cast<double>(number));
      // Document 0 is shown as "Devir". Numbers from 1 upward show the account, subject to the
      // test on lowestAccount. Negative numbers leave Firma empty.
      if (number == 0) {
        t.set(r, Firma, devir);
      } else if (number >= 1) {
        const QString account = col::text(q, 8);
        if (latin5::compare(account, lowestAccount) > 0) t.set(r, Firma, account);
      }
      // Svk gets "!" only when column 6 is not exactly "E" and column 9 is exactly "5".
      if (col::text(q, 6) != QLatin1String("E") && col::text(q, 9) == QLatin1String("5")) {
        t.set(r, Svk, QStringLiteral("!"));
      }
    } else {
      // Rows before firstDate are not listed individually; they feed the "Önceki" row and the
      // product total.
      forwardIn += giris;
      forwardOut += cikis;
    }
    in += giris;
    outPieces += cikis;
  }
  if (any) {
    closeProduct();
    closeGroup();
  }
  // The closing row carries only Miktar, the sum of the products' nets, and has no code, so
  // ruleLine draws a line for it.
  const int r = t.addRow();
  t.set(r, Miktar, static_cast<double>(grand));
  return out;
}

}  // namespace stock

// Built once, on first call. compute passes the code and date range from dm.report to
// stock::depotMovements.
const ReportDefinition& depotMovementsReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("depot-movements");
    d.screen = QStringLiteral("TDepoDok");
    d.caption = QStringLiteral("Depo Hareketleri Dökümü");
    // The document type of the depot parameter screen plays no part here.
    d.parameters = ParameterScreen::Depot;
    d.title = QStringLiteral("Depo Hareket Raporu");
    d.heading = QStringLiteral("DEPO HAREKET RAPORU");
    d.defaultFileName = QStringLiteral("depohareket.xls");
    d.listing.layout = ListingLayout::PageGrid;
    d.listing.jobTitle = QStringLiteral("Envanter");
    d.listing.captions = {
        {QStringLiteral("Depo Hesap Kodu"), 1},       {QStringLiteral("Tarih"), 35},
        {QStringLiteral("Evrak"), 56, Align::Right},  {QStringLiteral("Firma"), 58},
        {QStringLiteral("Giriş"), 85, Align::Right},  {QStringLiteral("Çıkış"), 95, Align::Right},
        {QStringLiteral("Miktar"), 115, Align::Right}};
    d.listing.fields = {{kCode, 1},
                        {QStringLiteral("Tarih"), 35},
                        {QStringLiteral("Evrak"), 56, Align::Right, 0, 18, 0},
                        {QStringLiteral("Firma"), 58},
                        {QStringLiteral("Giris"), 85, Align::Right, 0, 18, 0},
                        {QStringLiteral("Cikis"), 95, Align::Right, 0, 18, 0},
                        {QStringLiteral("Svk"), 96},
                        {QStringLiteral("Miktar"), 115, Align::Right, 0, 18, 3}};
    // ruleLine lets the listing draw a rule for rows without a code instead of printing them.
    d.listing.lineInstead = ruleLine;
    d.compute = [](TDM& dm) {
      const ReportParams& p = dm.report;
      return stock::depotMovements(dm.connection(), p.firstCode, p.lastCode, p.firstDate,
                                   p.lastDate);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
