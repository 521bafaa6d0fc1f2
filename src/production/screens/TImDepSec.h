// The depot chooser of the production slip: the products of one group with pieces in the depot,
// and the pieces the clerk gives to production as consumed lines.
#pragma once

#include <optional>
#include <vector>

#include "production/SlipPieces.h"
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace tolvek {

class PiecesModel;

class TImDepSec : public Screen {
  Q_OBJECT
 public:
  explicit TImDepSec(Program& program);
  bool FormShow() override;
  void FormClose() override;

  // Shows the products of `group` with pieces in stock; the consumed lines chosen, dated `date`,
  // or nothing when the clerk gave up.
  std::optional<std::vector<SlipLine>> choose(const QString& group, const QDate& date);
  // What the next showing reads.
  void setRequest(const QString& group, const QDate& date);

  QLineEdit* GrKodu;
  QLineEdit* MAToplam;
  QLineEdit* CToplam;
  QTableView* DBGrid1;
  QPushButton* ButYenile;
  QPushButton* ButAktar;
  QPushButton* ButIptal;

  const production::PieceChoice& choice() const { return choice_; }
  // The grid's column of the pieces to give, typed by the clerk.
  static constexpr int kCikAdColumn = 5;

 public slots:
  void ButYenileClick();
  void ButAktarClick();

 private:
  void showTotals();

  QString requestedGroup_;
  QDate requestedDate_;
  production::PieceChoice choice_;
  std::vector<SlipLine> chosen_;
  PiecesModel* model_;
};

}  // namespace tolvek
