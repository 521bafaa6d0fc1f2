// The allocation-waiting list: sales lines their depot rows do not yet cover.
#pragma once

#include "documents/screens/WaitingListScreen.h"

namespace tolvek {

class TSevkKontrol : public WaitingListScreen {
  Q_OBJECT
 public:
  explicit TSevkKontrol(Program& program);
};

}  // namespace tolvek
