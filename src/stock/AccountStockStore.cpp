// The account stock movements: their one query, their row table and their report definition.
#include <QSqlQuery>

#include "accounts/Account.h"
#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Errors.h"
#include "data/NextRow.h"
#include "reports/ReportFile.h"
#include "stock/AccountStock.h"

namespace tolvek {

namespace {

// Amounts show two decimals, quantities three.
const QString kAmount = QStringLiteral("###,###,###,##0.00");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");

// Works on a copy, so the column can be built and centred inside the column list.
ReportColumn centred(ReportColumn c) {
  c.cellAlign = Align::Center;
  return c;
}

ReportTable accountStockTable() {
  // Right-aligned cells, set on a copy before it joins the list.
  ReportColumn number = ReportColumn::generalNumber("EvrakNo", "Evrak No", "Evrak");
  number.cellAlign = Align::Right;
  return ReportTable({
      ReportColumn::text("GrupKodu", 20, "Grup Kodu", "Grup Kodu"),
      ReportColumn::date("Tarih", "Tarih", "Tarih"),
      number,
      centred(ReportColumn::text("EvrakTip", 3, "Tip", "Tip")),
      ReportColumn::number("SFiyat", kAmount, "Fiyat", "Fiyat"),
      ReportColumn::number("Giris", kQuantity, "Giriş", "Giriş"),
      ReportColumn::number("Cikis", kQuantity, "Çıkış", "Çıkış"),
      ReportColumn::number("Tutar", kAmount, "Tutar", "Tutar"),
      ReportColumn::number("Matrah", kAmount, "Matrah", "Matrah"),
      ReportColumn::number("KdvTop", kAmount, "KdvTutar", "KdvTutar"),
  });
}

// The file has the account as its one heading: no heading in capitals, no parameter line.
QString accountStockHtml(const ReportDefinition& report, const ReportOutput& output) {
  return reportfile::head(report.title, output.label1, {}) + reportfile::tableBody(output.table) +
         reportfile::tail();
}

}  // namespace

namespace accountstock {

// Each call returns a fresh table with the same columns that read fills.
ReportTable columns() { return accountStockTable(); }

Figures figures(double Fiyat, double Indirim, double Giris, double Cikis, double Kdv,
                double Kalitein) {
  Figures f;
  // A worked line: Fiyat 100 and Indirim 10 give SFiyat 90. Giris 2 and Cikis 0 give Matrah 180.
  // Kdv 18 with Kalitein 0 gives KdvTop 32.4, and Tutar 212.4. With Kalitein 50, KdvTop halves to
  // 16.2. Giris and Cikis are added, so both directions count as positive quantity.
  f.SFiyat = Fiyat * (100 - Indirim) * 0.01;
  f.Matrah = (Giris + Cikis) * f.SFiyat;
  f.KdvTop = f.Matrah * Kdv * 0.01 * (100 - Kalitein) * 0.01;
  f.Tutar = f.Matrah + f.KdvTop;
  return f;
}

ReportOutput read(Connection& connection, const QString& account, const QString& heading) {
  // The lines meet the account through the document number: the line's own Firma is not asked.
  // A document counts once however many of its account rows name the account.
  QSqlQuery q = connection.exec(
      QStringLiteral(
          "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.EvrakTip, s.Fiyat, s.Indirim, s.Giris, "
          "s.Cikis, s.Kdv, s.Kalitein FROM tlvks AS s "
          "WHERE s.EvrakNo IN (SELECT c.EVRAK FROM tlvkc AS c WHERE c.FIRMAKOD = :fKod) "
          "AND s.EvrakNo > :opening ORDER BY s.GrupKodu, s.Tarih, s.EvrakNo, s.Sira"),
      {{":fKod", account}, {":opening", 0}},
      QStringLiteral("Cari hesabın stok hareketleri okunurken"));
  ReportOutput out;
  out.table = accountStockTable();
  out.label1 = heading;
  ReportTable& t = out.table;
  // Rows are added in query order, so the table keeps the group, date and document order of the
  // ORDER BY.
  while (nextRow(q, QStringLiteral("Cari hesabın stok hareketleri okunurken"))) {
    // The indexes follow the SELECT list: 4 Fiyat, 5 Indirim, 6 Giris, 7 Cikis, 8 Kdv, 9 Kalitein.
    const double giris = q.value(6).toDouble();
    const double cikis = q.value(7).toDouble();
    const Figures f = figures(q.value(4).toDouble(), q.value(5).toDouble(), giris, cikis,
                              q.value(8).toDouble(), q.value(9).toDouble());
    const int r = t.addRow();
    t.set(r, QStringLiteral("GrupKodu"), q.value(0).toString());
    t.set(r, QStringLiteral("Tarih"), q.value(1).toDate());
    // The document number is stored as a double for its number column.
    t.set(r, QStringLiteral("EvrakNo"), q.value(2).toDouble());
    t.set(r, QStringLiteral("EvrakTip"), q.value(3).toString());
    t.set(r, QStringLiteral("SFiyat"), f.SFiyat);
    t.set(r, QStringLiteral("Giris"), giris);
    t.set(r, QStringLiteral("Cikis"), cikis);
    t.set(r, QStringLiteral("Tutar"), f.Tutar);
    t.set(r, QStringLiteral("Matrah"), f.Matrah);
    t.set(r, QStringLiteral("KdvTop"), f.KdvTop);
  }
  return out;
}

}  // namespace accountstock

const ReportDefinition& accountStockReport() {
  // Built once, on the first call, as a function-local static; every call returns the same
  // definition.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("account-stock");
    d.screen = QStringLiteral("TCarStok");
    d.caption = QStringLiteral("Cari Hesap / Stok Hareketler");
    // With no parameter screen, the account comes from dm.report.account as it already stands.
    d.parameters = ParameterScreen::None;
    d.title = QStringLiteral("Cari Hesap Stok Hareketleri");
    d.defaultFileName = QStringLiteral("caristokhareket.xls");
    // TReportForm hides its print button when printable is false.
    d.printable = false;
    d.html = accountStockHtml;
    // The account is looked up before anything else. An unknown code throws InputError and read
    // never runs. A known one gives the heading "HESAPKOD - TANIM".
    d.compute = [](TDM& dm) {
      const QString code = dm.report.account;
      const auto account = accounts::find(dm.connection(), code);
      if (!account) throw InputError(accounts::unknownAccount(code));
      return accountstock::read(dm.connection(), code,
                                account->HESAPKOD + QStringLiteral(" - ") + account->TANIM);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
