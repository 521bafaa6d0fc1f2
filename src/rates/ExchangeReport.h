// The exchange-difference and the exchange and due-date difference reports of one account.
#pragma once

#include "rates/Exchange.h"
#include "reports/Report.h"

namespace tolvek {

const ReportDefinition& exchangeDifferenceReport();
const ReportDefinition& exchangeDueDifferenceReport();

namespace exchange {
// The caption of the report's account: currency, code and name.
QString accountCaption(const QString& currency, const QString& code, const QString& name);
}  // namespace exchange

}  // namespace tolvek
