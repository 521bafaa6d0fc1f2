// The account card: adds and changes accounts of the chart.
#pragma once

#include "accounts/Account.h"
#include "ui/Screen.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvek {

class NumberEdit;

class THesapPlan : public Screen {
  Q_OBJECT
 public:
  explicit THesapPlan(Program& program);
  bool FormShow() override;

  QLineEdit* HesKod;
  QLineEdit* HesAdi;
  QComboBox* Doviz;
  QLineEdit* Karton;
  QLineEdit* MuhKod;
  NumberEdit* Borc;
  NumberEdit* Alacak;
  // Which account the last save stored; empty until one is saved in this showing.
  QLabel* LabelDurum;

 public slots:
  // Leaving the code: an existing account fills the card unless a name is being typed.
  void HesKodExit();
  // Updates or inserts, says so under the card, then empties it for the next account; no message
  // box, so that a run of new accounts is typed without a stop.
  void ButKayClick();

 protected:
  void saveChanges() override { ButKayClick(); }

 private:
  void clearCard();
  QWidget* editOf(accounts::CardField field) const;
  // Reads the stored card of the code typed; shows it unless a name is being typed, or always.
  void readCard(bool overTyped);

  // The code whose stored card the clerk last left the code field on, and that card then.
  QString seenCode_;
  Fingerprint seen_;
};

}  // namespace tolvek
