// The opening balance of one account, dated on the company opening date.
#pragma once

#include "data/Fingerprint.h"
#include "ui/Screen.h"

class QLineEdit;

namespace tolvek {

class NumberEdit;
class RadioGroup;

class TDevir : public Screen {
  Q_OBJECT
 public:
  explicit TDevir(Program& program);
  bool FormShow() override;
  // Shows the account's opening balance as it is stored, whatever statement the caller shows, so
  // that saving without a change keeps it.
  void open(const QString& accountCode);

  QLineEdit* EdKod;
  QLineEdit* EdTanim;
  QLineEdit* EdTip;
  QLineEdit* EdTarih;
  RadioGroup* RadBA;
  NumberEdit* BRTut;

 public slots:
  void But_KaydetClick();

 protected:
  void saveChanges() override { But_KaydetClick(); }
  bool maySaveChanges() const override;

 private:
  // The account's opening rows as they were read or last written.
  Fingerprint loaded_;
};

}  // namespace tolvek
