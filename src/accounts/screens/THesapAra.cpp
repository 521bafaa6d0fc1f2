/*
 * Account search dialog. An AccountPicker lists the accounts that the session's restriction
 * allows, and three read-only fields echo the picker's current row. Whenever the dialog closes,
 * FormClose writes that row into dm_.accountSearch. Pressing OK, activating a grid row, or
 * pressing Enter on the default button all go through But_OkClick, which refuses a search text
 * that matched nothing. Opening the dialog needs level '1' of right 8. Defining an account from
 * here needs level '2', and the new account reaches the list through Program::accountsChanged.
 */
#include "accounts/screens/THesapAra.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/THesapPlan.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Errors.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

THesapAra::THesapAra(Program& program)
    : Screen(program, QStringLiteral("THesapAra"), QStringLiteral("Hesap Arama")) {
  // Enter is bound to the default button, so Enter in the search field confirms the current row
  // the same way OK does.
  setEnterKey(EnterKey::DefaultButton);
  picker = new AccountPicker(
      this, {QStringLiteral("HESAPKOD"), QStringLiteral("TANIM"), QStringLiteral("TIP")},
      [this](accounts::Order order) {
        // The list is narrowed by the session's account restriction, so the clerk finds only the
        // accounts they may use; the deletion dialog lists the whole chart instead.
        return accounts::list(dm_.connection(), order, dm_.restriction);
      });
  auto readOnly = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
  };
  EditKod = readOnly("EditKod");
  EditAdi = readOnly("EditAdi");
  EditTip = readOnly("EditTip");
  const QStringList samples = accountSamples();
  holdText(EditKod, samples[0]);
  holdText(EditAdi, samples[1]);
  holdText(EditTip, samples[2]);
  auto* ok = namedButton(this, "But_Ok", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "But_Cancel", QStringLiteral("Vazgeç"));
  auto* define = namedButton(this, "ButHesP", QStringLiteral("&Hesap Tanım"));
  connect(ok, &QPushButton::clicked, this, &THesapAra::But_OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(define, &QPushButton::clicked, this, &THesapAra::ButHesPClick);
  connect(picker, &AccountPicker::activated, this, &THesapAra::But_OkClick);
  connect(picker, &AccountPicker::currentChanged, this, &THesapAra::showCurrent);
  // An account defined through "Hesap Tanım", or anywhere else, is in the list at once.
  connect(&program, &Program::accountsChanged, this, [this] {
    // The list reloads only while the dialog is open; a closed dialog is filled afresh by
    // picker->open() in FormShow.
    if (isOpen()) picker->reloadKeeping();
  });

  auto* search = new QFormLayout;
  search->addRow(QStringLiteral("&Alan"), picker->ComboBox1);
  search->addRow(QStringLiteral("&Bilgi"), picker->Edit1);
  auto* fields = new QHBoxLayout;
  fields->addWidget(EditKod);
  fields->addWidget(EditAdi, 1);
  fields->addWidget(EditTip);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(define);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(picker->DBGrid1, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool THesapAra::FormShow() {
  // Without the right, false is answered before the picker is opened or filled.
  if (!dm_.right(8, '1')) return false;
  picker->open();
  // The fields are filled from the row that is current right after opening, not only when the
  // current row later changes.
  showCurrent();
  return true;
}

void THesapAra::showCurrent() {
  const Account a = picker->current();
  EditKod->setText(a.HESAPKOD);
  EditAdi->setText(a.TANIM);
  EditTip->setText(a.TIP);
}

void THesapAra::FormClose() {
  // However the dialog closes, the current row is the result; callers test for OK.
  const Account a = picker->current();
  dm_.accountSearch = {a.HESAPKOD, a.TANIM, a.TIP};
  picker->clear();
}

void THesapAra::But_OkClick() {
  // After a text that no account starts with, the row still current is the one before it: not
  // what the clerk typed, so not an answer.
  if (!picker->notFound().isEmpty()) {
    ui_.message(caption::error, picker->notFoundText());
    picker->Edit1->setFocus();
    picker->Edit1->selectAll();
    return;
  }
  accept();
}

void THesapAra::ButHesPClick() {
  // This asks the same level '2' of right 8 that the account card's own FormShow asks.
  if (!dm_.right(8, '2')) {
    ui_.message(caption::error, msg::noRight);
    return;
  }
  program_.hesapPlan->openModal();
}

}  // namespace tolvek
