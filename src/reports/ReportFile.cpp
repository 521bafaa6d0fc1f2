/*
 * Builds the report file as HTML text from a ReportTable and writes its CSV form through a
 * ReportStream. The HTML is head, tableBody and tail in that order, with every value passed
 * through appendEscaped. CsvWriter writes the caption line when it is built, then takes each row
 * cell by cell in file-column order, and endRow closes each row.
 */
#include "reports/ReportFile.h"

#include "data/CheckedOutput.h"
#include "data/Format.h"
#include "data/TurkishText.h"
#include "reports/ReportStream.h"

namespace tolvek::reportfile {

namespace {
QLatin1StringView cellOpening(Align align) {
  switch (align) {
    case Align::Right:
      return QLatin1StringView("<td align=right>");
    case Align::Center:
      return QLatin1StringView("<td align=center>");
    case Align::Left:
      break;
  }
  return QLatin1StringView("<td>");
}

QString alignAttribute(Align align) {
  switch (align) {
    case Align::Right:
      return QStringLiteral(" align=right");
    case Align::Center:
      return QStringLiteral(" align=center");
    case Align::Left:
      break;
  }
  return {};
}

// A field is quoted only when it holds a comma, a double quote or a line feed; any other text, the
// empty one included, goes out as it stands.
bool needsQuotes(QStringView value) {
  for (const QChar c : value) {
    if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n')) return true;
  }
  return false;
}

// Inside the quotes each double quote is doubled, so a"b,c is written as "a""b,c".
void appendCsvField(QString& out, QStringView value) {
  if (!needsQuotes(value)) {
    out.append(value);
    return;
  }
  out.append(QLatin1Char('"'));
  for (const QChar c : value) {
    if (c == QLatin1Char('"')) out.append(QLatin1Char('"'));
    out.append(c);
  }
  out.append(QLatin1Char('"'));
}
}  // namespace

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void appendEscaped(QString& out, QStringView text) {
  qsizetype plain = 0;  // the start of the run of characters that need no escape
  for (qsizetype i = 0; i < text.size(); ++i) {
    QLatin1StringView entity;
    switch (text[i].unicode()) {
      case '&':
        entity = QLatin1StringView("&amp;");
        break;
      case '<':
        entity = QLatin1StringView("&lt;");
        break;
      case '>':
        entity = QLatin1StringView("&gt;");
        break;
      case '"':
        entity = QLatin1StringView("&quot;");
        break;
      default:
        continue;
    }
    // Characters that need no entity are copied a whole run at a time: for a<b the run "a" goes
    // out, then "&lt;", and the tail "b" is appended after the loop.
    out.append(text.sliced(plain, i - plain));
    out.append(entity);
    plain = i + 1;
  }
  out.append(text.sliced(plain));
}

QString head(const QString& title, const QString& heading, const QStringList& subHeadings,
             const QString& subTag) {
  QString h = QStringLiteral(
      "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>"
      "<head><meta http-equiv=Content-Type content='text/html; charset=iso-8859-9'></head>");
  h += QStringLiteral("<title>") + escape(title) + QStringLiteral("</title><body>");
  // The main heading is always an h3; only the further headings take subTag.
  h += QStringLiteral("<h3>") + escape(heading) + QStringLiteral("</h3>");
  for (const QString& s : subHeadings) {
    h += QStringLiteral("<%1>%2</%1>").arg(subTag, escape(s));
  }
  h += QStringLiteral("<table border=1>");
  return h;
}

QString headerCell(const QString& caption, Align align) {
  return QStringLiteral("<th") + alignAttribute(align) + QLatin1Char('>') + escape(caption) +
         QStringLiteral("</th>");
}

QString cell(const QString& value, Align align) {
  QString out;
  appendCell(out, value, align);
  return out;
}

void appendCell(QString& out, QStringView value, Align align) {
  out.append(cellOpening(align));
  appendEscaped(out, value);
  out.append(QLatin1StringView("</td>"));
}

QString tableBody(const ReportTable& table) {
  QString out;
  const auto& columns = table.columns();
  // The header cells come before the first "<tr>" with no row tag of their own. Only columns with
  // a file caption appear, both here and in each row, so headers and cells stay aligned.
  for (const ReportColumn& c : columns) {
    if (c.inFile()) out += headerCell(c.fileCaption, c.headerAlign);
  }
  for (int r = 0; r < table.rowCount(); ++r) {
    out += QStringLiteral("<tr>");
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
      if (columns[i].inFile()) out += cell(table.fileText(r, i), columns[i].cellAlign);
    }
    out += QStringLiteral("</tr>");
  }
  return out;
}

