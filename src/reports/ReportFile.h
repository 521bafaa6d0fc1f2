// The report file (an HTML table the desktop opens, offered as "xls") and the CSV form of a
// report: their pieces, so that reports with extra rows build theirs from the same parts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "reports/ReportTable.h"

namespace tolvek {
class ReportStream;
}

namespace tolvek::reportfile {

// Values never become markup: & < > " are escaped.
QString escape(const QString& text);
void appendEscaped(QString& out, QStringView text);

// The skeleton head up to and including "<table border=1>": doctype, meta line, title, the
// heading and the further headings (each in `headingTag`, "h3" unless a report says "h4").
QString head(const QString& title, const QString& heading, const QStringList& subHeadings,
             const QString& subTag = QStringLiteral("h3"));

QString headerCell(const QString& caption, Align align);
QString cell(const QString& value, Align align);
// The same cell appended to `out`.
void appendCell(QString& out, QStringView value, Align align);

// Header cells of the file columns (with no row tag around them) and one "<tr>" per row.
QString tableBody(const ReportTable& table);

QString tail();  // "</table></body>"

// The whole common file: head, header cells, rows, tail.
QString html(const ReportTable& table, const QString& title, const QString& heading,
             const QString& label1, const QString& subTag = QStringLiteral("h3"));

// Writes `html` in ISO-8859-9, creating or emptying the file; a file that cannot be written to the
// end is a Failure naming it and the reason in Turkish.
void write(const QString& path, const QString& html);

// The file columns as CSV in UTF-8: a caption line, then one line per row; '.' decimals, no
// grouping, the column's decimals, dates as YYYY-MM-DD.
QByteArray csv(const ReportTable& table);
void writeCsv(ReportStream& out, const ReportTable& table);

// CSV lines written as the rows come: the caption line of the file columns first, then each row
// cell by cell in the order of the file columns.
class CsvWriter {
 public:
  CsvWriter(ReportStream& out, const std::vector<ReportColumn>& columns);

  void text(QStringView value);
  void number(double value);  // with the column's decimals
  void date(const QDate& value);
  void blank();  // a cell left empty on purpose
  void endRow();

 private:
  void next();

  ReportStream& out_;
  std::vector<int> decimals_;  // of each file column
  std::size_t at_ = 0;
};

}  // namespace tolvek::reportfile
