#include "reports/screens/SaveReportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/TDM.h"
#include "data/Errors.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "ui/Ui.h"

namespace tolvek {

namespace {

const QString kNotOpened = QStringLiteral(
    "Dosya kaydedildi:\n%1\n\nBu bilgisayarda bu dosyayı açacak bir program bulunamadı; dosyayı "
    "bu klasörden açabilirsiniz.");

// The folder the last report file went to while it is there; at first the user's documents
// folder, or the home folder without one. Never the program's own folder, where a clerk would
// not look for a report.
QString startFolder(const TDM& dm) {
  if (!dm.reportFolder.isEmpty() && QFileInfo(dm.reportFolder).isDir()) return dm.reportFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

QString saveReportFile(Ui& ui, TDM& dm, QWidget* parent, const QString& caption,
                       const ReportDefinition& report, const std::function<QString()>& html) {
  struct RestoreDirectory {
    QString path = QDir::currentPath();
    ~RestoreDirectory() { QDir::setCurrent(path); }
  } restore;
  const QString name = ui.saveFileName(parent, caption, startFolder(dm), report.defaultFileName,
                                       QStringLiteral("xls"), report.fileFilter);
  if (name.isEmpty()) return name;
  reportfile::write(name, html());
  dm.reportFolder = QFileInfo(name).absolutePath();
  if (!ui.openFile(name)) {
    ui.message(caption::info,
               kNotOpened.arg(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath())));
  }
  return name;
}

}  // namespace tolvek
