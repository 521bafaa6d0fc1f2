/*
 * Account card. The clerk types a code; leaving the code field reads the stored account into the
 * card, and Kaydet checks the card, stores it and empties it for the next account. readCard
 * records the code and the fingerprint of the stored card at the moment it was read. ButKayClick
 * passes that fingerprint to accounts::save only while the code is still the same, so a card
 * changed by someone else in the meantime is refused and shown again. After a save,
 * Program::accountsChanged tells the open account lists to reload.
 */
#include "accounts/screens/THesapPlan.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/Account.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/CodeValues.h"
#include "data/TurkishText.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
QString savedText(const QString& code) { return QStringLiteral("%1 Kaydedildi.").arg(code); }
}  // namespace

THesapPlan::THesapPlan(Program& program)
    : Screen(program, QStringLiteral("THesapPlan"), QStringLiteral("Cari Hesap Plan")) {
  HesKod = new CodeEdit(CodeEdit::Rule::CodeKeys, this);
  HesKod->setObjectName(QStringLiteral("HesKod"));
  // Field lengths are 12 for the code, 40 for the name, 6 for the karton number and 12 for the
  // accounting code.
  HesKod->setMaxLength(12);
  HesAdi = new QLineEdit(this);
  HesAdi->setObjectName(QStringLiteral("HesAdi"));
  HesAdi->setMaxLength(40);
  Doviz = new QComboBox(this);
  Doviz->setObjectName(QStringLiteral("Doviz"));
  Doviz->setEditable(true);
  Doviz->addItems(currencyCodes());
  Doviz->setCurrentText(QStringLiteral("Doviz"));
  Karton = new CodeEdit(CodeEdit::Rule::Capitals, this);
  Karton->setObjectName(QStringLiteral("Karton"));
  Karton->setMaxLength(6);
  MuhKod = new CodeEdit(CodeEdit::Rule::CodeKeys, this);
  MuhKod->setObjectName(QStringLiteral("MuhKod"));
  MuhKod->setMaxLength(12);
  Borc = new NumberEdit(2, true, this);
  Borc->setObjectName(QStringLiteral("Borc"));
  Alacak = new NumberEdit(2, true, this);
  Alacak->setObjectName(QStringLiteral("Alacak"));
  connect(HesKod, &QLineEdit::editingFinished, this, &THesapPlan::HesKodExit);
  for (QLineEdit* e : {HesKod, HesAdi, static_cast<QLineEdit*>(Karton), MuhKod}) holdChars(e);
  for (NumberEdit* e : {Borc, Alacak}) holdText(e, amountSample(2));
  LabelDurum = new QLabel(this);
  LabelDurum->setObjectName(QStringLiteral("LabelDurum"));
  // The status label is sized with the save message for a code of the code field's full length,
  // which is the longest text it will show.
  holdText(LabelDurum, savedText(nameSample(HesKod->maxLength())));

  auto* heading = new QLabel(QStringLiteral("Cari Hesap Tanımlama"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Hesap Kodu"), HesKod);
  form->addRow(QStringLiteral("Hesap Tanımı"), HesAdi);
  form->addRow(QStringLiteral("Döviz"), Doviz);
  form->addRow(QStringLiteral("Karton No"), Karton);
  form->addRow(QStringLiteral("Muhasebe Kodu"), MuhKod);
  form->addRow(QStringLiteral("Borç Limiti"), Borc);
  form->addRow(QStringLiteral("Alacak Limiti"), Alacak);
  auto* save = namedButton(this, "ButKay", QStringLiteral("&Kaydet"));
  auto* close = namedButton(this, "ButSon", QStringLiteral("&Vazgeç"));
  connect(save, &QPushButton::clicked, this, &THesapPlan::ButKayClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  form->addRow(save, close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addWidget(LabelDurum);
  fitWindow(this);
  // Edits to these fields mark the card as changed; markUnchanged resets that after a read or a
  // save.
  watchChanges({HesKod, HesAdi, Doviz, Karton, MuhKod, Borc, Alacak});
}

QWidget* THesapPlan::editOf(accounts::CardField field) const {
  using accounts::CardField;
  switch (field) {
    case CardField::Code:
      return HesKod;
    case CardField::Name:
      return HesAdi;
    case CardField::Currency:
      return Doviz;
    case CardField::Karton:
      return Karton;
    case CardField::AccountingCode:
      return MuhKod;
  }
  // This is reached only for a value outside the named fields, and focus then goes to the code.
  return HesKod;
}

// The code and the currency are left as they are: the code is the one being typed or read, and the
// currency box keeps its choice.
void THesapPlan::clearCard() {
  HesAdi->clear();
  Karton->clear();
  MuhKod->clear();
  Borc->setValue(0);
  Alacak->setValue(0);
}

bool THesapPlan::FormShow() {
  // The code field keeps its text; only the rest of the card and the status label are emptied.
  if (!dm_.right(8, '2')) return false;
  clearCard();
  LabelDurum->clear();
  return true;
}

void THesapPlan::HesKodExit() { readCard(false); }

void THesapPlan::readCard(bool overTyped) {
  // What the card holds now is what a save of this code may replace, whether or not the card is
  // shown (typed values over an existing code are kept, as they always were).
  seenCode_ = HesKod->text();
  // The fingerprint is taken before the early return below, so a later save compares against the
  // stored card even when the clerk's own typing is kept.
  seen_ = accounts::cardFingerprint(dm_.connection(), seenCode_);
  // A name of two or more characters means the clerk is typing, so the card is left alone. For
  // example, the name "AB" keeps everything typed, while a name of "A" or an empty name is
  // replaced by the stored card. overTyped skips this test.
  if (!overTyped && HesAdi->text().size() > 1) return;
  const auto found = accounts::find(dm_.connection(), HesKod->text());
  // An unknown code empties the card, name included, so a new account starts from blank fields.
  if (!found) {
    clearCard();
    return;
  }
  Doviz->setCurrentText(found->TIP);
  HesAdi->setText(found->TANIM);
  Karton->setText(found->KARTON);
  MuhKod->setText(found->MHSBKODU);
  Borc->setValue(found->LIMITB);
  Alacak->setValue(found->LIMITA);
  // The code typed chose the account shown, as opening it would.
  markUnchanged();
}

void THesapPlan::ButKayClick() {
  Account a;
  a.HESAPKOD = HesKod->text();
  a.TANIM = HesAdi->text();
  a.TIP = turkishCodeUpper(Doviz->currentText());
  a.KARTON = Karton->text();
  a.MHSBKODU = MuhKod->text();
  a.LIMITB = Borc->value();
  a.LIMITA = Alacak->value();
  // checkCard names the field it refuses and focus moves there; a silent refusal only moves the
  // focus.
  if (const auto refused = accounts::checkCard(a)) {
    if (!refused->refusal.silent) ui_.message(refused->refusal.caption, refused->refusal.text);
    editOf(refused->field)->setFocus();
    return;
  }
  try {
    accounts::save(dm_.connection(), a,
                   a.HESAPKOD == seenCode_ ? std::optional(seen_) : std::nullopt);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text() + QLatin1Char(' ') + msg::cardShownAgain);
    // The stored card replaces whatever was typed and a new fingerprint is taken, so the next save
    // compares against what is stored now.
    readCard(true);
    return;
  }
  // With the code cleared, a following save made without a fresh read sends no stale fingerprint.
  seenCode_.clear();
  // The card empties for the next account at once, so the clerk reads below it which one went in.
  LabelDurum->setText(savedText(a.HESAPKOD));
  // Listeners such as the search dialog reload their account lists.
  emit program_.accountsChanged();
  HesKod->clear();
  clearCard();
  // The emptied fields are not counted as edits.
  markUnchanged();
  HesKod->setFocus();
}

}  // namespace tolvek
