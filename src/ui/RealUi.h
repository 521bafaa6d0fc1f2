// The Ui service of the program: real message boxes, dialogs, preview and desktop.
#pragma once

#include "ui/Ui.h"

class QMessageBox;

namespace tolvek {

class RealUi : public Ui {
 public:
  Answer message(const QString& caption, const QString& text, Buttons buttons,
                 const QString& details) override;
  void errorReport(const QString& text) override;
  int exec(QDialog* dialog) override;
  void show(QWidget* window) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& defaultName, const QString& defaultSuffix,
                       const QString& filter) override;
  bool printDialog(QPrinter* printer, QWidget* parent) override;
  void printPreview(QWidget* parent, const QString& title,
                    const std::function<void(QPagedPaintDevice&)>& paint) override;
  bool openFile(const QString& path) override;
  void setBusy(bool busy) override;

  // Fills a message box as message() shows it: the caption exactly, the icon the caption stands
  // for ("H A T A" critical, "U Y A R I" and "D i k k a t  !" a warning, the others information, a
  // question a question mark) and Turkish buttons.
  // A three-way question takes Evet when Enter is pressed, and Vazgeç when the box is closed or
  // Esc is pressed, so that nothing is dropped by a slip of the hand.
  static void prepare(QMessageBox& box, const QString& caption, const QString& text,
                      Buttons buttons, const QString& details);
  // The answer of a box that prepare() filled, from the button that closed it.
  static Answer answer(const QMessageBox& box, Buttons buttons);
};

}  // namespace tolvek
