// The machine list of production: every machine with its price per minute, edited in place; the
// slip takes the machine current when it closes with OK.
#pragma once

#include <vector>

#include "production/Machines.h"
#include "ui/Screen.h"

class QAbstractItemModel;
class QPushButton;
class QTableView;

namespace tolvek {

class MachinesModel;
class Navigator;

class TMakGir : public Screen {
  Q_OBJECT
 public:
  explicit TMakGir(Program& program);
  bool FormShow() override;
  void FormClose() override;

  // The code and the price per minute of the row current at the close; empty and 0 without one.
  QString chosenCode() const { return chosenCode_; }
  double chosenPrice() const { return chosenPrice_; }

  QTableView* DBGrid1;
  Navigator* DBNavigator1;
  QPushButton* ButOk;
  QPushButton* ButIptal;
  QAbstractItemModel* model() const;
  int currentRow() const;
  void selectRow(int row);

 public slots:
  void ButOkClick();
  // The navigator's new row: its code is typed first.
  void insertRow();
  void deleteRow();

 protected:
  // Every typed cell is stored as it is left; what can wait is a row the navigator added whose
  // code is not typed yet.
  bool hasChanges() const override;
  void saveChanges() override;
  bool maySaveChanges() const override { return allowed_; }

 private:
  MachinesModel* model_;
  bool allowed_ = false;
  QString chosenCode_;
  double chosenPrice_ = 0;
};

}  // namespace tolvek
