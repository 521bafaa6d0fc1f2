/*
 * Runs the voucher screen. The constructor builds a header (number, document date, value date,
 * kind, approval mark), a debit and a credit side (each with code, name, currency, rate and
 * amount) and five explanation lines, then wires the clickable captions and edits to the slots.
 * Every load runs clear, vouchers::load and fill, then records the read rows in loaded_ and calls
 * updateLock. Save and delete hand loaded_ back, so a voucher changed elsewhere is caught. locked_
 * is worked out from the approval mark and the closed period, and it decides which fields take
 * input and which actions are refused.
 */
#include "vouchers/screens/TDekont.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/screens/AccountPicker.h"
#include "app/Rights.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/DocumentCounter.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "vouchers/VoucherPrint.h"
#include "vouchers/screens/TDekontYaz.h"

namespace tolvek {

namespace {
// In a dialog an auto-default button can become the one that Enter presses; turning this off keeps
// Enter in a field from firing a toolbar action.
QPushButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(hint);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TDekont::TDekont(Program& program)
    : Screen(program, QStringLiteral("TDekont"), QStringLiteral("Makbuz / Dekont")) {
  ENo = new QLineEdit(this);
  ENo->setObjectName(QStringLiteral("ENo"));
  ENo->setReadOnly(true);
  ENo->setAlignment(Qt::AlignRight);
  ETarih = new DateEdit(this);
  ETarih->setObjectName(QStringLiteral("ETarih"));
  VTarih = new DateEdit(this);
  VTarih->setObjectName(QStringLiteral("VTarih"));
  ComETip = new QComboBox(this);
  ComETip->setObjectName(QStringLiteral("ComETip"));
  // The kind comes from the list only: a voucher of another kind would fall out of every list.
  ComETip->addItems(
      {QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N")});
  ComETip->setToolTip(
      QStringLiteral(" ( K ) - Kambiyo Evrak   ( L ) - Kur ve Vade Farkı Tahakkuk  "
                     "( M ) - Mahsup Fişi  ( N ) - Nakit Hareket "));
  EdOnay = new ClickEdit(this);
  EdOnay->setObjectName(QStringLiteral("EdOnay"));
  EdOnay->setMaxLength(1);
  holdChars(EdOnay);
  EdOnay->setMaximumWidth(EdOnay->minimumWidth());

  // Builds one side's five widgets into the caller's member pointers, which are passed by
  // reference, so debit and credit share one recipe. Entries 0, 1 and 2 of accountSamples go to
  // the code, the name label and the currency.
  auto side = [this](const char* nameLabel, const char* code, const char* currency,
                     const char* rate, const char* amount, QLabel*& label, ClickEdit*& codeEdit,
                     QLineEdit*& currencyEdit, NumberEdit*& rateEdit, NumberEdit*& amountEdit) {
    label = new QLabel(this);
    label->setObjectName(QLatin1String(nameLabel));
    codeEdit = new ClickEdit(this);
    codeEdit->setObjectName(QLatin1String(code));
    currencyEdit = new QLineEdit(this);
    currencyEdit->setObjectName(QLatin1String(currency));
    currencyEdit->setReadOnly(true);
    rateEdit = new NumberEdit(5, false, this);
    rateEdit->setObjectName(QLatin1String(rate));
    amountEdit = new NumberEdit(2, false, this);
    amountEdit->setObjectName(QLatin1String(amount));
    const QStringList account = accountSamples();
    holdText(label, account[1]);
    holdText(codeEdit, account[0]);
    holdText(currencyEdit, account[2]);
    currencyEdit->setMaximumWidth(currencyEdit->minimumWidth());
    holdText(rateEdit, amountSample(5, 6));
    holdText(amountEdit, amountSample(2));
  };
  side("Borclu", "BorKod", "BorTip", "BrKur", "BRTut", Borclu, BorKod, BorTip, BrKur, BRTut);
  side("Alacakli", "AlKod", "AlTip", "ALKur", "ALTut", Alacakli, AlKod, AlTip, ALKur, ALTut);
  // Five explanation lines of at most 40 characters each. The first keeps the bare object name and
  // the rest are numbered from 2, so index 1 is MakIzahat2.
  for (int i = 0; i < 5; ++i) {
    MakIzahat[i] = new QLineEdit(this);
    MakIzahat[i]->setObjectName(i == 0 ? QStringLiteral("MakIzahat")
                                       : QStringLiteral("MakIzahat%1").arg(i + 1));
    MakIzahat[i]->setMaxLength(40);
    holdChars(MakIzahat[i]);
  }
  holdText(ENo, QStringLiteral("999999999"));
  for (DateEdit* e : {ETarih, VTarih}) holdText(e, dateSample());

  // Captions are clickable labels with a hand cursor, so each one acts as a trigger and not just
  // as a title.
  auto caption = [this](const char* name, const QString& text) {
    auto* l = new ClickLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  ClickLabel* debitCaption = caption("LabBorHes", QStringLiteral("BORÇLU HESAP"));
  ClickLabel* creditCaption = caption("LabAlHes", QStringLiteral("ALACAKLI HESAP"));
  ClickLabel* debitRate = caption("LabBrKur", QStringLiteral("Kur"));
  ClickLabel* creditRate = caption("LabAlKur", QStringLiteral("Kur"));
  ClickLabel* debitAmount = caption("LabBrTut", QStringLiteral("Tutar"));
  ClickLabel* creditAmount = caption("LabAlTut", QStringLiteral("Tutar"));
  // A side's title caption and its code field both open the account picker. The rate captions look
  // up the rate, and the amount captions convert the other side's amount into this one.
  connect(debitCaption, &ClickLabel::clicked, this, &TDekont::BorKodClick);
  connect(BorKod, &ClickEdit::clicked, this, &TDekont::BorKodClick);
  connect(creditCaption, &ClickLabel::clicked, this, &TDekont::AlKodClick);
  connect(AlKod, &ClickEdit::clicked, this, &TDekont::AlKodClick);
  connect(debitRate, &ClickLabel::clicked, this, &TDekont::BrKurClick);
  connect(creditRate, &ClickLabel::clicked, this, &TDekont::ALKurClick);
  connect(debitAmount, &ClickLabel::clicked, this, &TDekont::BRTutClick);
  connect(creditAmount, &ClickLabel::clicked, this, &TDekont::ALTutClick);
  connect(ETarih, &DateEdit::doubleClicked, this, &TDekont::ETarihClick);
  connect(VTarih, &DateEdit::doubleClicked, this, &TDekont::VTarihClick);
  // A typed document date moves the value date with it, as a picked one does.
  connect(ETarih, &DateEdit::dateEntered, this,
          [this](const QDate& typed) { VTarih->setDate(typed); });
  connect(EdOnay, &ClickEdit::doubleClicked, this, &TDekont::EdOnayDblClick);

  auto* tools = new QHBoxLayout;
  // Each entry holds the object name, text, tooltip and slot, and the loop makes the buttons in
  // array order, so the toolbar follows this order.
  const std::tuple<const char*, QString, QString, void (TDekont::*)()> buttons[] = {
      {"ButYeni", QStringLiteral("Yeni"), QStringLiteral(" Yeni Dekont No "),
       &TDekont::ButYeniClick},
      {"ButAc", QStringLiteral("Aç"), QStringLiteral(" Dekont Aç "), &TDekont::ButAcClick},
      {"ButKaydet", QStringLiteral("Kaydet"), QStringLiteral(" Kayıt "), &TDekont::ButKaydetClick},
      {"ButSil", QStringLiteral("Sil"), QStringLiteral(" Dekont Sil "), &TDekont::ButSilClick},
      {"ButYaz", QStringLiteral("Yazdır"), QStringLiteral(" Dekont Bas "), &TDekont::ButYazClick}};
  for (const auto& [name, text, hint, slot] : buttons) {
    QPushButton* b = toolButton(this, name, text, hint);
    connect(b, &QPushButton::clicked, this, slot);
    tools->addWidget(b);
  }
  tools->addStretch(1);
  QPushButton* close = toolButton(this, "ButSon", QStringLiteral("Kapat"), QString());
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  tools->addWidget(close);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("No"), this), 0, 0);
  head->addWidget(ENo, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("Tarih"), this), 0, 2);
  head->addWidget(ETarih, 0, 3);
  head->addWidget(new QLabel(QStringLiteral("Valör"), this), 0, 4);
  head->addWidget(VTarih, 0, 5);
  head->addWidget(new QLabel(QStringLiteral("Tipi"), this), 0, 6);
  head->addWidget(ComETip, 0, 7);
  head->addWidget(new QLabel(QStringLiteral("Onay"), this), 0, 8);
  head->addWidget(EdOnay, 0, 9);

  auto* sides = new QGridLayout;
  // Each side takes two grid rows. The first holds title, code, currency and a name spanning
  // columns 3 to 5; the second holds rate and amount with their right-aligned captions. Debit goes
  // at row 0, credit at row 2.
  auto placeSide = [&](int row, ClickLabel* title, QLabel* name, ClickEdit* code,
                       QLineEdit* currency, ClickLabel* rateCaption, NumberEdit* rate,
                       ClickLabel* amountCaption, NumberEdit* amount) {
    sides->addWidget(title, row, 0);
    sides->addWidget(code, row, 1);
    sides->addWidget(currency, row, 2);
    sides->addWidget(name, row, 3, 1, 3);
    sides->addWidget(rateCaption, row + 1, 1, Qt::AlignRight);
    sides->addWidget(rate, row + 1, 2, 1, 2);
    sides->addWidget(amountCaption, row + 1, 4, Qt::AlignRight);
    sides->addWidget(amount, row + 1, 5);
  };
  placeSide(0, debitCaption, Borclu, BorKod, BorTip, debitRate, BrKur, debitAmount, BRTut);
  placeSide(2, creditCaption, Alacakli, AlKod, AlTip, creditRate, ALKur, creditAmount, ALTut);

  auto* notes = new QVBoxLayout;
  notes->addWidget(new QLabel(QStringLiteral("Açıklama"), this));
  for (QLineEdit* e : MakIzahat) notes->addWidget(e);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(head);
  layout->addLayout(sides);
  layout->addLayout(notes);
  layout->addStretch(1);
  fitWindow(this);
  // Only these fields count as edits on their own; the name labels, currency fields and approval
  // mark are set by slots that call markChanged themselves.
  watchChanges({ETarih, VTarih, ComETip, BorKod, AlKod, BrKur, BRTut, ALKur, ALTut, MakIzahat[0],
                MakIzahat[1], MakIzahat[2], MakIzahat[3], MakIzahat[4]});

  // The one creation step of a screen: today's date in the date fields.
  ETarih->setText(fmt::shortDate(QDate::currentDate()));
  VTarih->setText(fmt::shortDate(QDate::currentDate()));
  // Number 0 means no voucher, so a FormShow that finds it clears the screen instead of opening
  // one.
  ENo->setText(QStringLiteral("0"));
}

// The read right '1' gates the screen. toLongLong gives 0 for empty or non-numeric text, so any
// such number lands in clear.
bool TDekont::FormShow() {
  if (!dm_.right(area::vouchers, '1')) return false;
  const qint64 number = ENo->text().toLongLong();
  if (number > 0) {
    openNumber(number);
  } else {
    clear();
  }
  return true;
}

// Resets everything but the two dates, which keep their last value. The empty loaded_ marks the
// screen as having no stored rows, as for a new number.
void TDekont::clear() {
  ENo->setText(QStringLiteral("0"));
  loaded_ = Fingerprint();
  // Index 1 is L because the list holds K, L, M, N in that order.
  ComETip->setCurrentIndex(1);  // "L"
  for (QLabel* l : {Borclu, Alacakli}) l->clear();
  // The initializer list needs one element type, hence the casts of the ClickEdit fields to
  // QLineEdit.
  for (QLineEdit* e : {static_cast<QLineEdit*>(BorKod), BorTip, static_cast<QLineEdit*>(AlKod),
                       AlTip, static_cast<QLineEdit*>(EdOnay)}) {
    e->clear();
  }
  for (NumberEdit* e : {BrKur, BRTut, ALKur, ALTut}) e->setValue(0);
  for (QLineEdit* e : MakIzahat) e->clear();
  // Every load, new voucher, save and delete starts here.
  markUnchanged();
}

// Copies a loaded voucher into the widgets without touching loaded_ or the lock; openNumber sets
// both afterwards. On a non-editable list, a kind other than K, L, M or N leaves the selection at
// L, where clear put it.
void TDekont::fill(const Voucher& v) {
  ENo->setText(QString::number(v.number));
  ETarih->setText(fmt::shortDate(v.date));
  VTarih->setText(fmt::shortDate(v.valueDate));
  ComETip->setCurrentText(v.kind);
  EdOnay->setText(v.approval);
  for (int i = 0; i < 5; ++i) MakIzahat[i]->setText(v.explanations[i]);
  auto side = [](const VoucherSide& s, QLabel* name, QLineEdit* code, QLineEdit* currency,
                 NumberEdit* rate, NumberEdit* amount) {
    name->setText(s.name);
    code->setText(s.code);
    currency->setText(s.currency);
    rate->setValue(s.rate);
    amount->setValue(s.amount);
  };
  side(v.debit, Borclu, BorKod, BorTip, BrKur, BRTut);
  side(v.credit, Alacakli, AlKod, AlTip, ALKur, ALTut);
}

// Reads the voucher back from the widgets. Non-numeric number text gives 0, dates go through
// fmt::parseShortDate, and each side is built in the order code, name, currency, rate, amount.
Voucher TDekont::voucher() const {
  Voucher v;
  v.number = ENo->text().toLongLong();
  v.date = fmt::parseShortDate(ETarih->text());
  v.valueDate = fmt::parseShortDate(VTarih->text());
  v.kind = ComETip->currentText();
  v.approval = EdOnay->text();
  v.debit = {BorKod->text(), Borclu->text(), BorTip->text(), BrKur->value(), BRTut->value()};
  v.credit = {AlKod->text(), Alacakli->text(), AlTip->text(), ALKur->value(), ALTut->value()};
  for (int i = 0; i < 5; ++i) v.explanations[i] = MakIzahat[i]->text();
  return v;
}

// Kind, rates, amounts, dates and explanations become read-only when locked. Account picking is
// gated by mayChange instead, and the approval mark by EdOnayDblClick.
void TDekont::updateLock() {
  locked_ = vouchers::isLocked(EdOnay->text(), dm_.periodIsClosed());
  ComETip->setEnabled(!locked_);
  for (NumberEdit* e : {BrKur, BRTut, ALKur, ALTut}) e->setReadOnly(locked_);
  for (DateEdit* e : {ETarih, VTarih}) e->setReadOnly(locked_);
  for (QLineEdit* e : MakIzahat) e->setReadOnly(locked_);
}

// Field edits need an open period, an unlocked voucher and the change right '2'.
bool TDekont::mayChange() const {
  return !dm_.periodIsClosed() && !locked_ && dm_.right(area::vouchers, '2');
}

// The save's own gates: past them only the voucher's contents can be refused.
bool TDekont::maySaveChanges() const {
  return !dm_.periodIsClosed() && (!locked_ || dm_.right(area::userType, '3')) &&
         dm_.right(area::vouchers, '2');
}

// Needs the change right, then the consent of mayReplaceShown. If no number is taken, ENo stays at
// the 0 written by clear. updateLock runs either way, so the lock is worked out again from the now
// empty approval mark.
void TDekont::ButYeniClick() {
  if (!dm_.right(area::vouchers, '2')) {
    ui_.message(caption::error, msg::noRight);
    return;
  }
  if (!mayReplaceShown()) return;
  clear();
  try {
    ENo->setText(QString::number(takeNextNumber(dm_.connection())));
  } catch (const Failure&) {
    // No number, no message: the screen stays empty and the clerk tries again.
  }
  updateLock();
}

void TDekont::ButAcClick() {
  if (!dm_.right(area::vouchers, '2')) {
    ui_.message(caption::error, msg::noRight);
    return;
  }
  if (!mayReplaceShown()) return;
  const auto number = program_.askDocumentNumber();
  if (!number) return;
  openNumber(*number);
}

// Clears first, so a refused load leaves an empty screen with no loaded rows. Only a successful
// load fills the widgets, records loaded_ and recomputes the lock.
void TDekont::openNumber(qint64 number) {
  clear();
  const vouchers::Loaded loaded = vouchers::load(dm_.connection(), number);
  if (loaded.refusal) {
    ui_.message(loaded.refusal->caption, loaded.refusal->text);
    return;
  }
  fill(*loaded.voucher);
  loaded_ = loaded.fingerprint;
  updateLock();
}

// Takes the account chosen in the search. Its name, code and currency go to the chosen side,
// leaveAccount may set the rate, and markChanged is called because those fields are not watched.
void TDekont::chooseAccount(bool debit) {
  if (!mayChange()) return;
  const auto chosen = program_.searchAccount();
  if (!chosen) return;
  (debit ? Borclu : Alacakli)->setText(chosen->name);
  (debit ? BorKod : AlKod)->setText(chosen->code);
  (debit ? BorTip : AlTip)->setText(chosen->currency);
  leaveAccount(debit);
  markChanged();
}

void TDekont::leaveAccount(bool debit) {
  // fixedRate gives a value only for a currency with a fixed rate; any other currency keeps
  // whatever rate the side already had.
  if (auto fixed = vouchers::fixedRate((debit ? BorTip : AlTip)->text())) {
    (debit ? BrKur : ALKur)->setValue(*fixed);
  }
}

// Looks up the rate for the side's currency on the document date, not the value date. The busy
// cursor lasts until the method ends.
void TDekont::lookUpRate(bool debit) {
  BusyCursor busy(ui_);
  const double rate = vouchers::lookUpRate(dm_.connection(), fmt::parseShortDate(ETarih->text()),
                                           (debit ? BorTip : AlTip)->text());
  (debit ? BrKur : ALKur)->setValue(rate);
  markChanged();
}

// Fills one side's amount from the other side: for debit, the credit amount at the credit rate is
// converted at the debit rate. An empty result from vouchers::convert leaves the amount as it was.
void TDekont::convertInto(bool debit) {
  const auto converted = debit ? vouchers::convert(ALTut->value(), ALKur->value(), BrKur->value())
                               : vouchers::convert(BRTut->value(), BrKur->value(), ALKur->value());
  if (!converted) return;
  (debit ? BRTut : ALTut)->setValue(*converted);
  markChanged();
}

// Opened by a double click. The picker starts at the current document date, and the chosen date
// goes into both fields.
void TDekont::ETarihClick() {
  if (!mayChange()) return;
  if (auto chosen = program_.pickDate(fmt::parseShortDate(ETarih->text()))) {
    ETarih->setText(fmt::shortDate(*chosen));
    VTarih->setText(fmt::shortDate(*chosen));
    markChanged();
  }
}

void TDekont::VTarihClick() {
  if (!mayChange()) return;
  const QDate documentDate = fmt::parseShortDate(ETarih->text());
  if (auto chosen = program_.pickDate(documentDate)) {
    // A value date before the document date is dropped without a message: with the document date
    // on the 10th, picking the 9th changes nothing, while picking the 10th is taken.
    if (*chosen >= documentDate) {
      VTarih->setText(fmt::shortDate(*chosen));
      markChanged();
    }
  }
}

// Toggles the approval mark between X and empty; any one-character text counts as set, so a typed
// Y is cleared too. Refused in a closed period, and on a locked voucher unless the user has type
// right '3'.
void TDekont::EdOnayDblClick() {
  if (dm_.periodIsClosed() || (locked_ && !dm_.right(area::userType, '3'))) {
    ui_.message(caption::error, msg::noRight);
    return;
  }
  EdOnay->setText(EdOnay->text().isEmpty() ? QStringLiteral("X") : QString());
  updateLock();
  markChanged();
}

// Saves what the screen shows. checkSave decides using locked_, save checks the stored rows
// against loaded_, and the screen clears only after a save that went through.
void TDekont::ButKaydetClick() {
  const Voucher v = voucher();
  if (auto refused = vouchers::checkSave(v, dm_, locked_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  try {
    vouchers::save(dm_.connection(), v, dm_.userId, loaded_);
  } catch (const ChangedElsewhere& e) {
    // The clerk's typing stays on screen to be looked at; the message says to open it again.
    ui_.message(caption::warning, e.text());
    return;
  } catch (const Failure& e) {
    ui_.message(caption::error, msg::saveFailed, Buttons::Ok, e.text());
    return;
  }
  emit program_.documentsChanged();
  ui_.message(caption::done, msg::saved);
  clear();
}

// Deletes the stored voucher with the shown number, after checkRemove and a Yes. A
// ChangedElsewhere keeps the screen; a plain Failure shows its error and still clears.
void TDekont::ButSilClick() {
  const qint64 number = ENo->text().toLongLong();
  if (auto refused = vouchers::checkRemove(number, dm_, locked_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  if (ui_.message(caption::confirm, QStringLiteral("Bu Dekont Kayıtlardan Silinecek ?"),
                  Buttons::YesNo) != Answer::Yes) {
    return;
  }
  try {
    vouchers::remove(dm_.connection(), number, loaded_);
    emit program_.documentsChanged();
    ui_.message(caption::done, msg::deleted);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text());
    return;
  } catch (const Failure& e) {
    ui_.message(caption::error, msg::deleteFailed, Buttons::Ok, e.text());
  }
  clear();
}

// Prints what is on screen as displayed text, not what is stored. A number below 1 or two equal
// codes stop it, and two empty codes count as equal.
void TDekont::ButYazClick() {
  if (ENo->text().toLongLong() < 1) {
    ui_.message(caption::error, msg::invalidNumber);
    return;
  }
  if (BorKod->text() == AlKod->text()) {
    ui_.message(caption::error, QStringLiteral("Borçlu ve Alacaklı Hesaplar AYNI !"));
    return;
  }
  VoucherPage page;
  page.number = ENo->text();
  page.date = ETarih->text();
  page.valueDate = VTarih->text();
  page.title = vouchers::printedTitle(ComETip->currentText());
  for (int i = 0; i < 4; ++i) page.explanations[i] = MakIzahat[i]->text();
  page.debitName = Borclu->text();
  page.debitCode = BorKod->text();
  page.debitCurrency = BorTip->text();
  page.debitRate = BrKur->text();
  page.debitAmount = BRTut->text();
  page.creditName = Alacakli->text();
  page.creditCode = AlKod->text();
  page.creditCurrency = AlTip->text();
  page.creditRate = ALKur->text();
  page.creditAmount = ALTut->text();
  program_.dekontYaz->preview(page);
}

// The show step reads the number and opens it after its rights gate, so one read serves.
void TDekont::open(qint64 number) {
  ENo->setText(QString::number(number));
  openModal();
}

}  // namespace tolvek
