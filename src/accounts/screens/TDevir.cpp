/*
 * Edits the opening balance of one account, dated on the company opening date held by dm_. open()
 * fills the read-only account fields and the stored debit or credit amount, then shows the screen
 * modally. But_KaydetClick builds an OpeningBalance from the fields and saves it against loaded_,
 * the fingerprint taken when the rows were read. When the save finds the rows changed elsewhere it
 * shows a warning and stores nothing. After a successful save, loaded_ holds the new fingerprint,
 * and documentsChanged tells other screens, such as TFormMhr, to reread.
 */
#include "accounts/screens/TDevir.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/Account.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TDevir::TDevir(Program& program)
    : Screen(program, QStringLiteral("TDevir"), QStringLiteral("Cari Hesap Devir")) {
  auto readOnly = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
  };
  EdKod = readOnly("EdKod");
  EdTanim = readOnly("EdTanim");
  EdTip = readOnly("EdTip");
  EdTarih = readOnly("EdTarih");
  // The account fields are sized to their column widths in the tlvkh table. The date is sized to a
  // date sample.
  const std::pair<QLineEdit*, const char*> widths[] = {
      {EdKod, "HESAPKOD"}, {EdTanim, "TANIM"}, {EdTip, "TIP"}};
  for (const auto& [edit, column] : widths) {
    holdChars(edit, schema::width(QStringLiteral("tlvkh"), QLatin1String(column)));
  }
  holdText(EdTarih, dateSample());
  RadBA = new RadioGroup(QString(), {QStringLiteral("Borc"), QStringLiteral("Alacak")}, this);
  RadBA->setObjectName(QStringLiteral("RadBA"));
  // Index 0 is Borc (debit) and index 1 is Alacak (credit). open() and the save use the same
  // mapping.
  RadBA->setItemIndex(0);
  // The amount edit takes two decimals.
  BRTut = new NumberEdit(2, false, this);
  BRTut->setObjectName(QStringLiteral("BRTut"));
  holdText(BRTut, amountSample(2));
  auto* save = namedButton(this, "But_Kaydet", QStringLiteral("Kaydet"));
  auto* close = namedButton(this, "BitBtn1", QStringLiteral("&Kapat"));
  connect(save, &QPushButton::clicked, this, &TDevir::But_KaydetClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Hesap Kodu"), EdKod);
  form->addRow(QStringLiteral("Hesap Adı"), EdTanim);
  form->addRow(QStringLiteral("Döviz"), EdTip);
  form->addRow(QStringLiteral("Tarih"), EdTarih);
  form->addRow(RadBA);
  form->addRow(QStringLiteral("Tutar"), BRTut);
  form->addRow(save, close);
  fitWindow(this);
  watchChanges({RadBA, BRTut});
}

// Opening the screen needs right '3' in area 1.
bool TDevir::FormShow() { return dm_.right(1, '3'); }

// Pending changes may be saved only when checkOpening reports no refusal.
bool TDevir::maySaveChanges() const { return !accounts::checkOpening(dm_); }

void TDevir::open(const QString& accountCode) {
  // Before the rows: a save that lands between the reads makes this screen's save a refusal.
  loaded_ = accounts::openingFingerprint(dm_.connection(), accountCode);
  const auto account = accounts::find(dm_.connection(), accountCode);
  const auto stored = accounts::opening(dm_.connection(), accountCode);
  EdKod->setText(accountCode);
  // An unknown account code leaves the name and currency empty.
  EdTanim->setText(account ? account->TANIM : QString());
  EdTip->setText(account ? account->TIP : QString());
  EdTarih->setText(fmt::shortDate(dm_.openingDate));
  // Without a stored row the edits start empty: another account's amount must not be offered.
  RadBA->setItemIndex(stored && stored->side == Side::Credit ? 1 : 0);
  BRTut->setValue(stored ? stored->amount : 0);
  openModal();
}

void TDevir::But_KaydetClick() {
  if (auto refused = accounts::checkOpening(dm_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  accounts::OpeningBalance o;
  o.account = EdKod->text();
  o.currency = EdTip->text();
  // The date is parsed back from the text that open() formatted from dm_.openingDate.
  o.date = fmt::parseShortDate(EdTarih->text());
  o.side = RadBA->itemIndex() == 1 ? Side::Credit : Side::Debit;
  o.amount = BRTut->value();
  try {
    // The fingerprint returned by the save replaces loaded_, so saving again from the same screen
    // compares against this save and not against the first read.
    loaded_ = accounts::saveOpening(dm_.connection(), o, dm_.userId, loaded_);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text());
    return;
  }
  markUnchanged();
  emit program_.documentsChanged();
  ui_.message(caption::done, QStringLiteral("Devir Kaydedildi !"));
}

}  // namespace tolvek
