/*
 * Implements the scripted Ui: each call records what the program showed or asked and answers from
 * queues the test filled beforehand, front first. Modal screens are driven by handler queues per
 * object name, so a test can script several openings of one screen. An empty queue means cancel or
 * No throughout. clear() wipes only the records, leaving answers, scripts and handlers in place.
 */
#include "support/FakeUi.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

namespace tolvek::test {

void FakeUi::onExec(const QString& screen, std::function<void(QDialog*)> handler) {
  handlers_[screen].push_back(std::move(handler));
}

QStringList FakeUi::texts() const {
  QStringList out;
  for (const Message& m : messages) out << m.text;
  return out;
}

void FakeUi::clear() {
  messages.clear();
  errors.clear();
  opened.clear();
  shown.clear();
  openedFiles.clear();
  previews.clear();
}

Answer FakeUi::message(const QString& caption, const QString& text, Buttons buttons,
                       const QString& details) {
  messages.push_back({caption, text, buttons, details});
  // A plain OK box takes no scripted answer and does not run whileAsking; only questions do.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (whileAsking) whileAsking();
  if (answers.empty()) return Answer::No;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

void FakeUi::errorReport(const QString& text) { errors << text; }

int FakeUi::exec(QDialog* dialog) {
  opened << dialog->objectName();
  // Rejected is preset, so a screen without a handler, or whose handler never accepts, returns
  // rejected.
  dialog->setResult(QDialog::Rejected);
  auto it = handlers_.find(dialog->objectName());
  if (it != handlers_.end() && !it->empty()) {
    // Taken off the queue before it runs, so a handler that opens the same screen again meets the
    // next handler.
    auto handler = std::move(it->front());
    it->pop_front();
    handler(dialog);
  }
  return dialog->result();
}

void FakeUi::show(QWidget* window) {
  shown << window->objectName();
  window->show();
}

QString FakeUi::saveFileName(QWidget*, const QString&, const QString& folder,
                             const QString& defaultName, const QString& defaultSuffix,
                             const QString&) {
  savedFolder = folder;
  savedDefaultName = defaultName;
  // The process's current directory changes before the name is returned, as a real dialog may
  // change it.
  if (!saveDialogMovesTo.isEmpty()) QDir::setCurrent(saveDialogMovesTo);
  savedSuffix = defaultSuffix;
  if (saveNames.empty()) return {};
  const QString name = saveNames.front();
  saveNames.pop_front();
  return name;
}

bool FakeUi::printDialog(QPrinter* printer, QWidget*) {
  if (printChoices.empty()) return false;
  const bool go = printChoices.front();
  printChoices.pop_front();
  // Tests read what was printed from a PDF.
  if (go && !previewPdf.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(previewPdf);
  }
  return go;
}

void FakeUi::printPreview(QWidget*, const QString& title,
                          const std::function<void(QPagedPaintDevice&)>& paint) {
  previews << title;
  if (previewPdf.isEmpty()) return;
  QPdfWriter writer(previewPdf);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(600);
  paint(writer);
}

bool FakeUi::openFile(const QString& path) {
  openedFiles << path;
  return desktopOpensFiles;
}

// Counts only the calls turning busy on; off calls change nothing.
void FakeUi::setBusy(bool on) { busy += on ? 1 : 0; }

}  // namespace tolvek::test
