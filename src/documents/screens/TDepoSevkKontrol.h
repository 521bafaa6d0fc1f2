// The dispatch-waiting list: outgoing depot rows not yet approved as sent.
#pragma once

#include "documents/screens/WaitingListScreen.h"

namespace tolvek {

class TDepoSevkKontrol : public WaitingListScreen {
  Q_OBJECT
 public:
  explicit TDepoSevkKontrol(Program& program);
};

}  // namespace tolvek