QString tail() { return QStringLiteral("</table></body>"); }

QString html(const ReportTable& table, const QString& title, const QString& heading,
             const QString& label1, const QString& subTag) {
  return head(title, heading, {label1}, subTag) + tableBody(table) + tail();
}

void write(const QString& path, const QString& html) { writeFile(path, latin5::encode(html)); }

QByteArray csv(const ReportTable& table) {
  QString text;
  {
    // finish hands what remains of the buffer to text before it is encoded as UTF-8.
    ReportStream out(text);
    writeCsv(out, table);
    out.finish();
  }
  return text.toUtf8();
}

void writeCsv(ReportStream& out, const ReportTable& table) {
  const auto& columns = table.columns();
  CsvWriter csv(out, columns);
  for (int r = 0; r < table.rowCount(); ++r) {
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
      const ReportColumn& c = columns[i];
      if (!c.inFile()) continue;
      const QVariant& v = table.value(r, i);
      // A null cell gives an empty field but still counts as a cell, so the commas stay in step
      // with the caption line.
      if (v.isNull()) {
        csv.blank();
        continue;
      }
      switch (c.type) {
        case ReportColumn::Type::Text:
          // A QDate held in a text column is written as a date, not as its string form.
          if (v.typeId() == QMetaType::QDate) {
            csv.date(v.toDate());
          } else {
            csv.text(v.toString());
          }
          break;
        case ReportColumn::Type::Float:
          csv.number(v.toDouble());
          break;
        case ReportColumn::Type::Date:
          csv.date(v.toDate());
          break;
      }
    }
    csv.endRow();
  }
}

// The caption line is written here. decimals_ gets one entry per file column, and its size is the
// number of cells each row must give.
CsvWriter::CsvWriter(ReportStream& out, const std::vector<ReportColumn>& columns) : out_(out) {
  for (const ReportColumn& c : columns) {
    if (!c.inFile()) continue;
    if (!decimals_.empty()) out_ << QLatin1Char(',');
    appendCsvField(out_.buffer(), c.fileCaption);
    decimals_.push_back(c.fileDecimals());
  }
  out_ << QLatin1Char('\n');
  out_.rowDone();
}

void CsvWriter::next() {
  Q_ASSERT(at_ < decimals_.size());
  if (at_++ > 0) out_ << QLatin1Char(',');
}

void CsvWriter::text(QStringView value) {
  next();
  appendCsvField(out_.buffer(), value);
}

void CsvWriter::number(double value) {
  // The decimals are read before next() advances at_, so they belong to this cell's column. The -1
  // of a general column gives the general form, and 2 writes 1234.5 as 1234.50.
  const int decimals = decimals_[at_];
  next();
  out_ << (decimals < 0 ? fmt::generalPoint(value) : fmt::fixedPoint(value, decimals));
}

void CsvWriter::date(const QDate& value) {
  next();
  out_ << fmt::isoDate(value);
}

void CsvWriter::blank() { next(); }

// The assertion requires every file column to have had its cell; rowDone then lets the stream
// write out a chunk once enough text has gathered.
void CsvWriter::endRow() {
  Q_ASSERT(at_ == decimals_.size());
  at_ = 0;
  out_ << QLatin1Char('\n');
  out_.rowDone();
}

}  // namespace tolvek::reportfile
