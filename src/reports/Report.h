// A report: what it computes, how its screen, its report file, its printed listing and its CSV
// look. Every report is one definition, used by its screen and by tolvek-cli alike.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "reports/Listing.h"
#include "reports/ReportTable.h"

namespace tolvek {

class ReportStream;
class TDM;

enum class ReportFormat { Csv, Html, Pdf };

// A report made ready to be written once, for one format: its parameters checked and its queries
// run, so that nothing is opened for output while a refusal may still come.
class ReportWriter {
 public:
  virtual ~ReportWriter() = default;
  // CSV or the report file.
  virtual void write(ReportStream& out) = 0;
  // The printed listing.
  virtual void print(ListingTarget target) = 0;
  // What the computation had to say besides its rows (see ReportOutput::notices).
  virtual QStringList notices() const { return {}; }
};

struct ReportOutput {
  ReportTable table;
  QString label1;    // the one-line summary of the parameters
  std::any payload;  // whatever a report's own file or listing needs besides the rows
  // The texts of the screen's summary labels, by object name.
  std::map<QString, QString> labels;
  // Said once the rows are on screen, with the error caption; tolvek-cli writes them to stderr
  // and still succeeds, as the rows are whole.
  QStringList notices;
};

// A label of a report screen's summary line: a caption with its fixed text, or, with no text, a
// value the computation fills.
struct SummaryLabel {
  QString name;
  QString text;
};

// Which parameter screen a report's options come from; gives the defaults of tolvek-cli.
enum class ParameterScreen { None, Accounts, Stock, Depot };

struct ReportDefinition {
  QString name;     // tolvek-cli report NAME
  QString screen;   // the report screen's object name, e.g. "TCMizan"
  QString caption;  // its window caption
  ParameterScreen parameters = ParameterScreen::None;

  QString title;    // the file's <title>
  QString heading;  // its first heading, in capitals
  QString subTag = QStringLiteral("h3");
  QString defaultFileName;
  QString fileFilter = QStringLiteral("Excel (*.xls)");

  // Lines of labels under the grid; none for most reports.
  std::vector<std::vector<SummaryLabel>> summary;

  ListingSpec listing;
  // A report with only a grid and a report file has no printed listing: tolvek-cli refuses
  // `--format pdf` for it.
  bool printable = true;
  // A report with only a grid and a printed listing has no report file: its screen offers none
  // and tolvek-cli refuses `--format html` for it.
  bool hasFile = true;
  // A report of several lists names them here: tolvek-cli's `--list` takes one of these.
  QStringList lists;
  // A report without a search box; and the name its file button goes by on its screen.
  bool searchable = true;
  QString fileButton = QStringLiteral("But_Excel");

  // Computes the rows from the session's report parameters, for the report screen and the
  // outputs. Throws DbError.
  std::function<ReportOutput(TDM&)> compute;
  // Reports with rows of their own in the file or a listing of their own give these.
  std::function<QString(const ReportDefinition&, const ReportOutput&)> html;
  std::function<void(ListingTarget, const ReportDefinition&, const ReportOutput&)> print;
  // A report whose rows may be more than memory should hold, and whose screen is one of its own,
  // gives this instead of `compute`: its outputs are written from its query as the rows arrive.
  std::function<std::unique_ptr<ReportWriter>(TDM&, ReportFormat)> stream;
};

QString reportHtml(const ReportDefinition& report, const ReportOutput& output);
void printReport(ListingTarget target, const ReportDefinition& report, const ReportOutput& output);

// The writer of `report` in `format` from the session's report parameters: the report's own
// streaming one, or one over what `compute` gives. Throws before anything is written.
std::unique_ptr<ReportWriter> reportWriter(TDM& dm, const ReportDefinition& report,
                                           ReportFormat format);

}  // namespace tolvek
