// The production panel: the production slips by state and dates, and for the current slip its
// group rows and the product lines of the current group row; it opens the slips and the
// production report. It only reads.
#pragma once

#include <vector>

#include "production/ProductionPanel.h"
#include "ui/Screen.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

namespace tolvek {

class ClickEdit;
class TReportForm;
class TextTableModel;

class TImpanel : public Screen {
  Q_OBJECT
 public:
  explicit TImpanel(Program& program);
  bool FormShow() override;
  void FormClose() override;

  QComboBox* ComBox;
  QCheckBox* TarFil;
  ClickEdit* Tarih1;
  ClickEdit* Tarih2;
  QTableView* DBGrid3;  // the slips
  QTableView* DBGrid1;  // the group rows of the current slip
  QTableView* DBGrid2;  // the product lines of the current group row
  QPushButton* SpeedButton2;
  QPushButton* ButRapor;

  const SlipFilter& filter() const { return filter_; }
  const std::vector<ListedSlip>& slips() const { return slips_; }
  const std::vector<SlipGroupRow>& groups() const { return groups_; }
  const std::vector<SlipLineRow>& lines() const { return lines_; }
  // The current rows; -1 when their list is empty.
  int currentSlip() const;
  int currentGroup() const;
  void selectSlip(int row);
  void selectGroup(int row);
  // The production report's screen, its rows leading to the depot stock of their group.
  TReportForm* reportScreen();

 public slots:
  void ComBoxChange();
  void TarFilClick();
  void Tarih1DblClick();
  void Tarih2DblClick();
  void SpeedButton2Click();
  void DBGrid3DblClick();
  void ButRaporClick();

 private:
  // The slip list, keeping slip `keep` current when it is still listed (else the first), then
  // the rows below it.
  void readSlips(qint64 keep = 0);
  void readGroups();
  void readLines();
  void showDates();
  // The gate of the slip window and the report: position 3 above '0', else a warning.
  bool mayOpen();
  void openSlip(qint64 number);

  TextTableModel* slipModel_;
  TextTableModel* groupModel_;
  TextTableModel* lineModel_;
  SlipFilter filter_;
  std::vector<ListedSlip> slips_;
  std::vector<SlipGroupRow> groups_;
  std::vector<SlipLineRow> lines_;
  bool building_ = false;
};

}  // namespace tolvek
