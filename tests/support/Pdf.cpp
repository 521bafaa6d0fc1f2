/*
 * Reads PDFs back through pdftotext: pdfPages splits its -layout text into pages, pdfWords parses
 * its -bbox output into pages of positioned words, and pageOf searches page texts. A pdftotext
 * failure records a test failure and yields empty text, so callers get no pages rather than an
 * exception.
 */
#include "support/Pdf.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QXmlStreamReader>

namespace tolvek::test {

namespace {
QString run(const QStringList& arguments, const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), arguments + QStringList{path, QStringLiteral("-")});
  // Waits at most 60 s; a timeout and a non-zero exit both count as failure.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                  << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

QStringList pdfPages(const QString& path) {
  QStringList pages = run({QStringLiteral("-layout")}, path).split(QLatin1Char('\f'));
  // pdftotext ends each page with a form feed, leaving an empty last piece; it is dropped, so
  // empty output gives no pages.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

std::vector<PdfPage> pdfWords(const QString& path) {
  QXmlStreamReader xml(run({QStringLiteral("-bbox")}, path));
  std::vector<PdfPage> pages;
  auto number = [&](const char* name) {
    return xml.attributes().value(QLatin1String(name)).toDouble();
  };
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("page")) {
      pages.push_back({number("width"), number("height"), {}});
    } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
      const double left = number("xMin"), top = number("yMin"), right = number("xMax"),
                   bottom = number("yMax");
      pages.back().words.push_back({xml.readElementText(), left, top, right, bottom});
    }
  }
  return pages;
}

int pageOf(const QStringList& pages, const QString& text) {
  for (int i = 0; i < pages.size(); ++i) {
    if (pages[i].contains(text)) return i;
  }
  return -1;
}

}  // namespace tolvek::test
