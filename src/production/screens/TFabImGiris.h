// The production slip window: one machine's slip, the groups and product pieces given to
// production over those produced, held whole in memory and written back as one unit.
#pragma once

#include "production/Slip.h"
#include "production/screens/SlipGrids.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class ClickEdit;
class Navigator;

class TFabImGiris : public Screen {
  Q_OBJECT
 public:
  explicit TFabImGiris(Program& program);
  // Closes at once without production rights; else a new slip, or the slip the session asks for.
  bool FormShow() override;
  void FormClose() override;

  const Slip& slip() const { return slip_; }
  bool locked() const { return locked_; }

  // The current group row and the current line of a half (an index into its rows, -1 for none).
  int currentGroup(SlipSide side) const;
  int currentLine(SlipSide side) const;
  void selectGroup(SlipSide side, int group);
  void selectLine(SlipSide side, int line);
  SlipLinesModel* linesModel(SlipSide side) const;

  QLineEdit* ENo;
  ClickEdit* ETarih;
  ClickEdit* Makine;
  ClickEdit* EdOnay;
  QLineEdit* EditIz1;
  QLineEdit* EditIz2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  ClickEdit* CTarih;
  ClickEdit* GTarih;
  QTableView* DBGrid1;  // consumed groups
  QTableView* DBGrid2;  // consumed lines
  QTableView* DBGrid3;  // produced groups
  QTableView* DBGrid4;  // produced lines
  Navigator* DBNavigator1;
  Navigator* DBNavigator2;
  Navigator* DBNavigator3;
  Navigator* DBNavigator4;
  QPushButton* YeniBut;
  QPushButton* ButOku;
  QPushButton* ButKaydet;
  QPushButton* But_Sil;
  QPushButton* But_DepoMevcut;
  QPushButton* ButYaz;
  QPushButton* But_Excel;

 public slots:
  void YeniButClick();
  void ButOkuClick();
  void ButKaydetClick();
  void But_SilClick();
  void But_DepoMevcutClick();
  void ButYazClick();
  void But_ExcelClick();
  void ETarihClick();
  void CTarihClick();
  void GTarihClick();
  void EdOnayDblClick();
  void MakineDblClick();
  // Group rows: the chosen group into the current row.
  void DBGrid1DblClick() { chooseGroup(SlipSide::Consumed, false); }
  void DBGrid3DblClick() { chooseGroup(SlipSide::Produced, false); }
  // Lines: the chosen product into the current line.
  void DBGrid2DblClick() { chooseProduct(SlipSide::Consumed, false); }
  void DBGrid4DblClick() { chooseProduct(SlipSide::Produced, false); }
  // The navigators: a new row is a chosen group or product; a group goes with its lines.
  void insertGroup(SlipSide side) { chooseGroup(side, true); }
  void insertLine(SlipSide side) { chooseProduct(side, true); }
  void deleteGroup(SlipSide side);
  void deleteLine(SlipSide side);

 private:
  struct HalfView {
    SlipGroupsModel* groups;
    SlipLinesModel* lines;
    QTableView* groupGrid;
    QTableView* lineGrid;
  };
  const HalfView& view(SlipSide side) const;
  SlipHalf& half(SlipSide side);
  // Runs the access table: true when the operation may go on; a refusal is shown.
  bool allowed(production::SlipAction action);
  void say(const Refusal& r);
  void load(qint64 number, bool checkCounter = true);
  // The whole slip onto the screen, each half on its first group.
  void showSlip();
  void showDates();
  void applyLock();
  // The lines of the half's current group.
  void groupChanged(SlipSide side);
  // A line's pieces changed: the groups' quantities follow, unless the window is busy.
  void linePosted(SlipSide side);
  // Keeps the half's current group and line while its grids read the rows again.
  void refreshHalf(SlipSide side, int group, int line);
  void setBusy(bool busy);
  void chooseGroup(SlipSide side, bool newRow);
  void chooseProduct(SlipSide side, bool newRow);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void saveChanges() override { ButKaydetClick(); }
  bool maySaveChanges() const override;

  Slip slip_;
  bool locked_ = false;
  bool busy_ = false;
  // The stored rows of the slip on screen as they were read or last written (none for a new
  // slip).
  Fingerprint loaded_;
  HalfView consumed_;
  HalfView produced_;
};

}  // namespace tolvek
