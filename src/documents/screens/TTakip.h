// The document tracking panel: sales, purchases or returns by state, and for the current document
// its goods lines with what is on dispatch instructions and what has been sent, and its depot
// rows; it opens the documents and the two waiting lists. It only reads.
#pragma once

#include <vector>

#include "documents/Tracking.h"
#include "ui/Screen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class NumberEdit;
class TextTableModel;

class TTakip : public Screen {
  Q_OBJECT
 public:
  explicit TTakip(Program& program);
  bool FormShow() override;
  void FormClose() override;

  QComboBox* ComBox;
  QComboBox* ComBoxD;
  QComboBox* ComBoxS;
  QCheckBox* FrCheck;
  QLineEdit* FilFirma;
  NumberEdit* Ed_Evrak;
  QLabel* LabAdet;
  QTableView* DBGrid1;  // the documents (TableC)
  QTableView* DBGrid2;  // the goods lines (TableS)
  QTableView* DBGrid3;  // the depot rows (TableD)
  QPushButton* But_Ara;
  QPushButton* ButRapor;
  QPushButton* But_DepoSevk;
  QPushButton* ButSon;

  const std::vector<TrackedDocument>& documents() const { return documents_; }
  const TrackedDetail& detail() const { return detail_; }
  // The current document's row in the list; -1 when the list is empty.
  int currentDocument() const;
  void selectDocument(int row);

 public slots:
  void ComBoxChange();
  void DBGrid1DblClick();
  void But_AraClick();
  void ButRaporClick();
  void But_DepoSevkClick();
  void ButSonClick();

 private:
  TrackingChoice choice() const;
  // The list, then the current document's rows; on a failed read the grids stay empty.
  void readList();
  void readDetail();
  void showDetail();
  void documentChanged();
  // The waiting lists' gate: position 1 at least '1'.
  bool mayOpenWaitingLists();

  TextTableModel* documentModel_;
  TextTableModel* lineModel_;
  TextTableModel* depotModel_;
  std::vector<TrackedDocument> documents_;
  TrackedDetail detail_;
  bool building_ = false;
};

}  // namespace tolvek
