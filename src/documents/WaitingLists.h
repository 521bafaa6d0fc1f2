// What still waits in the depot for sales documents: the sales lines whose depot rows do not yet
// cover them (allocation-waiting) and the outgoing depot rows not yet approved as sent
// (dispatch-waiting), each one report of the registry.
#pragma once

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace waiting {

// A line is waiting when it exceeds what its depot rows allocate by more than this.
inline constexpr double kAllocationMargin = 0.01;

// Sales lines of kind "5" that have depot rows, with Σ Cikis × Brmik of those rows (whatever
// their approval) as allocated, listed when the line exceeds it by more than the margin; by
// document number, then group. Columns Urun, Tarih, EvrakNo, Musteri, Siparis, Sevk, Bakiye.
ReportOutput allocationWaiting(Connection& connection);

// Outgoing depot rows not approved ("E"; NULL is not selected either) of documents with an
// account that is neither empty nor the production sentinel; by number, group and product.
// Columns EvrakNo, Tarih, Urun, DepoKod, Musteri, Sevk, Bakiye.
ReportOutput dispatchWaiting(Connection& connection);

}  // namespace waiting

const ReportDefinition& allocationWaitingReport();
const ReportDefinition& dispatchWaitingReport();

}  // namespace tolvek
