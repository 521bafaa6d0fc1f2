// The integrity lists' queries, their row tables and their report definition.
#include <QSqlQuery>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/Errors.h"
#include "data/NextRow.h"
#include "stock/Integrity.h"

namespace tolvek {

namespace {

// Gives both the header and the cells the same alignment, on a copy of the column.
ReportColumn aligned(ReportColumn c, Align cell) {
  c.headerAlign = cell;
  c.cellAlign = cell;
  return c;
}

// A right-aligned general number whose screen and file captions are the same text.
ReportColumn wholeNumber(const char* name, const QString& caption) {
  return aligned(ReportColumn::generalNumber(name, caption, caption), Align::Right);
}

// A general number whose column name also serves as both captions, keeping the column's own
// alignment.
ReportColumn quantity(const char* name) { return ReportColumn::generalNumber(name, name, name); }

// Rows are filled by column name, so these names must match the ones set in depotRows.
ReportTable depotTable() {
  return ReportTable({
      ReportColumn::text("GrupKodu", 20, "Grup", "Grup"),
      ReportColumn::text("UrunKodu", 24, "UrunKodu", "UrunKodu"),
      ReportColumn::date("Tarih", "Tarih", "Tarih"),
      wholeNumber("EvrakNo", QStringLiteral("EvrakNo")),
      quantity("Giris"),
      quantity("Cikis"),
      ReportColumn::text("Onay", 1, "Onay", "Onay", Align::Center),
      ReportColumn::date("Sevk", "Sevk", "Sevk"),
  });
}

ReportTable groupTable() {
  return ReportTable({
      ReportColumn::text("GrupKodu", 20, "GrupKodu", "GrupKodu"),
      ReportColumn::date("Tarih", "Tarih", "Tarih"),
      wholeNumber("EvrakNo", QStringLiteral("EvrakNo")),
      ReportColumn::text("Tip", 1, "T", "T", Align::Center),
      quantity("Giris"),
      quantity("Cikis"),
  });
}

ReportTable voucherTable() {
  return ReportTable({
      wholeNumber("EVRAK", QStringLiteral("Evrak No ")),
      wholeNumber("ADET", QStringLiteral("Satır")),
  });
}

// This one table drives listName, listNamed and the report's list names, in this order; a new List
// needs an entry here, or it has no name and cannot be chosen.
const std::pair<integrity::List, const char*> kNames[] = {
    {integrity::List::Depot, "depot"},
    {integrity::List::Groups, "groups"},
    {integrity::List::Vouchers, "vouchers"},
};

}  // namespace

namespace integrity {

QString listName(List list) {
  for (const auto& [l, name] : kNames) {
    if (l == list) return QLatin1String(name);
  }
  // An enum value missing from kNames gives an empty name.
  return {};
}

std::optional<List> listNamed(const QString& name) {
  for (const auto& [l, n] : kNames) {
    // The match is exact and case-sensitive; e.g. "Depot" finds nothing.
    if (name == QLatin1String(n)) return l;
  }
  return std::nullopt;
}

ReportOutput depotRows(Connection& connection) {
  // A depot row with two group lines of its group in the document has a partner and is not
  // listed; one without any is listed once. Openings (number 0) have no document to belong to.
  QSqlQuery q = connection.exec(
      QStringLiteral(
          "SELECT d.GrupKodu, d.UrunKodu, d.Tarih, d.EvrakNo, d.Giris, d.Cikis, d.Onay, d.Sevk "
          "FROM tlvkd AS d WHERE d.EvrakNo > :opening AND NOT EXISTS (SELECT 1 FROM tlvks AS s "
          "WHERE s.EvrakNo = d.EvrakNo AND s.GrupKodu = d.GrupKodu) "
          "ORDER BY d.GrupKodu, d.UrunKodu, d.Tarih, d.EvrakNo, d.Sira"),
      {{":opening", 0}}, QStringLiteral("Kopuk depo kalemleri okunurken"));
  ReportOutput out;
  out.table = depotTable();
  ReportTable& t = out.table;
  // Fields are read by their SELECT index. Document numbers are stored as doubles so that the
  // number column formats them.
  while (nextRow(q, QStringLiteral("Kopuk depo kalemleri okunurken"))) {
    const int r = t.addRow();
    t.set(r, QStringLiteral("GrupKodu"), q.value(0).toString());
    t.set(r, QStringLiteral("UrunKodu"), q.value(1).toString());
    t.set(r, QStringLiteral("Tarih"), q.value(2).toDate());
    t.set(r, QStringLiteral("EvrakNo"), q.value(3).toDouble());
    t.set(r, QStringLiteral("Giris"), q.value(4).toDouble());
    t.set(r, QStringLiteral("Cikis"), q.value(5).toDouble());
    t.set(r, QStringLiteral("Onay"), q.value(6).toString());
    t.set(r, QStringLiteral("Sevk"), q.value(7).toDate());
  }
  out.label1 = QStringLiteral("Kopuk Depo Kalemleri");
  return out;
}

ReportOutput groupLines(Connection& connection) {
  // Lists each group line that has no tlvkc row of its number. Binding :opening to 0 leaves
  // openings out, as in depotRows. Rows come by number, then by line order within the document.
  QSqlQuery q = connection.exec(
      QStringLiteral(
          "SELECT s.GrupKodu, s.Tarih, s.EvrakNo, s.EvrakTip, s.Giris, s.Cikis "
          "FROM tlvks AS s WHERE s.EvrakNo > :opening AND NOT EXISTS (SELECT 1 FROM "
          "tlvkc AS c WHERE c.EVRAK = s.EvrakNo) ORDER BY s.EvrakNo, s.Sira, s.GrupKodu"),
      {{":opening", 0}}, QStringLiteral("Kopuk grup kalemleri okunurken"));
  ReportOutput out;
  out.table = groupTable();
  ReportTable& t = out.table;
  while (nextRow(q, QStringLiteral("Kopuk grup kalemleri okunurken"))) {
    const int r = t.addRow();
    t.set(r, QStringLiteral("GrupKodu"), q.value(0).toString());
    t.set(r, QStringLiteral("Tarih"), q.value(1).toDate());
    t.set(r, QStringLiteral("EvrakNo"), q.value(2).toDouble());
    t.set(r, QStringLiteral("Tip"), q.value(3).toString());
    t.set(r, QStringLiteral("Giris"), q.value(4).toDouble());
    t.set(r, QStringLiteral("Cikis"), q.value(5).toDouble());
  }
  out.label1 = QStringLiteral("Kopuk Grup Kalemleri");
  return out;
}

// HAVING drops the vouchers that have exactly two rows, so a number with one row, or with three or
// more, is listed with its count. T is compared as text from K to N inclusive.
ReportOutput vouchers(Connection& connection) {
  // A complete voucher is two rows: its debit and its credit.
  QSqlQuery q = connection.exec(
      QStringLiteral("SELECT EVRAK, COUNT(*) AS ADET FROM tlvkc WHERE T >= :first AND T <= :last "
                     "GROUP BY EVRAK HAVING COUNT(*) <> :rows ORDER BY EVRAK"),
      {{":first", QStringLiteral("K")}, {":last", QStringLiteral("N")}, {":rows", 2}},
      QStringLiteral("Kopuk makbuzlar okunurken"));
  ReportOutput out;
  out.table = voucherTable();
  ReportTable& t = out.table;
  while (nextRow(q, QStringLiteral("Kopuk makbuzlar okunurken"))) {
    const int r = t.addRow();
    // Both the number and the count are stored as doubles for the number columns.
    t.set(r, QStringLiteral("EVRAK"), q.value(0).toDouble());
    t.set(r, QStringLiteral("ADET"), q.value(1).toDouble());
  }
  out.label1 = QStringLiteral("Kopuk Makbuzlar");
  return out;
}

// Uses the same switch as read; the final return only covers a value outside the enum.
ReportTable columns(List list) {
  switch (list) {
    case List::Depot:
      return depotTable();
    case List::Groups:
      return groupTable();
    case List::Vouchers:
      return voucherTable();
  }
  return {};
}

ReportOutput read(Connection& connection, List list) {
  switch (list) {
    case List::Depot:
      return depotRows(connection);
    case List::Groups:
      return groupLines(connection);
    case List::Vouchers:
      return vouchers(connection);
  }
  return {};
}

}  // namespace integrity

const ReportDefinition& integrityReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("integrity");
    d.caption = QStringLiteral("Kopuk Kalemler");
    d.parameters = ParameterScreen::None;
    // Has no print listing and no file output.
    d.printable = false;
    d.hasFile = false;
    // The list names come from kNames, so every name offered here is one that listNamed accepts.
    for (const auto& [list, name] : kNames) d.lists << QLatin1String(name);
    d.compute = [](TDM& dm) {
      const auto list = integrity::listNamed(dm.report.list);
      // An unknown or empty list name raises InputError before anything is read.
      if (!list) throw InputError(QStringLiteral("Bilinmeyen liste: %1").arg(dm.report.list));
      return integrity::read(dm.connection(), *list);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
