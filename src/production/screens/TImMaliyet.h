// The production cost update window: every slip from a number on priced again.
#pragma once

#include "ui/Screen.h"

class QLabel;
class QPushButton;

namespace tolvek {

class WholeEdit;

class TImMaliyet : public Screen {
  Q_OBJECT
 public:
  explicit TImMaliyet(Program& program);
  bool FormShow() override;

  WholeEdit* ENo;
  QPushButton* ButDuzelt;
  QLabel* Mes1;
  QLabel* Mes2;

 public slots:
  // The run from the number in ENo; nothing below 1. A failure changes no price and leaves the
  // run's start on Mes1: the general error report says what happened.
  void ButDuzeltClick();
};

}  // namespace tolvek
