// The stock panel: the product groups, the movements of the current one with its eight totals and
// running cost, and the windows that open from it.
#pragma once

#include <vector>

#include "stock/StockPanel.h"
#include "ui/Screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tolvek {

class ClickLabel;
class CodeEdit;
class MovementModel;
class TextTableModel;

class TAnaStok : public Screen {
  Q_OBJECT
 public:
  explicit TAnaStok(Program& program);
  bool FormShow() override;
  void FormClose() override;

  CodeEdit* Edit1;
  CodeEdit* EdTanim;
  QCheckBox* CheckTanim;
  QTableView* DBGrid1;  // the groups (TableU)
  QTableView* DBGrid2;  // the movements (TableS)
  QLabel* LabelBorc;
  QLabel* LabelAlacak;
  QLabel* LabelBakiye;
  ClickLabel* LabelMaliyet;
  QLabel* LabelGiris;
  QLabel* LabelCikis;
  QLabel* LabelDepo;
  QLabel* LabelSevk;

  const std::vector<PanelGroup>& groups() const { return groups_; }
  int currentGroup() const;
  void selectGroup(int row);
  const std::vector<Movement>& movements() const;
  const std::vector<double>& shownPrices() const;
  int currentRow() const;
  void selectRow(int row);
  bool pricesRevealed() const { return reveal_; }

  // Puts `code` into the search field and rebuilds as "&Ara" does (the stock reports send a group
  // here).
  void showGroup(const QString& code);
  // Loads the current group again and stands on the first row of document `number` (the first row
  // when none has it): what the panel does after a document window closes.
  void reloadAndFind(qint64 number);

 public slots:
  void ButAraClick();
  void TableUAfterScroll();
  void DBGrid1DblClick();
  void DBGrid2DblClick();
  void ButDevirClick();
  void ButStokPlanClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedHareketClick();
  void ButMuhasebeClick();
  void LabelMaliyetDblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The rights gate of a control: position above `above`, else the refusal.
  bool allowed(int position, char above);
  void loadGroups();
  void loadGroup();
  void showTotals(const PanelTotals& totals);
  void clearTotals();

  std::vector<PanelGroup> groups_;
  TextTableModel* groupModel_;
  MovementModel* movementModel_;
  DepotSums depot_;
  bool reveal_ = false;
  bool building_ = false;
};

}  // namespace tolvek
