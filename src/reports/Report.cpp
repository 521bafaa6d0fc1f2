/*
 * Connects report definitions to their outputs: reportHtml, printReport and reportWriter each use
 * the definition's own callback when it is set, and a shared default otherwise. Without a stream
 * callback, reportWriter computes the output once, right away, and wraps it in a writer that
 * serves CSV, HTML, printing and notices from that one result.
 */
#include "reports/Report.h"

#include "reports/ReportFile.h"
#include "reports/ReportStream.h"

namespace tolvek {

QString reportHtml(const ReportDefinition& report, const ReportOutput& output) {
  if (report.html) return report.html(report, output);
  return reportfile::html(output.table, report.title, report.heading, output.label1, report.subTag);
}

void printReport(ListingTarget target, const ReportDefinition& report, const ReportOutput& output) {
  if (report.print) {
    report.print(target, report, output);
    return;
  }
  printListing(target, report.listing, output.table, output.label1);
}

namespace {
class ComputedWriter : public ReportWriter {
 public:
  ComputedWriter(const ReportDefinition& report, ReportOutput output, ReportFormat format)
      : report_(report), output_(std::move(output)), format_(format) {}

  void write(ReportStream& out) override {
    if (format_ == ReportFormat::Csv) {
      reportfile::writeCsv(out, output_.table);
    } else {
      out << reportHtml(report_, output_);
    }
  }
  void print(ListingTarget target) override { printReport(target, report_, output_); }
  QStringList notices() const override { return output_.notices; }

 private:
  // Held by reference, so the definition must outlive the writer.
  const ReportDefinition& report_;
  ReportOutput output_;
  ReportFormat format_;
};
}  // namespace

std::unique_ptr<ReportWriter> reportWriter(TDM& dm, const ReportDefinition& report,
                                           ReportFormat format) {
  if (report.stream) return report.stream(dm, format);
  return std::make_unique<ComputedWriter>(report, report.compute(dm), format);
}

}  // namespace tolvek
