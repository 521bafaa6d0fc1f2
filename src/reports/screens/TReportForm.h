// The common report screen: computes its rows when shown, searches, prints and writes the
// report file; discards its rows on close.
#pragma once

#include <functional>
#include <map>

#include "reports/Report.h"
#include "ui/Screen.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class ReportModel;

class TReportForm : public Screen {
  Q_OBJECT
 public:
  TReportForm(Program& program, const ReportDefinition& report);
  bool FormShow() override;
  void FormClose() override;

  const ReportDefinition& report() const { return report_; }
  const ReportOutput& output() const { return output_; }
  int currentRow() const;
  void selectRow(int row);
  // What a double-click on a row opens, for a report whose rows lead somewhere; none by default.
  void setRowAction(std::function<void(int row)> action);
  // A label of the report's summary lines by its object name; null when the report has none.
  QLabel* summaryLabel(const QString& name) const;

  QLabel* Label1;
  QLineEdit* Edit1;
  QTableView* DBGrid1;
  QPushButton* ButYaz;
  QPushButton* But_Excel;
  QPushButton* BitBtn1;

 public slots:
  void Edit1Change(const QString& text);
  void DBGrid1DblClick();
  void ButYazClick();
  void But_ExcelClick();

 protected:
  // Shows `output` in place of the rows, the first row current.
  void attach(ReportOutput output);
  // A button of the screen's own, beside the common ones.
  void addButton(QWidget* button);

 private:
  QHBoxLayout* buttons_;

  const ReportDefinition& report_;
  ReportOutput output_;
  ReportModel* model_;
  std::function<void(int row)> rowAction_;
  std::map<QString, QLabel*> summary_;
  // The default size comes from the first rows' columns, so it is set at the first showing.
  bool sized_ = false;
};

}  // namespace tolvek
