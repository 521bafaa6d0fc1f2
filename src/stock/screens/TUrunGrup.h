// The group card: creates or changes one product group.
#pragma once

#include "data/Fingerprint.h"
#include "stock/Stock.h"
#include "ui/Screen.h"

class QComboBox;
class QLineEdit;

namespace tolvek {

class NumberEdit;
class WholeEdit;

class TUrunGrup : public Screen {
  Q_OBJECT
 public:
  explicit TUrunGrup(Program& program);
  bool FormShow() override;

  QLineEdit* GrupKod;
  QLineEdit* GrupAdi;
  QLineEdit* Firma;
  QLineEdit* GrupTan;
  WholeEdit* Kal;
  WholeEdit* En;
  WholeEdit* Adet;
  QComboBox* Birim;
  WholeEdit* Kdv;
  QComboBox* Doviz;
  NumberEdit* Fiyat;
  QLineEdit* MuhKod;
  QComboBox* Takip;
  QLineEdit* EditOz1;
  QLineEdit* EditOz2;
  QLineEdit* EditOz3;
  QLineEdit* EditOz4;

  // The card's contents as a group.
  Group group() const;

 public slots:
  // Leaving the code: a code of 4 characters or fewer keeps the cursor; an existing group fills
  // the card unless a name is being typed.
  void GrupKodExit();
  // Updates or inserts, then empties the card for the next group.
  void ButKayClick();
  // Every group gets the rate in Kdv, when it is above 0.
  void TumKdvlerClick();

 protected:
  void saveChanges() override { ButKayClick(); }

 private:
  // Empties what the show step empties; the combos and Kdv keep their values.
  void clearCard();
  void fill(const Group& g);
  QWidget* fieldOf(const QString& column) const;
  // Reads the stored card of the code typed; shows it unless a name is being typed, or always.
  void readCard(bool overTyped);
  // The code whose stored card the clerk last left the code field on, and that card then.
  QString seenCode_;
  Fingerprint seen_;
};

}  // namespace tolvek
