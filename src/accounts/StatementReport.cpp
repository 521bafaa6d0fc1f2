// The statement's report file and CSV, written row by row as the rows come, and its report
// definition.

#include "accounts/Statement.h"
#include "app/TDM.h"
#include "data/Format.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportStream.h"

namespace tolvek {

namespace {

// Patterns for fmt::pattern: whole numbers with group separators, rates with four decimals and
// amounts with two.
const QString kNumber = QStringLiteral("###,###,###,###,###,###,##0");
const QString kRate = QStringLiteral("###,###,###,###,###,###,##0.0000");
const QString kAmount = QStringLiteral("###,###,###,###,###,###,##0.00");

using reportfile::appendCell;

// Appends n empty cells, which keep the total rows under the nine header columns.
void empties(QString& out, int n) {
  for (int i = 0; i < n; ++i) out += QLatin1StringView("<td></td>");
}

// Writes a nine-cell total row straight into the stream buffer: a blank under Tip, the caption
// under Tarih, four blanks up to İ.Kuru, the two amounts under Borç and Alacak, and a blank under
// Açıklama.
void totalRow(ReportStream& out, const QString& caption, const QString& debit,
              const QString& credit) {
  QString& h = out.buffer();
  h += QLatin1StringView("<tr><td></td>");
  appendCell(h, caption, Align::Center);
  empties(h, 4);
  appendCell(h, debit, Align::Right);
  appendCell(h, credit, Align::Right);
  h += QLatin1StringView("<td></td></tr>");
}

// A side counts only when one of its sums is above zero, so a period whose sums are both zero gets
// no total row in either the HTML or the CSV.
bool hasEarlier(const Statement& s) { return s.before.debit > 0 || s.before.credit > 0; }
bool hasWithin(const Statement& s) { return s.within.debit > 0 || s.within.credit > 0; }

// The columns of the report file, for CSV. The total rows name themselves in a column of their
// own, so that the date column holds dates only.
const std::vector<ReportColumn>& fileColumns() {
  // Built once, on the first call; writeCsv writes one value for each of these ten columns in this
  // order, so the two must change together.
  static const std::vector<ReportColumn> columns = {
      ReportColumn::text("SATIR", 14, {}, "Satır"),
      ReportColumn::text("T", 1, {}, "Tip", Align::Center),
      ReportColumn::date("TARIH", {}, "Tarih"),
      ReportColumn::number("EVRAK", kNumber, {}, "Evrak"),
      ReportColumn::text("DVZ", 3, {}, "Dvz", Align::Center),
      ReportColumn::number("HESKUR", kRate, {}, "H.Kuru"),
      ReportColumn::number("KUR", kRate, {}, "İ.Kuru"),
      ReportColumn::number("BORC", kAmount, {}, "Borç"),
      ReportColumn::number("ALACAK", kAmount, {}, "Alacak"),
      ReportColumn::text("IZAHAT", 81, {}, "Açıklama")};
  return columns;
}

// Reads what precedes the rows and runs the row query before anything is written.
class StatementWriter : public ReportWriter {
 public:
  // The row query runs here, when the writer is made, so a query error comes up before any output
  // is written; the statement is held by value.
  StatementWriter(Connection& connection, const Statement& statement, ReportFormat format,
                  bool withGoods)
      : statement_(statement),
        format_(format),
        withGoods_(withGoods),
        rows_(connection, statement.query) {}

  // CSV never carries goods lines, and the HTML gets them only when withGoods was asked for.
  void write(ReportStream& out) override {
    if (format_ == ReportFormat::Csv) {
      statement::writeCsv(out, statement_, rows_.source());
    } else {
      statement::writeHtml(out, statement_, rows_.source(), withGoods_);
    }
  }
  // The listing takes no goods flag: it prints the goods of every document that the statement's
  // goods map holds.
  void print(ListingTarget target) override {
    statement::print(target, statement_, rows_.source());
  }

