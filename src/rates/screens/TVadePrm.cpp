/*
 * Adds an annual interest rate edit with two decimals to the shared analysis parameter dialog, and
 * hands its value to the report in store.
 */
#include "rates/screens/TVadePrm.h"

#include <QFormLayout>

#include "app/TDM.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

TVadePrm::TVadePrm(Program& program)
    : AnalysisParameters(program, QStringLiteral("TVadePrm"),
                         QStringLiteral("Vade Fark Rapor Parametreleri")) {
  Faiz = new NumberEdit(2, false, this);
  Faiz->setObjectName(QStringLiteral("Faiz"));
  holdText(Faiz, amountSample(2));
  form()->addRow(QStringLiteral("Yıllık Faiz Oranı"), Faiz);
  finish();
}

bool TVadePrm::FormShow() {
  // Resetting before the base FormShow makes each showing start from 0 rather than the last rate.
  Faiz->setValue(0);
  return AnalysisParameters::FormShow();
}

void TVadePrm::store(ReportParams& p) { p.rate = Faiz->value(); }

}  // namespace tolvek
