// The screen of an integrity list: its rows built from the database at each showing, shown in a
// read-only grid, discarded on close; an OK button closes it. Nothing is changed.
#pragma once

#include "reports/Report.h"
#include "stock/Integrity.h"
#include "ui/Screen.h"

class QPushButton;
class QTableView;

namespace tolvek {

class ReportModel;

class IntegrityListScreen : public Screen {
  Q_OBJECT
 public:
  IntegrityListScreen(Program& program, const QString& systemName, const QString& caption,
                      integrity::List list);
  bool FormShow() override;
  void FormClose() override;

  const ReportOutput& output() const { return output_; }

  QTableView* DBGrid1;
  QPushButton* BitBtn1;

 private:
  void attach(ReportOutput output);

  integrity::List list_;
  ReportOutput output_;
  ReportModel* model_;
  bool sized_ = false;
};

}  // namespace tolvek
