// The trial balance: totals and balances of every account in range, its two-line listing.
#include "accounts/AccountReports.h"
#include "app/TDM.h"
#include "data/Format.h"

namespace tolvek {

namespace {

// The amount pattern for the four money columns.
const QString kAmount = QStringLiteral("###,###,###,###,###,##0.00");

// Balances at or below this are shown as none: they are what is left of rounding.
constexpr double kShown = 0.009;

ReportColumn centred(const char* name, int width, const char* caption, const char* fileCaption) {
  return ReportColumn::text(QLatin1String(name), width, QString::fromUtf8(caption),
                            QString::fromUtf8(fileCaption), Align::Center);
}

// Builds the heading line from the date span, the account range and the currency and karton
// filters, with a prefix when the value date is used.
QString label(const TrialBalanceQuery& q) {
  QString l = q.byValueDate ? QStringLiteral("Valöre Göre : ") : QString();
  l += fmt::shortDate(q.start) + QStringLiteral(" - ") + fmt::shortDate(q.end) +
       QStringLiteral(" Tarihleri arası ") + q.first + QStringLiteral(" -") + q.last +
       QStringLiteral(" Arası hesaplar Filitre :") + q.currency + QStringLiteral(" - ") + q.karton;
  return l;
}

// Each account takes two lines, with a rule under each: code, name, currency and totals on the
// first, then karton and balances on the second. The line limit is 74.
ListingSpec listing() {
  ListingSpec s;
  s.layout = ListingLayout::CharacterCell;
  s.jobTitle = QStringLiteral("Cari Mizan");
  s.lineLimit = 74;
  s.linesPerRow = 2;
  s.rowRule = true;
  s.captions = {{QStringLiteral("HESAP KODU"), 3},
                {QStringLiteral("HESAP ADI"), 17},
                {QStringLiteral("DVZ"), 58},
                {QStringLiteral("Borç"), 93, Align::Right},
                {QStringLiteral("Alacak"), 111, Align::Right}};
  s.fields = {{QStringLiteral("HKOD"), 3},
              {QStringLiteral("HADI"), 17},
              {QStringLiteral("DVZ"), 58},
              {QStringLiteral("BORC"), 93, Align::Right, 0, 15, 2},
              {QStringLiteral("ALACAK"), 111, Align::Right, 0, 15, 2},
              {QStringLiteral("SAT"), 10, Align::Left, 1},
              {QStringLiteral("BBORC"), 93, Align::Right, 1, 15, 2, true},
              {QStringLiteral("BALACAK"), 111, Align::Right, 1, 15, 2, true}};
  return s;
}

}  // namespace

// The columns hold karton, code, name and currency, then total debit and credit, then balance
// debit and credit.
ReportOutput trialBalanceOutput(Connection& connection, const TrialBalanceQuery& query,
                                bool hideZero) {
  ReportOutput out;
  out.table = ReportTable(
      {centred("SAT", 6, "Karton", "Karton"),
       ReportColumn::text("HKOD", 12, "Hesap Kodu", "Hesap Kodu"),
       ReportColumn::text("HADI", 40, QStringLiteral("Hesap Adı"), QStringLiteral("Hesap Adı")),
       centred("DVZ", 3, "DVZ", "Dvz"), ReportColumn::number("BORC", kAmount, "Borc", "Borc"),
       ReportColumn::number("ALACAK", kAmount, "Alacak", "Alacak"),
       ReportColumn::number("BBORC", kAmount, QStringLiteral("B-Borç"), QStringLiteral("B.Borç")),
       ReportColumn::number("BALACAK", kAmount, "B-Alacak", "B.Alacak")},
      "HKOD");
  ReportTable& t = out.table;
  // Rows are added in the order that trialBalance delivers the accounts.
  accountreports::trialBalance(connection, query, [&](const TrialBalanceTotals& a) {
    // Only the larger side carries a balance: TBORC 500 and TALACAK 200 give a debit of 300 and a
    // credit of 0, and equal totals give zero on both sides.
    const double debit = a.TBORC > a.TALACAK ? a.TBORC - a.TALACAK : 0;
    const double credit = a.TALACAK > a.TBORC ? a.TALACAK - a.TBORC : 0;
    // With hideZero, a balanced account is dropped however large its totals are, and a leftover of
    // up to 0.009 counts as balanced.
    if (hideZero && debit <= kShown && credit <= kShown) return;
    const int r = t.addRow();
    t.set(r, 0, a.KARTON);
    t.set(r, 1, a.FIRMAKOD);
    t.set(r, 2, a.TANIM);
    t.set(r, 3, a.TIP);
    t.set(r, 4, a.TBORC);
    t.set(r, 5, a.TALACAK);
    t.set(r, 6, debit);
    t.set(r, 7, credit);
  });
  out.label1 = label(query);
  return out;
}

const ReportDefinition& trialBalanceReport() {
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("trial-balance");
    d.screen = QStringLiteral("TCMizan");
    d.caption = QStringLiteral("Cari Mizan");
    d.parameters = ParameterScreen::Accounts;
    d.title = QStringLiteral("Cari Mizan Dökümü");
    d.heading = QStringLiteral("CARİ MİZAN DÖKÜMÜ");
    d.defaultFileName = QStringLiteral("mizandokum.xls");
    d.listing = listing();
    // The query is built from the report parameters again on each run.
    d.compute = [](TDM& dm) {
      return trialBalanceOutput(dm.connection(), accountreports::trialBalanceQuery(dm.report),
                                dm.report.hideZero);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
