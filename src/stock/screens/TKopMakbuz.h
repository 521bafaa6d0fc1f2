// The integrity list of voucher numbers without exactly their two account rows.
#pragma once

#include "stock/screens/IntegrityListScreen.h"

namespace tolvek {

class TKopMakbuz : public IntegrityListScreen {
  Q_OBJECT
 public:
  explicit TKopMakbuz(Program& program);
};

}  // namespace tolvek
