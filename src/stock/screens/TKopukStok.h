// The integrity list of depot rows that have lost the group line of their document.
#pragma once

#include "stock/screens/IntegrityListScreen.h"

namespace tolvek {

class TKopukStok : public IntegrityListScreen {
  Q_OBJECT
 public:
  explicit TKopukStok(Program& program);
};

}  // namespace tolvek
