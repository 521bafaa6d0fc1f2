// What the two analyses' parameter screens share: the account they are opened for and the
// window of value dates, which only the date picker changes.
#pragma once

#include "ui/Screen.h"

class QFormLayout;
class QLabel;
class QLineEdit;

namespace tolvek {

struct ReportParams;

class AnalysisParameters : public Screen {
  Q_OBJECT
 public:
  // Shows the screen for the account; on OK stores the parameters in the session and answers
  // true.
  bool open(const QString& code, const QString& name, const QString& currency);
  // Every showing starts on the company opening date and today.
  bool FormShow() override;

  QLineEdit* Hesap1;
  QLabel* LAdi;
  QLabel* LDvz;
  DateEdit* Tarih1;
  DateEdit* Tarih2;

 public slots:
  void BitBtn1Click();

 protected:
  AnalysisParameters(Program& program, const QString& systemName, const QString& caption);
  // The form the screen's own inputs go in, above the buttons; finish() adds the buttons.
  QFormLayout* form() const { return form_; }
  void finish();
  // The screen's own inputs into the session's report parameters.
  virtual void store(ReportParams& params) = 0;

 private:
  QFormLayout* form_;
};

}  // namespace tolvek
