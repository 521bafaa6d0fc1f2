// The outputs of a production slip as it stands on the screen: the printed slip and its report
// file.
#pragma once

#include <QDate>
#include <QString>

#include "production/Slip.h"
#include "reports/ListingSurface.h"

namespace tolvek::production {

// The printed slip's job title.
inline const QString kSlipJobTitle = QStringLiteral("Envanter");

// The printed slip: the page header on every page (its date is `groupDate`, the date of the
// consumed group current on the screen), the consumed half, then the produced half, each group
// with its lines under it. A page that overflows repeats the header, the produced half's heading
// when it overflows there, and the column heads.
void printSlip(ListingTarget target, const Slip& slip, const QDate& groupDate);

// The report file's name the save dialog offers for slip `number`.
QString slipFileName(qint64 number);
// The report file: the headings, then every consumed line and every produced line, without group
// rows or totals; every value escaped.
QString slipHtml(const Slip& slip);

}  // namespace tolvek::production
