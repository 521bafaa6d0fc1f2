// Reading printed output back: a PDF's text, page by page, through pdftotext.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tolvek::test {

// One text per page (pdftotext -layout); fails the test when pdftotext cannot run.
QStringList pdfPages(const QString& path);

// The index of the page holding `text`, -1 when none does.
int pageOf(const QStringList& pages, const QString& text);

// A word of a page as pdftotext -bbox places it, in points from the page's top-left corner.
struct PdfWord {
  QString text;
  double left, top, right, bottom;
};
struct PdfPage {
  double width, height;
  std::vector<PdfWord> words;
};
// Every page with its words; fails the test when pdftotext cannot run.
std::vector<PdfPage> pdfWords(const QString& path);

}  // namespace tolvek::test
