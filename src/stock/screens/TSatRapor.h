// The sales report screen: the common report screen with the way back to the stock panel.
#pragma once

#include "reports/screens/TReportForm.h"

namespace tolvek {

class TSatRapor : public TReportForm {
  Q_OBJECT
 public:
  explicit TSatRapor(Program& program);

  QPushButton* ButAktar;

 public slots:
  void ButAktarClick();
};

}  // namespace tolvek
