// The stock group inventory screen: the common report screen with the group's name, the two
// balance filters and the way back to the stock panel.
#pragma once

#include "reports/screens/TReportForm.h"

class QLineEdit;

namespace tolvek {

class TGrpEnv : public TReportForm {
  Q_OBJECT
 public:
  explicit TGrpEnv(Program& program);
  bool FormShow() override;

  QLineEdit* DBEdit1;
  QPushButton* ButEksi;
  QPushButton* But_Artilar;
  QPushButton* ButAktar;

 public slots:
  void ButEksiClick();
  void But_ArtilarClick();
  void ButAktarClick();

 private:
  void showName();
  void filter(void (*keep)(ReportOutput&));
};

}  // namespace tolvek
