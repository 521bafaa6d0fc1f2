// The integrity list of group lines whose document has no account row.
#pragma once

#include "stock/screens/IntegrityListScreen.h"

namespace tolvek {

class TKopukGrup : public IntegrityListScreen {
  Q_OBJECT
 public:
  explicit TKopukGrup(Program& program);
};

}  // namespace tolvek
