/*
 * Shows the program's messages, dialogs, print preview and desktop actions through real Qt
 * widgets. prepare() fills a message box and answer() turns the button that closed it into an
 * Answer; message() runs the two around a modal exec() parented on the active window. The file,
 * print and preview calls each build their dialog on the stack and run it modally, so nothing
 * outlives the call. setBusy() pushes and pops Qt's override cursor.
 */
#include "ui/RealUi.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "data/Errors.h"
#include "ui/TurkishQt.h"

namespace tolvek {

void RealUi::prepare(QMessageBox& box, const QString& caption, const QString& text, Buttons buttons,
                     const QString& details) {
  box.setWindowTitle(caption);
  box.setText(text);
  if (!details.isEmpty()) box.setDetailedText(details);
  if (buttons == Buttons::YesNoCancel) {
    // Enter on a three-way question gives Evet, the default button.
    box.setDefaultButton(box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole));
    box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole);
    // Esc and the window's close box press Vazgeç, whose RejectRole answer() turns into Cancel.
    box.setEscapeButton(box.addButton(QStringLiteral("&Vazgeç"), QMessageBox::RejectRole));
    box.setIcon(QMessageBox::Question);
    return;
  }
  if (buttons == Buttons::YesNo) {
    box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole);
    // In a two-way question Enter gives Hayır, so a slip of the hand refuses rather than agrees.
    box.setDefaultButton(box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole));
    box.setIcon(QMessageBox::Question);
    return;
  }
  box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
  // The caption is matched exactly against the caption constants; any other caption, or one
  // spelled differently, shows the information icon.
  if (caption == caption::error) {
    box.setIcon(QMessageBox::Critical);
  } else if (caption == caption::warning || caption == caption::attention) {
    box.setIcon(QMessageBox::Warning);
  } else {
    box.setIcon(QMessageBox::Information);
  }
}

Answer RealUi::message(const QString& caption, const QString& text, Buttons buttons,
                       const QString& details) {
  QMessageBox box(QApplication::activeWindow());
  prepare(box, caption, text, buttons, details);
  box.exec();
  return answer(box, buttons);
}

Answer RealUi::answer(const QMessageBox& box, Buttons buttons) {
  // A plain message has only Tamam, so whatever closed it the answer is Ok.
  if (buttons == Buttons::Ok) return Answer::Ok;
  switch (box.buttonRole(box.clickedButton())) {
    case QMessageBox::YesRole:
      return Answer::Yes;
    case QMessageBox::NoRole:
      return Answer::No;
    // Any other role, such as Vazgeç's RejectRole, is Cancel in a three-way question and No in a
    // two-way one.
    default:
      return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
  }
}

void RealUi::errorReport(const QString& text) {
  QMessageBox box(QApplication::activeWindow());
  // Unlike message(), the title and the critical icon are fixed here and do not come from a
  // caption.
  box.setWindowTitle(QStringLiteral("Tolvek"));
  box.setIcon(QMessageBox::Critical);
  box.setText(text);
  box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
  box.exec();
}

int RealUi::exec(QDialog* dialog) { return dialog->exec(); }

void RealUi::show(QWidget* window) {
  // A hub the clerk minimised comes back as it was left when its button is pressed again.
  if (window->isMinimized()) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

QString RealUi::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                             const QString& defaultName, const QString& defaultSuffix,
                             const QString& filter) {
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // makeTurkish reads the accept mode to label its button, so the mode must be set first for the
  // button to read Kaydet.
  makeTurkish(dialog);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.selectFile(defaultName);
  // An empty string means the clerk cancelled or chose no file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

bool RealUi::printDialog(QPrinter* printer, QWidget* parent) {
  QPrintDialog dialog(printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void RealUi::printPreview(QWidget* parent, const QString& title,
                          const std::function<void(QPagedPaintDevice&)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(title);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(title);
  // The lambda holds `paint` by reference, which stays valid because the preview runs and ends
  // within this call.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { paint(*p); });
  // A page is read at its full width, a line of it whole at a readable size; the dialog's own
  // button does it, so that its tool bar shows the choice.
  if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
    fitWidth->trigger();
  }
  // Most of the screen's height, and as wide as an upright page needs at that height.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // For an available area of 1920 by 1040 the height is 936, and the width is min(1728, max(702,
    // hint)), so 702 unless the dialog's own hint asks for more.
    const int height = room.height() * 9 / 10;
    const int width =
        std::min(room.width() * 9 / 10, std::max(height * 3 / 4, preview.sizeHint().width()));
    preview.resize(width, height);
  }
  preview.exec();
}

bool RealUi::openFile(const QString& path) {
  // The result tells whether the desktop could open the file with an application.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void RealUi::setBusy(bool busy) {
  if (busy) {
    // Override cursors stack: each true must be matched by one false, or the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace tolvek
