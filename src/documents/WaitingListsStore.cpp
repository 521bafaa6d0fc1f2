// The waiting lists' queries, their row tables and their report definitions.
#include <QSqlQuery>

#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "documents/WaitingLists.h"
#include "reports/ReportFile.h"

namespace tolvek {

namespace {

// kNumber for document numbers, kQuantity for quantities with three decimals; kTitle is shared by
// both reports.
const QString kNumber = QStringLiteral("###,###,###");
const QString kQuantity = QStringLiteral("###,###,###,##0.000");
const QString kTitle = QStringLiteral("Depo Sevk Bekleyenler");

// Takes the column by value, so the factory's column is copied and returned with both alignments
// set.
ReportColumn aligned(ReportColumn c, Align header, Align cell) {
  c.headerAlign = header;
  c.cellAlign = cell;
  return c;
}

ReportTable allocationTable() {
  // The order of columns here is the order of columns in the report. Musteri passes its alignment
  // to the factory instead of going through aligned().
  return ReportTable({
      ReportColumn::text("Urun", 30, "Urun", "Ürün Kodu"),
      aligned(ReportColumn::date("Tarih", "Tarih", "Tarih"), Align::Center, Align::Center),
      aligned(ReportColumn::number("EvrakNo", kNumber, "EvrakNo", "Evrak No"), Align::Right,
              Align::Right),
      ReportColumn::text("Musteri", 12, "Musteri", "Firma", Align::Right),
      aligned(ReportColumn::number("Siparis", kQuantity, "Siparis", "Sipariş"), Align::Right,
              Align::Right),
      aligned(ReportColumn::number("Sevk", kQuantity, "Depo", "Depo"), Align::Right, Align::Right),
      aligned(ReportColumn::number("Bakiye", kQuantity, "Bakiye", "Bakiye"), Align::Right,
              Align::Right),
  });
}

ReportTable dispatchTable() {
  return ReportTable({
      aligned(ReportColumn::number("EvrakNo", kNumber, "EvrakNo", "Evrak No"), Align::Right,
              Align::Right),
      aligned(ReportColumn::date("Tarih", "Tarih", "Tarih"), Align::Center, Align::Right),
      ReportColumn::text("Urun", 30, "Urun", "Ürün Kodu"),
      ReportColumn::text("DepoKod", 24, "Depo Kod", "Depo Kodu", Align::Center),
      ReportColumn::text("Musteri", 12, "Firma", "Firma", Align::Right),
      aligned(ReportColumn::generalNumber("Sevk", "Adet", "Adet"), Align::Right, Align::Right),
      aligned(ReportColumn::number("Bakiye", kQuantity, "Toplam", "Toplam"), Align::Right,
              Align::Right),
  });
}

// The lists' file has its one heading and no line of parameters under it.
QString waitingHtml(const ReportDefinition& report, const ReportOutput& output) {
  // The parameter list is empty, so no line appears under the heading.
  return reportfile::head(report.title, report.heading, {}) + reportfile::tableBody(output.table) +
         reportfile::tail();
}

// The base shared by both reports: the name, screen, caption, heading, file name and compute are
// filled in per report.
ReportDefinition waitingDefinition() {
  ReportDefinition d;
  d.title = kTitle;
  d.printable = false;
  d.html = waitingHtml;
  return d;
}

}  // namespace

namespace waiting {

ReportOutput allocationWaiting(Connection& connection) {
  // The depot rows are summed per document and group before they meet the lines, so that every
  // column comes from one line and no line is counted once per depot row.
  QSqlQuery q = connection.exec(
      QStringLiteral(
          "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.Firma, s.Cikis, d.Sevk FROM tlvks AS s "
          "JOIN (SELECT EvrakNo, GrupKodu, SUM(Cikis * Brmik) AS Sevk FROM tlvkd "
          "GROUP BY EvrakNo, GrupKodu) AS d ON d.EvrakNo = s.EvrakNo AND d.GrupKodu = s.GrupKodu "
          "WHERE s.EvrakTip = :kind AND s.Cikis - d.Sevk > :margin "
          "ORDER BY s.EvrakNo, s.GrupKodu, s.Sira"),
      {{":kind", QStringLiteral("5")}, {":margin", kAllocationMargin}},
      QStringLiteral("Depo ayırımı bekleyen siparişler okunurken"));
  ReportOutput out;
  out.table = allocationTable();
  ReportTable& t = out.table;
  while (q.next()) {
    const double ordered = q.value(4).toDouble();
    const double allocated = q.value(5).toDouble();
    const int r = t.addRow();
    t.set(r, QStringLiteral("Urun"), q.value(0).toString());
    t.set(r, QStringLiteral("Tarih"), q.value(1).toDate());
    // The document number goes in as a double, because its column is a number column with the
    // kNumber pattern.
    t.set(r, QStringLiteral("EvrakNo"), q.value(2).toDouble());
    t.set(r, QStringLiteral("Musteri"), q.value(3).toString());
    t.set(r, QStringLiteral("Siparis"), ordered);
    t.set(r, QStringLiteral("Sevk"), allocated);
    t.set(r, QStringLiteral("Bakiye"), ordered - allocated);
  }
  out.label1 = QStringLiteral(" Bekleyen Siparişler ");
  return out;
}

ReportOutput dispatchWaiting(Connection& connection) {
  // The sentinel is compared for inequality: on the byte-ordered code column every account that
  // begins with Ç, Ğ, İ, Ö, Ş or Ü sorts above "zzzzz" and would be left out by an upper bound.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT EvrakNo, Tarih, GrupKodu, UrunKodu, Firma, Cikis, Brmik FROM tlvkd "
                     "WHERE Onay <> :approved AND Firma <> :noAccount AND Firma > :empty "
                     "AND Cikis > Giris ORDER BY EvrakNo, GrupKodu, UrunKodu, Sira"),
      {{":approved", QStringLiteral("E")}, {":noAccount", kNoAccount}, {":empty", QString("")}},
      QStringLiteral("Depo sevk bekleyenler okunurken"));
  ReportOutput out;
  out.table = dispatchTable();
  ReportTable& t = out.table;
  while (q.next()) {
    // Sevk shows the piece count and Bakiye the pieces times Brmik: 3 pieces at Brmik 2.5 give
    // 7.5.
    const double pieces = q.value(5).toDouble();
    const int r = t.addRow();
    t.set(r, QStringLiteral("EvrakNo"), q.value(0).toDouble());
    t.set(r, QStringLiteral("Tarih"), q.value(1).toDate());
    t.set(r, QStringLiteral("Urun"), q.value(2).toString());
    t.set(r, QStringLiteral("DepoKod"), q.value(3).toString());
    t.set(r, QStringLiteral("Musteri"), q.value(4).toString());
    t.set(r, QStringLiteral("Sevk"), pieces);
    t.set(r, QStringLiteral("Bakiye"), q.value(6).toDouble() * pieces);
  }
  out.label1 = QStringLiteral(" Depo Sevk Bekleyen");
  return out;
}

}  // namespace waiting

