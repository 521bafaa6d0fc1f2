// The account movements' parameters: code range, dates, the account currency and the switches
// that leave kinds of transactions out.
#pragma once

#include "ui/Screen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tolvek {

class THarPrm : public Screen {
  Q_OBJECT
 public:
  explicit THarPrm(Program& program);
  // Every showing: codes and dates get their defaults; the currency and the switches keep theirs.
  bool FormShow() override;

  QLineEdit* Hesap1;
  QLineEdit* Hesap2;
  DateEdit* Tarih1;
  DateEdit* Tarih2;
  QComboBox* Doviz;
  QCheckBox* StokFil;
  QCheckBox* NakFil;
  QCheckBox* CekFil;
  QCheckBox* MahFil;
  QCheckBox* DevFil;

 public slots:
  // Hands the choices to the report and closes with OK; a date that cannot be read hands nothing.
  void BitBtn1Click();
};

}  // namespace tolvek
