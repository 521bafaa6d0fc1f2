// The one way a screen saves a report file: the save dialog offering the report's file name, the
// checked report-file writer, and the desktop opening what was written.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tolvek {

class TDM;
class Ui;
struct ReportDefinition;

// Asks where to save under `caption`, in the folder the session's last report file went to (at
// first the documents folder), offering the report's default file name and filter; writes
// `html()` there and opens the file, or says where it is when the desktop cannot open it.
// Returns the name written, empty when the clerk cancelled; a file that cannot be written is a
// Failure and is not opened. The process's current directory is the same afterwards, wherever
// the dialog went.
QString saveReportFile(Ui& ui, TDM& dm, QWidget* parent, const QString& caption,
                       const ReportDefinition& report, const std::function<QString()>& html);

}  // namespace tolvek
