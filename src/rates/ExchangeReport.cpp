// The two analyses as reports: their row tables, summary labels and report files.
#include "rates/ExchangeReport.h"

#include "accounts/Account.h"
#include "app/TDM.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "reports/ReportFile.h"

namespace tolvek {

namespace {

// The display patterns of the report's number columns: document numbers as whole numbers, rates
// with four decimals and amounts with two.
const QString kNumber = QStringLiteral("##0");
const QString kRate = QStringLiteral("###,###,###,###,###,##0.0000");
const QString kAmount = QStringLiteral("###,###,###,###,###,##0.00");

// What the report file needs besides the rows.
struct Summary {
  QString account;  // LAdi
};

// The result's sums are long double; each is narrowed to double and written with 18 places and 2
// decimals, the same way LabFaiz writes the rate.
QString amount(long double value) { return fmt::number(static_cast<double>(value), 18, 2); }

// Both analyses share the first nine columns. The due-date analysis gives ISLEMY a different
// screen header and adds BAKIYEE and BAKIYEY. fill() sets those two only when due is true, so a
// table and its fill must be given the same flag.
std::vector<ReportColumn> columns(bool due) {
  std::vector<ReportColumn> c = {
      ReportColumn::number("EVRAK", kNumber, "Evrak No", "Evrak No"),
      ReportColumn::text("T", 1, "Tip", "Tip", Align::Center),
      ReportColumn::date("TARIH", "Tarih", "Tarih"),
      ReportColumn::date("VALOR", "Valör", "Valör"),
      ReportColumn::text("DVZ", 3, "Dvz", "Dvz", Align::Center),
      ReportColumn::number("KUR", kRate, "Kur", "Kur"),
      ReportColumn::number("CKUR", kRate, "Gncl Kur", "Gncl Kur"),
      ReportColumn::number("ISLEME", kAmount, "İşlem -/+", "İşlem -+"),
      ReportColumn::number("ISLEMY", kAmount, due ? "Kur Güncel" : "Güncel -/+", "Kur Güncel")};
  if (due) {
    c.push_back(ReportColumn::number("BAKIYEE", kAmount, "Gncl Bakiye", "Gncl Bakiye"));
    c.push_back(ReportColumn::number("BAKIYEY", kAmount, "Vade Farklı", "Vade Farklı"));
  }
  return c;
}

// Writes one table row per result row, keeping the result's order: rows sorted by value date, then
// the opening row first and the closing row last where there are any.
void fill(ReportTable& table, const ExchangeResult& result, bool due) {
  table.clear();
  for (const ExchangeRow& r : result.rows) {
    const int i = table.addRow();
    table.set(i, "T", r.T);
    table.set(i, "TARIH", dateOf(r.TARIH));
    table.set(i, "VALOR", dateOf(r.VALOR));
    // A closing row's numeric columns are set to null instead of the zeroes its ExchangeRow
    // carries. Its DVZ is not written at all.
    if (r.closing) {
      // The closing row has only its dates, its type and its balances.
      for (const char* empty : {"EVRAK", "KUR", "CKUR", "ISLEME", "ISLEMY"}) {
        table.set(i, empty, QVariant());
      }
    } else {
      // EVRAK goes in as a double, like every other number column.
      table.set(i, "EVRAK", static_cast<double>(r.EVRAK));
      table.set(i, "DVZ", r.DVZ);
      table.set(i, "KUR", r.KUR);
      table.set(i, "CKUR", r.CKUR);
      table.set(i, "ISLEME", r.ISLEME);
      table.set(i, "ISLEMY", r.ISLEMY);
    }
    // In a due-date analysis whose rate is 0.01 or less, every row gets a BAKIYEE and no row gets
    // a BAKIYEY, so that column stays null throughout.
    if (due) {
      table.set(i, "BAKIYEE", r.BAKIYEE ? QVariant(*r.BAKIYEE) : QVariant());
      table.set(i, "BAKIYEY", r.BAKIYEY ? QVariant(*r.BAKIYEY) : QVariant());
    }
  }
}

// Looks up the account before any read; an unknown code throws InputError and nothing is computed.
// The account's TIP is passed as the account currency, so rows in that currency are never
// revalued. The labels are then filled from the sums. For example, booked 1000.00 and revalued
// 1040.50 give LabFark 40.50.
ReportOutput compute(TDM& dm, bool due) {
  const ReportParams& p = dm.report;
  const auto account = accounts::find(dm.connection(), p.account);
  if (!account) throw InputError(accounts::unknownAccount(p.account));
  ExchangeQuery q;
  q.account = account->HESAPKOD;
  q.first = p.firstDate;
  q.last = p.lastDate;
  q.due = due;
  // The due-date analysis reads every kind of transaction and takes the session's annual rate. The
  // exchange analysis takes the leave-out choice and keeps rate 0, so analyse never adds interest
  // to it.
  if (due) {
    q.rate = p.rate;
  } else {
    q.leaveOut = p.leaveOut;
  }
  // The transactions are moved into analyse. The rates of the whole window come from a single
  // query over all currencies.
  const ExchangeResult result =
      exchange::analyse(exchange::transactions(dm.connection(), q),
                        exchange::centralRates(dm.connection(), q.first, q.last), q, account->TIP);

  ReportOutput out;
  out.table = ReportTable(columns(due));
  fill(out.table, result, due);
  out.label1 = fmt::shortDate(q.first) + QStringLiteral(" - ") + fmt::shortDate(q.last) +
               QStringLiteral(" Tarihleri arası  Kur - Vade Farkı Hesaplama");
  const QString caption = exchange::accountCaption(account->TIP, account->HESAPKOD, account->TANIM);
  auto& l = out.labels;
  l["LAdi"] = caption;
  l["LabBak1"] = amount(result.booked);
  l["LabBak2"] = amount(result.revalued);
  l["LabFark"] = amount(result.revalued - result.booked);
  l["Label5"] = QString::number(result.transactions);
  if (due) {
    l["LabFaiz"] = fmt::number(q.rate, 18, 2);
    // LabFaiz shows the rate even when it is too small for a due part. In that case the three due
    // labels are never set, and textOf gives empty text for them. Example: interest 120.00 and
    // accruals 80.00 give LabVade3 40.00.
    if (result.duePart) {
      l["LabVade1"] = amount(result.interest);
      l["LabVade2"] = amount(result.accruals);
      l["LabVade3"] = amount(result.interest - result.accruals);
    }
  }
  // Only the first value date without rates becomes a notice. Rows of that date and later missing
  // dates keep ISLEMY equal to ISLEME.
  if (result.problemDate) out.notices << exchange::rateProblem(*result.problemDate);
  // The caption rides in the payload so html() can put it in the first heading. If the payload
  // holds another type, any_cast gives null and the heading is empty.
  out.payload = Summary{caption};
  return out;
}

// Caption labels and the value labels beside them, as the summary shows them and the file
// writes them.
const std::vector<SummaryLabel> kExchangeLine = {{"Label6", "KUR FARKI ANALİZ"},
                                                 {"Label2", "Mevcut Bakiye "},
                                                 {"LabBak1", {}},
                                                 {"Label3", "Güncel Bakiye "},
                                                 {"LabBak2", {}},
                                                 {"Label4", "Fark "},
                                                 {"LabFark", {}},
                                                 {"Label5", {}}};
// Each caption is followed by its value label. summaryRow depends on this caption-then-value
// order.
const std::vector<SummaryLabel> kDueLine = {
    {"Label7", "VADE FARKI ANALİZ"}, {"LabFaiz", {}},  {"Label8", "Vade Farkı "}, {"LabVade1", {}},
    {"Label10", "Tahakkuklar"},      {"LabVade2", {}}, {"Label12", "Fark "},      {"LabVade3", {}}};

// A label with fixed text returns that text. A value label returns what compute wrote into the
// output's labels. A name not in the line, or one never set, returns empty text. For example,
// "Label2" gives "Mevcut Bakiye ", while "LabBak1" gives the formatted booked sum.
QString textOf(const std::vector<SummaryLabel>& line, const ReportOutput& out,
               const QString& name) {
  for (const SummaryLabel& s : line) {
    if (s.name == name) {
      if (!s.text.isEmpty()) return s.text;
      const auto it = out.labels.find(name);
      return it == out.labels.end() ? QString() : it->second;
    }
  }
  return {};
}

// One summary row: a heading cell, the cell beside it, and three caption and value pairs.
QString summaryRow(const QString& heading, const QString& beside,
                   const std::vector<SummaryLabel>& line, const ReportOutput& out,
                   std::initializer_list<const char*> names) {
  QString h = QStringLiteral("<tr>");
  reportfile::appendCell(h, heading, Align::Left);
  reportfile::appendCell(h, beside, Align::Right);
  // The names alternate: even positions are captions aligned left and odd positions are values
  // aligned right. An odd-length list would end on a caption cell.
  bool caption = true;
  for (const char* name : names) {
    reportfile::appendCell(h, textOf(line, out, QLatin1String(name)),
                           caption ? Align::Left : Align::Right);
    caption = !caption;
  }
  return h + QStringLiteral("</tr>");
}

// The page is declared as iso-8859-9. It has three headings (account caption, report heading,
// window line), one summary table, then the row table. The due report gets two summary rows. The
// exchange report gets one, headed "KUR ANALİZ" rather than Label6's text.
QString html(const ReportDefinition& report, const ReportOutput& out, bool due) {
  const auto* summary = std::any_cast<Summary>(&out.payload);
  QString h = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>"
      "<head><meta http-equiv=Content-Type content='text/html; charset=iso-8859-9'></head>");
  h += QStringLiteral("<title>") + reportfile::escape(report.title) +
       QStringLiteral("</title><body>");
  for (const QString& heading :
       {summary ? summary->account : QString(), report.heading, out.label1}) {
    h += QStringLiteral("<h4>") + reportfile::escape(heading) + QStringLiteral("</h4>");
  }
  h += QStringLiteral("<table border=1>");
  const auto pairs = {"Label2", "LabBak1", "Label3", "LabBak2", "Label4", "LabFark"};
  if (due) {
    h += summaryRow(textOf(kExchangeLine, out, "Label6"), QStringLiteral(" "), kExchangeLine, out,
                    pairs);
    h += summaryRow(textOf(kDueLine, out, "Label7"), textOf(kDueLine, out, "LabFaiz"), kDueLine,
                    out, {"Label8", "LabVade1", "Label10", "LabVade2", "Label12", "LabVade3"});
  } else {
    h += summaryRow(QStringLiteral("KUR ANALİZ"), QStringLiteral(" "), kExchangeLine, out, pairs);
  }
  h += QStringLiteral("</table><br><table border=1>");
  h += reportfile::tableBody(out.table);
  h += reportfile::tail();
  return h;
}

// The two reports share everything but their names, screens, captions, file names and the due
// summary line. compute and html capture the same due flag by value, so both always build the
// columns and labels of one kind.
ReportDefinition definition(bool due) {
  ReportDefinition d;
  d.parameters = ParameterScreen::None;
  d.printable = false;
  d.fileFilter = QString();
  d.summary = {{{"LAdi", {}}}, kExchangeLine};
  if (due) {
    d.name = QStringLiteral("exchange-due-difference");
    d.screen = QStringLiteral("TVadeCar");
    d.caption = QStringLiteral("Kur ve Vade Fark Raporu");
    d.title = QStringLiteral("Kur ve Vade Fark Analizi");
    d.heading = QStringLiteral("KUR VE VADE FARKI ANALiZi");
    d.defaultFileName = QStringLiteral("kur_vade_fark.xls");
    d.summary.push_back(kDueLine);
  } else {
    d.name = QStringLiteral("exchange-difference");
    d.screen = QStringLiteral("TKurFCar");
    d.caption = QStringLiteral("Kur Fark Raporu");
    d.title = QStringLiteral("Kur Fark Analizi");
    d.heading = QStringLiteral("KUR FARKI ANALiZi");
    d.defaultFileName = QStringLiteral("KurFarkRapor.xls");
  }
  d.compute = [due](TDM& dm) { return compute(dm, due); };
  d.html = [due](const ReportDefinition& r, const ReportOutput& out) { return html(r, out, due); };
  return d;
}

}  // namespace

namespace exchange {
// Two blanks after the currency and one after the code. For example, "USD", "100", "Kasa" gives
// "USD  100 Kasa".
QString accountCaption(const QString& currency, const QString& code, const QString& name) {
  return currency + QStringLiteral("  ") + code + QStringLiteral(" ") + name;
}
}  // namespace exchange

// Built on the first call; every later call returns the same object.
const ReportDefinition& exchangeDifferenceReport() {
  static const ReportDefinition report = definition(false);
  return report;
}

const ReportDefinition& exchangeDueDifferenceReport() {
  static const ReportDefinition report = definition(true);
  return report;
}

}  // namespace tolvek
