// The stock card of one group: the panel's rows in its order with the running balance, the panel's
// cost and production's cost after each, then the group, depot and dispatch totals.
#pragma once

#include "reports/Report.h"

namespace tolvek {

class Connection;

// `reveal` asks for unmasked prices; it counts only for a clerk who may reveal them.
ReportOutput stockCardOutput(Connection& connection, const QString& group, bool reveal,
                             bool mayReveal, bool maySeePrices);

const ReportDefinition& stockCardReport();

}  // namespace tolvek
