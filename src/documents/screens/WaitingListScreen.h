// The screen of a waiting list: its rows computed at each showing, their count, and the report
// file; nothing to print or search.
#pragma once

#include "reports/Report.h"
#include "ui/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class ReportModel;

class WaitingListScreen : public Screen {
  Q_OBJECT
 public:
  WaitingListScreen(Program& program, const ReportDefinition& report);
  bool FormShow() override;
  void FormClose() override;

  const ReportOutput& output() const { return output_; }
  int currentRow() const;

  QLabel* Label1;
  QLineEdit* Ed_Adet;
  QTableView* DBGrid1;
  QPushButton* But_Excel;

 public slots:
  void But_ExcelClick();

 private:
  void attach(ReportOutput output);
  void selectFirstRow();

  const ReportDefinition& report_;
  ReportOutput output_;
  ReportModel* model_;
  bool sized_ = false;
};

}  // namespace tolvek
