// The reports tolvek-cli can run; each subsystem's report definitions are listed here.
#include "app/ReportRegistry.h"

#include "accounts/AccountReports.h"
#include "accounts/ChartReport.h"
#include "accounts/Statement.h"
#include "documents/WaitingLists.h"
#include "production/ProductionReport.h"
#include "rates/ExchangeReport.h"
#include "stock/AccountStock.h"
#include "stock/AccountingInventory.h"
#include "stock/DepotReports.h"
#include "stock/DepotStock.h"
#include "stock/GroupInventory.h"
#include "stock/GroupMovements.h"
#include "stock/Integrity.h"
#include "stock/SalesReport.h"
#include "stock/StockCardReport.h"

namespace tolvek {

// The list is built on the first call and the same vector is returned to every later caller;
// findReport scans it in this order, so when two definitions share a name the one listed earlier
// is found.
const std::vector<const ReportDefinition*>& reportRegistry() {
  // A function-local static, so it is initialised once, on the first call, even with several
  // threads. Each entry is the address of the object its accessor returns by reference, so the
  // accessors' objects must outlive the vector.
  static const std::vector<const ReportDefinition*> all = {&chartReport(),
                                                           &statementReport(),
                                                           &stockCardReport(),
                                                           &depotStockReport(),
                                                           &allocationWaitingReport(),
                                                           &dispatchWaitingReport(),
                                                           &productionReport(),
                                                           &groupMovementsReport(),
                                                           &depotInventoryReport(),
                                                           &depotMovementsReport(),
                                                           &groupInventoryReport(),
                                                           &salesReportDefinition(),
                                                           &accountingInventoryReport(),
                                                           &accountStockReport(),
                                                           &integrityReport(),
                                                           &trialBalanceReport(),
                                                           &accountMovementsReport(),
                                                           &exchangeDifferenceReport(),
                                                           &exchangeDueDifferenceReport()};
  return all;
}

// A linear search by exact QString equality, which is case-sensitive. A name that no definition
// carries gives nullptr, which callers must check before using the result.
const ReportDefinition* findReport(const QString& name) {
  for (const ReportDefinition* r : reportRegistry()) {
    if (r->name == name) return r;
  }
  return nullptr;
}

}  // namespace tolvek
