/*
 * Builds the allocation-waiting list as a waiting-list screen fed by the allocation-waiting
 * report.
 */
#include "documents/screens/TSevkKontrol.h"

#include "documents/WaitingLists.h"

namespace tolvek {

TSevkKontrol::TSevkKontrol(Program& program)
    : WaitingListScreen(program, allocationWaitingReport()) {}

}  // namespace tolvek
