// The exchange-difference report's parameters: the account, the window of value dates and the
// kinds of transactions to leave out, which keep their state between uses.
#pragma once

#include "rates/screens/AnalysisParameters.h"

class QCheckBox;

namespace tolvek {

class TKurFPrm : public AnalysisParameters {
  Q_OBJECT
 public:
  explicit TKurFPrm(Program& program);

  QCheckBox* StokFil;
  QCheckBox* NakFil;
  QCheckBox* CekFil;
  QCheckBox* MahFil;
  QCheckBox* DevFil;

 protected:
  void store(ReportParams& params) override;
};

}  // namespace tolvek