 private:
  Statement statement_;
  ReportFormat format_;
  bool withGoods_;
  // Holds the open row query; source() hands its rows to whichever output runs, one at a time.
  statement::RowCursor rows_;
};

}  // namespace

namespace statement {

// Writes the head, the nine captions and any earlier-period total, then each row as the cursor
// yields it, then the period and grand totals. rowDone after each row passes the buffer on row by
// row.
void writeHtml(ReportStream& out, const Statement& s, const StatementRows& rows, bool withGoods) {
  out << reportfile::head(QStringLiteral("Cari Hesap Dökümü"), QStringLiteral("CARİ HESAP DÖKÜMÜ"),
                          {s.account.HESAPKOD + QStringLiteral(" - ") + s.account.TANIM,
                           QStringLiteral("Bakiye : ") + s.labels.Bakiye});
  for (const char* caption :
       {"Tip", "Tarih", "Evrak", "Dvz", "H.Kuru", "İ.Kuru", "Borç", "Alacak", "Açıklama"}) {
    out << reportfile::headerCell(QString::fromUtf8(caption), Align::Left);
  }
  if (hasEarlier(s))
    totalRow(out, QStringLiteral("Önceki dönem"), s.labels.EBorc, s.labels.EAlacak);
  // The loop stops when the cursor returns null, so an empty period writes only the totals.
  while (const StatementRow* r = rows()) {
    QString& h = out.buffer();
    h += QLatin1StringView("<tr>");
    appendCell(h, r->T, Align::Center);
    // Only the date part goes to the file; the time that the listing prints is dropped here.
    appendCell(h, fmt::shortDate(r->TARIH.date()), Align::Center);
    appendCell(h, fmt::pattern(static_cast<double>(r->EVRAK), kNumber), Align::Right);
    appendCell(h, r->DVZ, Align::Center);
    appendCell(h, fmt::pattern(r->HESKUR, kRate), Align::Right);
    appendCell(h, fmt::pattern(r->KUR, kRate), Align::Right);
    appendCell(h, fmt::pattern(r->BORC, kAmount), Align::Right);
    appendCell(h, fmt::pattern(r->ALACAK, kAmount), Align::Right);
    h += QLatin1StringView("<td>");
    reportfile::appendEscaped(h, r->IZAHAT);
    h += QLatin1Char(' ');
    reportfile::appendEscaped(h, r->IZAHAT2);
    h += QLatin1StringView("</td></tr>");
    // The goods table spans the five columns from Tarih to İ.Kuru, and three empty cells follow
    // it, so the row keeps nine cells. A document with no entry in the map gets the table head
    // alone.
    if (withGoods && hasGoods(r->T)) {
      h += QStringLiteral(
          "<tr><td></td><td colspan=5><table border=1 bgcolor=#FFFF00>"
          "<th>Ürün</th><th>Miktar</th><th>Fiyat</th><th>Tutar</th><th>Kdv Tutar</th>");
      const auto it = s.goods.find(r->EVRAK);
      if (it != s.goods.end()) {
        for (const GoodsLine& g : it->second) {
          h += QLatin1StringView("<tr>");
          appendCell(h, g.GrupKodu, Align::Left);
          appendCell(h, fmt::general(g.Miktar), Align::Left);
          appendCell(h, fmt::general(g.HFiyat), Align::Left);
          appendCell(h, fmt::general(g.Tutar), Align::Left);
          appendCell(h, fmt::general(g.KdvTutar), Align::Left);
          h += QLatin1StringView("</tr>");
        }
      }
      h += QLatin1StringView("</table></td><td></td><td></td><td></td></tr>");
    }
    out.rowDone();
  }
  if (hasWithin(s)) totalRow(out, QStringLiteral("Cari dönem"), s.labels.DonBor, s.labels.DonAl);
  // The grand-total row opens with its own row tag, so that no reader puts it in the row above.
  QString& h = out.buffer();
  // Six blanks put the amounts under Borç and Alacak, the same place that totalRow reaches with
  // its blank, caption and four blanks.
  h += QLatin1StringView("<tr>");
  empties(h, 6);
  appendCell(h, s.labels.Borc, Align::Right);
  appendCell(h, s.labels.Alacak, Align::Right);
  h += QLatin1StringView("<td></td></tr>");
  out << reportfile::tail();
}

// Writes the whole page into one string and calls finish before the text is returned.
QString html(const Statement& s, const StatementRows& rows, bool withGoods) {
  QString text;
  ReportStream out(text);
  writeHtml(out, s, rows, withGoods);
  out.finish();
  return text;
}

// Each row opens with the SATIR cell, which is blank for data rows and holds the caption for
// totals, then nine values in fileColumns order.
void writeCsv(ReportStream& out, const Statement& s, const StatementRows& rows) {
  reportfile::CsvWriter csv(out, fileColumns());
  auto total = [&](const QString& caption, long double debit, long double credit) {
    csv.text(caption);
    for (int i = 0; i < 6; ++i) csv.blank();  // type to the rate
    csv.number(static_cast<double>(debit));
    csv.number(static_cast<double>(credit));
    csv.blank();
    csv.endRow();
  };
  if (hasEarlier(s)) total(QStringLiteral("Önceki dönem"), s.before.debit, s.before.credit);
  while (const StatementRow* r = rows()) {
    csv.text({});
    csv.text(r->T);
    csv.date(r->TARIH.date());
    csv.number(static_cast<double>(r->EVRAK));
    csv.text(r->DVZ);
    csv.number(r->HESKUR);
    csv.number(r->KUR);
    csv.number(r->BORC);
    csv.number(r->ALACAK);
    csv.text(explanation(*r));
    csv.endRow();
  }
  if (hasWithin(s)) total(QStringLiteral("Cari dönem"), s.within.debit, s.within.credit);
  // The grand total is always written; it adds both sides as long double before the cast, so an
  // earlier debit of 100 and a period debit of 50 give 150.
  total(QStringLiteral("Genel Toplam"), s.before.debit + s.within.debit,
        s.before.credit + s.within.credit);
}

}  // namespace statement

const ReportDefinition& statementReport() {
  // The definition is built once, on first use, while stream runs again for each request.
  static const ReportDefinition report = [] {
    ReportDefinition d;
    d.name = QStringLiteral("statement");
    d.screen = QStringLiteral("TFormMhr");
    d.caption = QStringLiteral("Cari Panel");
    d.parameters = ParameterScreen::None;
    d.title = QStringLiteral("Cari Hesap Dökümü");
    d.heading = QStringLiteral("CARİ HESAP DÖKÜMÜ");
    d.defaultFileName = QStringLiteral("caridokum.xls");
    d.listing.jobTitle = QStringLiteral("Cari Dokum");
    d.stream = [](TDM& dm, ReportFormat format) -> std::unique_ptr<ReportWriter> {
      const ReportParams& p = dm.report;
      const auto account = accounts::find(dm.connection(), p.account);
      // An unknown account code stops the report before any query for its rows or totals runs.
      if (!account) throw InputError(accounts::unknownAccount(p.account));
      // The listing always shows the goods of a document; the file when asked.
      const bool goods =
          format == ReportFormat::Pdf || (format == ReportFormat::Html && p.withGoods);
      const Statement s =
          statement::read(dm.connection(), *account,
                          {p.account, p.firstDate, p.lastDate, !p.option.isEmpty()}, goods);
      // p.withGoods goes on separately because writeHtml decides from it whether to write goods
      // tables.
      return std::make_unique<StatementWriter>(dm.connection(), s, format, p.withGoods);
    };
    return d;
  }();
  return report;
}

}  // namespace tolvek
