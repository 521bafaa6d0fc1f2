// The depot stock view: every product of a group with its pieces and quantity on hand, and the
// report file of them.
#pragma once

#include <vector>

#include "stock/DepotStock.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class ReportModel;

class TDepoGor : public Screen {
  Q_OBJECT
 public:
  explicit TDepoGor(Program& program);
  bool FormShow() override;
  void FormClose() override;

  // Shows the stock of `group`, modally; the openers have made their rights tests.
  int open(const QString& group);

  QLineEdit* GrKodu;
  QTableView* DBGrid1;
  QLineEdit* CToplam;
  QPushButton* But_Excel;
  QPushButton* ButIptal;

  const std::vector<DepotStockRow>& rows() const { return rows_; }

 public slots:
  void But_ExcelClick();

 private:
  ReportModel* model_;
  std::vector<DepotStockRow> rows_;
};

}  // namespace tolvek
