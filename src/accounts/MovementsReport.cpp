// The account movements: every transaction in range by account currency and account, with the
// switches that leave kinds out; a grid and a report file, no listing.
#include "accounts/AccountReports.h"
#include "app/TDM.h"
#include "data/Format.h"

namespace tolvek {

namespace {

// The amount mask: grouped thousands, two decimals.
const QString kAmount = QStringLiteral("###,###,###,###,###,##0.00");

// A text column whose two captions are the same, centred.
ReportColumn centred(const char* name, int width, const char* caption) {
  return ReportColumn::text(QLatin1String(name), width, QString::fromUtf8(caption),
                            QString::fromUtf8(caption), Align::Center);
}

// The columns in the order of the grid and the file; the last three are kept, never shown.
enum Column {
  // The values are positions in table()'s column list and must keep its order. For example, TIP is
  // 6, the "iDvz" column, which holds the transaction's own currency.
  DVZ,
  FIRMAKOD,
  TARIH,
  T,
  VALOR,
  EVRAK,
  TIP,
  BORC,
  ALACAK,
  OK,
  ADI,
  HESAP,
  BELGE,
  ILGI
};

// The rows are keyed on FIRMAKOD.
ReportTable table() {
  return ReportTable(
      {centred("DVZ", 3, "Dvz"), ReportColumn::text("FIRMAKOD", 12, "Kodu", "Kodu"),
       ReportColumn::date("TARIH", "Tarih", "Tarih"), centred("T", 1, "Tip"),
       ReportColumn::date("VALOR", "Valör", "Valör"),
       ReportColumn::number("EVRAK", "##0", "Evrak No", "Evrak No"), centred("TIP", 4, "iDvz"),
       ReportColumn::number("BORC", kAmount, "Borç", "Borç"),
       ReportColumn::number("ALACAK", kAmount, "Alacak", "Alacak"),
       ReportColumn::text("OK", 2, "Onay", "Onay"), ReportColumn::text("ADI", 40, {}, "Hesap Adı"),
       ReportColumn::text("HESAP", 12, {}, "Karşı Hesap"), ReportColumn::text("BELGE", 12, {}),
       ReportColumn::number("ILGI", "##0", {})},
      "FIRMAKOD");
}

}  // namespace

ReportOutput movementsOutput(Connection& connection, const MovementsQuery& query) {
  ReportOutput out;
  out.table = table();
  ReportTable& t = out.table;
  // Each row goes straight from the query's callback into the table, so nothing else holds the
  // rows. The DVZ column gets the account's currency and TIP gets the transaction's.
  accountreports::movements(connection, query, [&](const MovementRow& m) {
    const int r = t.addRow();
    t.set(r, DVZ, m.accountCurrency);
    t.set(r, FIRMAKOD, m.FIRMAKOD);
    t.set(r, TARIH, m.TARIH);
    t.set(r, T, m.T);
    t.set(r, VALOR, m.VALOR);
    t.set(r, EVRAK, m.EVRAK);
    t.set(r, TIP, m.DVZ);
    t.set(r, BORC, m.BORC);
    t.set(r, ALACAK, m.ALACAK);
    t.set(r, OK, m.OK);
    t.set(r, ADI, m.TANIM);
    t.set(r, HESAP, m.HESAP);
    t.set(r, BELGE, m.BELGE);
    t.set(r, ILGI, m.ILGI);
  });
  // The label uses the bounds as they appear in the query, with dates in short form.
  out.label1 = fmt::shortDate(query.start) + QStringLiteral(" - ") + fmt::shortDate(query.end) +
               QStringLiteral(" Tarihleri arası ") + query.first + QStringLiteral(" - ") +
               query.last + QStringLiteral(" Hesap hareketleri");
  return out;
}

const ReportDefinition& accountMovementsReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("account-movements");
    d.screen = QStringLiteral("TCarHar");
    d.caption = QStringLiteral("Cari Hareketler");
    d.parameters = ParameterScreen::Accounts;
    d.title = QStringLiteral("Cari Hesap Hareketleri");
    d.heading = QStringLiteral("CARİ HESAP HAREKETLERİ");
    d.defaultFileName = QStringLiteral("carihareketler.xls");
    // The output is a grid and a file only: no print, no search, and a cleared file filter.
    d.fileFilter.clear();
    d.printable = false;
    d.searchable = false;
    d.fileButton = QStringLiteral("ButExcel");
    // The query is built from the workstation's report parameters each time the report is
    // computed.
    d.compute = [](TDM& dm) {
      return movementsOutput(dm.connection(), accountreports::movementsQuery(dm.report));
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
