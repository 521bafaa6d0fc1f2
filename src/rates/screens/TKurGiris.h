// Rate entry: the six rates of one date and currency, overwritten or written.
#pragma once

#include <QDate>

#include "ui/Screen.h"

class QComboBox;

namespace tolvek {

class DateEdit;
class NumberEdit;

class TKurGiris : public Screen {
  Q_OBJECT
 public:
  explicit TKurGiris(Program& program);
  bool FormShow() override;

  DateEdit* GTarih;
  QComboBox* DovizCombo;
  NumberEdit* MAEdit;
  NumberEdit* MSEdit;
  NumberEdit* SAEdit;
  NumberEdit* SSEdit;
  NumberEdit* BAEdit;
  NumberEdit* BSEdit;

 public slots:
  // The rates of the date and currency into the edits (0 where there is no row).
  void Load();
  void GTarihClick();
  void KayitYapClick();

 protected:
  void saveChanges() override { KayitYapClick(); }

 private:
  void setDate(const QDate& date);
  // The typed date; invalid when it cannot be read.
  QDate typedDate() const;
  bool loading_ = false;
};

}  // namespace tolvek
