// report: any report of the registry, as CSV, the report file (HTML) or the printed listing (PDF).
#include "reports/Report.h"

#include <QPageLayout>
#include <optional>

#include "app/ReportRegistry.h"
#include "cli/Commands.h"
#include "data/CheckedOutput.h"
#include "data/Errors.h"
#include "data/TurkishText.h"
#include "reports/PdfListing.h"
#include "reports/ReportStream.h"

namespace tolvek::cli {

namespace {

// Names of every registered report, in registry order, for the usage messages.
QStringList reportNames() {
  QStringList names;
  for (const ReportDefinition* r : reportRegistry()) names << r->name;
  return names;
}

// The parameter screen's defaults, then the options given.
void fillParameters(TDM& dm, const ReportDefinition& report, const Options& o) {
  ReportParams& p = dm.report;
  // The code range depends on the parameter screen. Accounts starts at "000", None has no bounds,
  // and any other screen starts at "00". Every screen but None ends at "ZZZ", so an accounts
  // report with no --from or --to runs "000" to "ZZZ".
  const QString firstDefault = report.parameters == ParameterScreen::Accounts
                                   ? QStringLiteral("000")
                               : report.parameters == ParameterScreen::None ? QString()
                                                                            : QStringLiteral("00");
  // Given codes and defaults alike go into Turkish capitals.
  p.firstCode = turkishCodeUpper(o.value(QStringLiteral("from"), firstDefault));
  const QString lastDefault =
      report.parameters == ParameterScreen::None ? QString() : QStringLiteral("ZZZ");
  p.lastCode = turkishCodeUpper(o.value(QStringLiteral("to"), lastDefault));
  // Dates default to the session's opening date through today.
  p.firstDate = o.date(QStringLiteral("date1")).value_or(dm.openingDate);
  p.lastDate = o.date(QStringLiteral("date2")).value_or(QDate::currentDate());
  p.karton = o.value(QStringLiteral("karton"));
  p.currency = o.value(QStringLiteral("currency"));
  // option carries two meanings. For the Depot screen it is the --type value, defaulting to "0".
  // Elsewhere it is "x" when --by-value-date is set, else empty.
  p.option = report.parameters == ParameterScreen::Depot
                 ? o.value(QStringLiteral("type"), QStringLiteral("0"))
                 : (o.flag(QStringLiteral("by-value-date")) ? QStringLiteral("x") : QString());
  p.hideZero = o.flag(QStringLiteral("hide-zero"));
  p.account = o.value(QStringLiteral("account"));
  p.withGoods = o.flag(QStringLiteral("with-goods"));
  p.orderKarton = o.flag(QStringLiteral("order-karton"));
  p.group = o.value(QStringLiteral("group"));
  p.showPrices = o.flag(QStringLiteral("show-prices"));
  p.list = o.value(QStringLiteral("list"));
  // The rate is 0 when not given.
  p.rate = o.number(QStringLiteral("rate")).value_or(0);
  p.leaveOut.stock = o.flag(QStringLiteral("no-stock"));
  p.leaveOut.cash = o.flag(QStringLiteral("no-cash"));
  p.leaveOut.cheque = o.flag(QStringLiteral("no-cheque"));
  p.leaveOut.offset = o.flag(QStringLiteral("no-offset"));
  p.leaveOut.opening = o.flag(QStringLiteral("no-opening"));
}

// The report file is ISO-8859-9 and CSV is UTF-8, both encoded as the rows are written. A file is
// opened when the first chunk is ready, so that a report refused before its rows leaves whatever
// the file held. A stream without a device (a caller's string) takes the text itself.
void writeText(Io io, const QString& path, ReportWriter& writer, ReportStream::Encoding encoding) {
  // With a path, output goes to a file opened lazily; otherwise it goes to the stream's device or,
  // lacking one, into a string.
  if (!path.isEmpty()) {
    // CheckedOutput is a QIODevice and cannot be moved. It is held in this struct, whose member is
    // built straight from the factory's return, so optional can construct it in place.
    struct Opened {
      explicit Opened(const QString& path) : file(CheckedOutput::file(path)) {}
      CheckedOutput file;
    };
    std::optional<Opened> opened;
    // The callback opens the file only when the stream first needs a device.
    ReportStream out(encoding, [&]() -> QIODevice& { return opened.emplace(path).file; });
    writer.write(out);
    out.finish();
    // The file is finished after the stream, so its buffered bytes are written before the close is
    // checked; a failure throws.
    opened->file.finish();
    return;
  }
  // Text already in io.out is flushed first, so it comes before the report's bytes written
  // straight to the device.
  io.out.flush();
  if (QIODevice* device = io.out.device()) {
    ReportStream out(encoding, [device]() -> QIODevice& { return *device; });
    writer.write(out);
    out.finish();
    return;
  }
  // With no device, the stream builds the text in a string, which then goes through io.out.
  QString text;
  ReportStream out(text);
  writer.write(out);
  out.finish();
  io.out << text;
}

// Prints the writer into the listing target on A4 portrait pages with 10 mm margins.
void writePdf(const QString& path, const ReportDefinition& report, ReportWriter& writer) {
  writeListingPdf(path, report.listing.jobTitle,
                  QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                              QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter),
                  600, [&](ListingTarget target) { writer.print(target); });
}

}  // namespace

