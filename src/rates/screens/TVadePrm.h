// The exchange and due-date difference report's parameters: the account, the window of value
// dates and the annual interest rate, which starts at 0 on every showing.
#pragma once

#include "rates/screens/AnalysisParameters.h"

namespace tolvek {

class NumberEdit;

class TVadePrm : public AnalysisParameters {
  Q_OBJECT
 public:
  explicit TVadePrm(Program& program);
  bool FormShow() override;

  NumberEdit* Faiz;

 protected:
  void store(ReportParams& params) override;
};

}  // namespace tolvek
