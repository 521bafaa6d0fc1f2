// What the purchase and the sales document screens share: the header, the goods and depot grids
// with their navigators, the choosers, the totals, the lock, the save and the delete. The document
// itself is held whole in memory and written back as one unit.
#pragma once

#include <array>
#include <optional>

#include "documents/Document.h"
#include "documents/DocumentEditing.h"
#include "ui/Screen.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tolvek {

class ClickEdit;
class DocumentDepotModel;
class DocumentLinesModel;
class NumberEdit;
class WholeEdit;

// The record navigator under a grid: move, insert, delete.
class Navigator : public QWidget {
  Q_OBJECT
 public:
  Navigator(QWidget* parent, const char* name);
 signals:
  void first();
  void prior();
  void next();
  void last();
  void insert();
  void remove();
};

class DocumentScreen : public Screen {
  Q_OBJECT
 public:
  // Shows the document `number` (0: a new one), as the panels open it.
  void open(qint64 number);
  bool FormShow() override;
  void FormClose() override;

  const Document& document() const { return doc_; }
  bool locked() const { return locked_; }
  qint64 requestedNumber() const { return requested_; }
  void setRequestedNumber(qint64 number) { requested_ = number; }

  // The current goods line and depot row (an index into the document's rows, -1 for none or the
  // empty row of the navigator).
  int currentLine() const;
  int currentDepotRow() const;
  void selectLine(int line);
  void selectDepotRow(int row);
  DocumentLinesModel* linesModel() const { return lines_; }
  DocumentDepotModel* depotModel() const { return depot_; }

  QLineEdit* Evrak;
  ClickEdit* Tarih;
  ClickEdit* DBEdit1;
  QLineEdit* DBEdit20;
  QLineEdit* DBEdit4;
  NumberEdit* DBEdit5;
  NumberEdit* DBEdit6;
  QLabel* LbStDvz;
  QPushButton* BurKur;
  QPushButton* ButKay;
  QPushButton* ButYeni;
  QPushButton* ButKaySil;
  QPushButton* ButOku;
  ClickEdit* EvTip;
  QLineEdit* DBEdit16;
  QLineEdit* DBEdit22;
  ClickEdit* DBEdit23;
  WholeEdit* DBEdit24;
  ClickEdit* ValorEdit;
  std::array<QLineEdit*, 5> Izahat;  // DBEdit3, DBEdit7, DBEdit25, DBEdit26, DBEdit27
  QTableView* SatGrid;
  Navigator* DBN1;
  QLineEdit* DBEdit2;
  QTableView* DepoGrid;
  Navigator* DBN2;
  QLineEdit* DBEdit12;
  QLineEdit* DepoTop;
  QPushButton* ButAktar;
  QLineEdit* Toplam;
  QLineEdit* KdvTut;
  QLineEdit* GTutar;

 public slots:
  void ButKayClick();
  void ButYeniClick();
  void ButKaySilClick();
  void ButOkuClick();
  void BurKurClick();
  void TarihClick();
  void ValorEditDblClick();
  void DBEdit1Click();
  void EvTipClick();
  void DBEdit23DblClick();
  void DBEdit5Enter();
  void DBEdit5Exit();
  void SatGridEnter();
  void DepoGridEnter();
  void SatGridDblClick();
  void DepoGridDblClick();
  void ButAktarClick();
  // The navigators.
  void insertLine();
  void deleteLine();
  void insertDepotRow();
  void deleteDepotRow();

 protected:
  DocumentScreen(Program& program, DocumentSide side, const QString& systemName,
                 const QString& caption);

  // Places the common controls; the sales screen adds its own around them.
  void layOut(QWidget* accountExtra, QLayout* addressExtra, QHBoxLayout* depotButtons,
              QPushButton* print);
  // Runs a gate: true when the operation may go on; a spoken refusal is shown.
  bool allowed(documents::Operation op);
  void say(const Refusal& r);
  // After a typed text was refused, the clerk is back in its cell to type it again.
  void backToCell(QTableView* grid, const QModelIndex& cell);
  // The header from the typed boxes; false (and said) when a box holds no number.
  bool takeHeader();
  // The whole document onto the screen.
  void showDocument();
  void showTotals();
  void showDepotTotal();
  void updateLock();
  // The side's own fields and rules.
  virtual void showExtra() {}
  virtual void takeExtra() {}
  virtual void lockExtra(bool) {}
  virtual void afterAccountSearch() {}
  // A line was changed in the grid or by a choice.
  void linePosted();
  void depotPosted();
  void lineChanged();
  void chooseGroup();
  // Keeps the current line and depot row while the grids read the rows again.
  void refreshGrids();
  // The printed form of the document in the print preview.
  void printForm();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void saveChanges() override { ButKayClick(); }
  bool maySaveChanges() const override;

  DocumentSide side_;
  Document doc_;
  DocumentLinesModel* lines_;
  DocumentDepotModel* depot_;
  qint64 requested_ = 0;
  bool locked_ = false;
  // The stored rows of the document on screen as they were read or last written (none for a new
  // document).
  Fingerprint loaded_;
  // The rates and kind when the focus entered a rate box.
  double enteredHesKur_ = 0;
  double enteredKur_ = 0;
  QString enteredKind_;

 private:
  void loadNumber(qint64 number);
  void emptyDocument();
};

}  // namespace tolvek