const ReportDefinition& allocationWaitingReport() {
  // Built once, on the first call, and then returned by reference for the rest of the run.
  static const ReportDefinition report = [] {
    ReportDefinition d = waitingDefinition();
    d.name = QStringLiteral("allocation-waiting");
    d.screen = QStringLiteral("TSevkKontrol");
    d.caption = QStringLiteral("Depo Ayırım Bekleyen Ürünler");
    d.heading = QStringLiteral("DEPO AYIRIM BEKLEYEN SİPARİŞLER");
    d.defaultFileName = QStringLiteral("depoayirim.xls");
    // compute runs the query again on every call, on the connection of the TDM it is given.
    d.compute = [](TDM& dm) { return waiting::allocationWaiting(dm.connection()); };
    return d;
  }();
  return report;
}

const ReportDefinition& dispatchWaitingReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d = waitingDefinition();
    d.name = QStringLiteral("dispatch-waiting");
    d.screen = QStringLiteral("TDepoSevkKontrol");
    d.caption = QStringLiteral("Depo Sevk Bekleyen");
    d.heading = QStringLiteral("DEPO SEVK BEKLEYENLER");
    d.defaultFileName = QStringLiteral("deposevk.xls");
    d.compute = [](TDM& dm) { return waiting::dispatchWaiting(dm.connection()); };
    return d;
  }();
  return report;
}

}  // namespace tolvek
