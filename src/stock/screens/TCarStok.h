// The account stock movements: every group line of the documents of one account chosen through
// the account search, and the report file of them.
#pragma once

#include "reports/Report.h"
#include "ui/Screen.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tolvek {

class ClickEdit;
class ReportModel;

class TCarStok : public Screen {
  Q_OBJECT
 public:
  explicit TCarStok(Program& program);
  bool FormShow() override;
  void FormClose() override;

  const ReportOutput& output() const { return output_; }

  QLabel* Label1;
  ClickEdit* FrKod;
  ClickEdit* FrAd;
  QPushButton* SpeedButton2;
  QPushButton* But_Excel;
  QTableView* DBGrid2;

 public slots:
  void FrKodDblClick();
  void But_ExcelClick();

 private:
  void attach(ReportOutput output);

  ReportOutput output_;
  ReportModel* model_;
  bool sized_ = false;
};

}  // namespace tolvek
