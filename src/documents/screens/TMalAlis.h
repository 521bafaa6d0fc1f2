// The purchase document screen: goods bought from an account or taken back from it.
#pragma once

#include "documents/screens/DocumentScreen.h"

namespace tolvek {

class TMalAlis : public DocumentScreen {
  Q_OBJECT
 public:
  explicit TMalAlis(Program& program);

  QPushButton* But_Yaz;

 public slots:
  void But_YazClick() { printForm(); }
};

}  // namespace tolvek
