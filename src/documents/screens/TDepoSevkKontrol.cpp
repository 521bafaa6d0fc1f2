/*
 * Builds the dispatch-waiting list as a waiting-list screen fed by the dispatch-waiting report.
 */
#include "documents/screens/TDepoSevkKontrol.h"

#include "documents/WaitingLists.h"

namespace tolvek {

TDepoSevkKontrol::TDepoSevkKontrol(Program& program)
    : WaitingListScreen(program, dispatchWaitingReport()) {}

}  // namespace tolvek
