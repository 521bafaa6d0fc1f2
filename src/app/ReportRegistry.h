// Every report of every subsystem, by name: above the subsystems, so that the report machinery
// in reports/ knows none of them.
#pragma once

#include <QString>
#include <vector>

#include "reports/Report.h"

namespace tolvek {

const std::vector<const ReportDefinition*>& reportRegistry();
const ReportDefinition* findReport(const QString& name);

}  // namespace tolvek
