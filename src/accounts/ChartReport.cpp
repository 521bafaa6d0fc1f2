/*
 * Lists the chart of accounts between two codes as a four-column table and defines the "chart"
 * report with its own character-cell page. chartOutput reads the accounts through accounts::chart,
 * fills one row per account and labels the output with the bounds as they were given, even when
 * chart swaps them. The report's compute takes the bounds from the workstation's report settings,
 * and printChart lays the same table out in pages.
 */
#include "accounts/ChartReport.h"

#include "accounts/Account.h"
#include "app/TDM.h"

namespace tolvek {

namespace {

// The chart's own page: measured at the larger font, written at the smaller, a rule under every
// row, 60 lines a page and no last-two-rows exception.
void printChart(ListingTarget target, const ReportDefinition&, const ReportOutput& out) {
  const ReportTable& t = out.table;
  ListingCanvas c(target, ListingLayout::CharacterCell, 10);
  int line = 1;
  int page = 1;
  for (int r = 0; r < t.rowCount(); ++r) {
    if (line > 60) {
      c.newPage();
      ++page;
      line = 1;
    }
    // The heading is redrawn at the top of every page, in the smaller font, with the page number.
    if (line == 1) {
      c.useListingFont(8);
      c.text(10, 2, QStringLiteral("CARİ HESAP PLANI"));
      c.text(81, 2, QStringLiteral("Sayfa : ") + QString::number(page));
      c.rule(6, 90, 3);
      c.text(10, 4, QStringLiteral("HESAP KODU"));
      c.text(25, 4, QStringLiteral("HESAP ADI"));
      c.text(65, 4, QStringLiteral("TIP"));
      c.text(75, 4, QStringLiteral("KARTON"));
      c.rule(6, 90, 5);
      line = 5;
    }
    c.text(10, line, t.text(r, "HESAPKOD"));
    c.text(25, line, t.text(r, "TANIM"));
    c.text(65, line, t.text(r, "TIP"));
    c.text(75, line, t.text(r, "KARTON"));
    ++line;
    // The rule goes on the next line, under the row just written.
    c.rule(6, 90, line);
  }
}

}  // namespace

ReportOutput chartOutput(Connection& connection, const QString& first, const QString& last) {
  ReportOutput out;
  out.table = ReportTable({ReportColumn::text("HESAPKOD", 12, "HESAP KODU", "HESAP KODU"),
                           ReportColumn::text("TANIM", 40, "HESAP ADI", "HESAP ADI"),
                           ReportColumn::text("TIP", 3, "TIP", "TIP", Align::Center),
                           ReportColumn::text("KARTON", 6, "KARTON", "KARTON", Align::Center)},
                          "HESAPKOD");
  for (const Account& a : accounts::chart(connection, first, last)) {
    const int r = out.table.addRow();
    out.table.set(r, "HESAPKOD", a.HESAPKOD);
    out.table.set(r, "TANIM", a.TANIM);
    out.table.set(r, "TIP", a.TIP);
    out.table.set(r, "KARTON", a.KARTON);
  }
  // Uses first and last as passed, so an empty bound shows as an empty side of the dash.
  out.label1 = QStringLiteral("Cari Hesap Planı %1 - %2").arg(first, last);
  return out;
}

const ReportDefinition& chartReport() {
  // Built once on first use and shared by every caller.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("chart");
    d.screen = QStringLiteral("TCariPlanDok");
    d.caption = QStringLiteral("Cari Hesap Planı Dökümü ");
    d.title = QStringLiteral("Cari Hesap Planı Dökümü");
    d.heading = QStringLiteral("CARİ HESAP PLANI");
    d.defaultFileName = QStringLiteral("hesapplani.xls");
    d.listing.jobTitle = QStringLiteral("CariPlan");
    d.compute = [](TDM& dm) {
      return chartOutput(dm.connection(), dm.report.firstCode, dm.report.lastCode);
    };
    d.print = printChart;
    return d;
  }();
  return report;
}

}  // namespace tolvek