// Every option and the report name are checked before a session is opened, so a usage error needs
// no database. Then the parameters are filled, the output is written in the chosen format, and the
// writer's notices go to standard error.
int report(const Options& o, Io io) {
  o.allowOnly({"from",         "to",         "date1",     "date2",         "account",
               "group",        "karton",     "currency",  "by-value-date", "hide-zero",
               "order-karton", "with-goods", "rate",      "type",          "list",
               "no-stock",     "no-cash",    "no-cheque", "no-offset",     "no-opening",
               "show-prices",  "format",     "output"});
  // Exactly one word, the report name, is allowed; none or several gives a message listing the
  // known names.
  if (o.words().size() != 1) {
    throw UsageError(QStringLiteral("report için bir rapor adı verin: %1")
                         .arg(reportNames().join(QStringLiteral(", "))));
  }
  const ReportDefinition* r = findReport(o.words().front());
  if (!r) {
    throw UsageError(QStringLiteral("Bilinmeyen rapor: %1 (bilinenler: %2)")
                         .arg(o.words().front(), reportNames().join(QStringLiteral(", "))));
  }
  const QString format = o.value(QStringLiteral("format"), QStringLiteral("csv"));
  if (format != QLatin1String("csv") && format != QLatin1String("html") &&
      format != QLatin1String("pdf")) {
    throw UsageError(QStringLiteral("--format csv, html ya da pdf olmalı."));
  }
  // pdf needs a printable report and html a report with a file; csv is accepted for every report.
  if (format == QLatin1String("pdf") && !r->printable) {
    throw UsageError(
        QStringLiteral("%1 raporunun basılı dökümü yok: --format csv ya da html verin.")
            .arg(r->name));
  }
  if (format == QLatin1String("html") && !r->hasFile) {
    throw UsageError(QStringLiteral("%1 raporunun rapor dosyası yok: --format csv ya da pdf verin.")
                         .arg(r->name));
  }
  // A report with named lists requires --list to be one of them.
  if (!r->lists.isEmpty() && !r->lists.contains(o.value(QStringLiteral("list")))) {
    throw UsageError(QStringLiteral("%1 için --list şunlardan biri olmalı: %2")
                         .arg(r->name, r->lists.join(QStringLiteral(", "))));
  }
  const QString output = o.value(QStringLiteral("output"));
  // PDF goes only to a file, while csv and html may go to standard output.
  if (format == QLatin1String("pdf") && output.isEmpty()) {
    throw UsageError(QStringLiteral("PDF için --output DOSYA verin."));
  }

  const auto dm = openSession(o.connection());
  // The parameters go into the session before the writer is made from it.
  fillParameters(*dm, *r, o);
  std::unique_ptr<ReportWriter> writer;
  if (format == QLatin1String("csv")) {
    writer = reportWriter(*dm, *r, ReportFormat::Csv);
    // CSV is written in UTF-8 and the report file in ISO-8859-9.
    writeText(io, output, *writer, ReportStream::Encoding::Utf8);
  } else if (format == QLatin1String("html")) {
    writer = reportWriter(*dm, *r, ReportFormat::Html);
    writeText(io, output, *writer, ReportStream::Encoding::Latin5);
  } else {
    writer = reportWriter(*dm, *r, ReportFormat::Pdf);
    writePdf(output, *r, *writer);
  }
  // Notices come after the output is written.
  for (const QString& notice : writer->notices()) io.err << notice << Qt::endl;
  return Done;
}

}  // namespace tolvek::cli
