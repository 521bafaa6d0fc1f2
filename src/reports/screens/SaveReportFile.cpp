#include "reports/screens/SaveReportFile.h"

#include <QDir>

#include "ui/Ui.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"

namespace tolvek {

QString saveReportFile(Ui& ui, QWidget* parent, const QString& caption,
                       const ReportDefinition& report, const std::function<QString()>& html) {
  struct RestoreDirectory {
    QString path = QDir::currentPath();
    ~RestoreDirectory() { QDir::setCurrent(path); }
  } restore;
  const QString name = ui.saveFileName(parent, caption, report.defaultFileName,
                                       QStringLiteral("xls"), report.fileFilter);
  if (name.isEmpty()) return name;
  reportfile::write(name, html());
  ui.openFile(name);
  return name;
}

}  // namespace tolvek
