// The sales document screen: sales, returns to a supplier and orders, with the account's address,
// the delivery address and the dispatch instructions of the depot rows.
#pragma once

#include <array>

#include "documents/screens/DocumentScreen.h"

namespace tolvek {

class TMalSatis : public DocumentScreen {
  Q_OBJECT
 public:
  explicit TMalSatis(Program& program);

  ClickEdit* DBEdit21;
  QLineEdit* DBEdit13;
  QLineEdit* DBEdit14;
  QLineEdit* DBEdit15;
  QLineEdit* DBEdit17;
  QLineEdit* DBEdit18;
  QLineEdit* DBEdit19;
  std::array<QLineEdit*, 3> Adresg;  // DBEdit8, DBEdit9, DBEdit10
  QLineEdit* DBEdit11;
  QPushButton* ButTalTar;
  QPushButton* ButTalYaz;
  QPushButton* ButDepoAra;
  QPushButton* But_Cek_Liste;
  QPushButton* ButSipYaz;

 public slots:
  void ButTalTarClick();
  void ButTalYazClick();
  void ButDepoAraClick();
  void But_Cek_ListeClick();
  void ButSipYazClick() { printForm(); }

 protected:
  void showExtra() override;
  void lockExtra(bool locked) override;
  void afterAccountSearch() override;
};

}  // namespace tolvek
