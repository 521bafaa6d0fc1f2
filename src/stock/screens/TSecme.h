// The depot product selection: a sales line's open quantity distributed over the products its
// group has on hand, under one dispatch instruction.
#pragma once

#include <optional>
#include <vector>

#include "stock/DepotStock.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class SelectionModel;
class WholeEdit;

class TSecme : public Screen {
  Q_OBJECT
 public:
  explicit TSecme(Program& program);
  bool FormShow() override;
  void FormClose() override;

  // Shows the products of `group` on hand for sales document `evNo`, proposing `need`; the depot
  // rows chosen, dated `date`, or nothing when the clerk gave up.
  std::optional<std::vector<DocumentDepotRow>> choose(qint64 evNo, const QString& group,
                                                      double need, const QDate& date);
  // What the next showing reads and proposes.
  void setRequest(qint64 evNo, const QString& group, double need, const QDate& date);

  QLineEdit* EvNo;
  WholeEdit* TalNo;  // kept between showings: one instruction often takes several lines
  QLineEdit* GrKodu;
  QLineEdit* MAToplam;
  QLineEdit* IsMiktar;
  QLineEdit* CToplam;
  QTableView* DBGrid1;
  QPushButton* ButYenile;
  QPushButton* ButAktar;
  QPushButton* ButIptal;

  const DepotSelection& selection() const { return selection_; }
  // The grid's column of the pieces to take, typed by the clerk.
  static constexpr int kCikAdColumn = 5;

 public slots:
  void ButYenileClick();
  void ButAktarClick();

 private:
  void showTotals();

  qint64 requestedNumber_ = 0;
  QString requestedGroup_;
  double requestedNeed_ = 0;
  QDate requestedDate_;
  DepotSelection selection_;
  std::vector<DocumentDepotRow> chosen_;
  SelectionModel* model_;
};

}  // namespace tolvek
