// The product card: creates or changes the products of one group, one after the other.
#pragma once

#include "data/Fingerprint.h"
#include "stock/Stock.h"
#include "ui/Screen.h"

class QLineEdit;

namespace tolvek {

class NumberEdit;
class WholeEdit;

class TDetayBilgi : public Screen {
  Q_OBJECT
 public:
  explicit TDetayBilgi(Program& program);
  bool FormShow() override;

  // Shows the card modally for the products of `group`, with the unit-quantity factor of that
  // group.
  int open(const QString& group, double unitFactor);

  QLineEdit* UrunTan;  // the group, filled by the opener
  QLineEdit* UrunKod;
  QLineEdit* UrunAdi;
  WholeEdit* Boy;
  NumberEdit* BMiktar;
  // How much of the group's unit one millimetre of length is; 0 when the group has no such rule.
  double factor = 0;

  Product product() const;

 public slots:
  // Leaving the code: a code not of exactly 5 characters keeps the cursor; an existing product
  // fills the card unless a name is being typed.
  void UrunKodExit();
  // Leaving the length: the unit quantity follows it when the group has a factor.
  void BoyExit();
  // The unit quantity from the length, whatever the factor.
  void ButHesClick();
  // Updates or inserts, then empties the card for the group's next product.
  void ButKayClick();

 protected:
  void saveChanges() override { ButKayClick(); }

 private:
  void clearCard();
  // Reads the stored card of the code typed; shows it unless a name is being typed, or always.
  void readCard(bool overTyped);
  // The code whose stored card the clerk last left the code field on, and that card then.
  QString seenCode_;
  Fingerprint seen_;
};

}  // namespace tolvek
