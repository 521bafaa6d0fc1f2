/*
 * Builds the login dialog. The main window fills its fields before opening it and reads them once
 * it is accepted. OK and Cancel only close the dialog, so the caller does every check.
 */
#include "app/screens/TKimlikGir.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Makes one named line edit with at most maxLength characters, masked as a password when asked,
// and reserves its width with holdChars.
QLineEdit* field(QWidget* parent, const char* name, int maxLength, bool masked) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(maxLength);
  if (masked) e->setEchoMode(QLineEdit::Password);
  holdChars(e);
  return e;
}
}  // namespace

TKimlikGir::TKimlikGir(Program& program)
    : Screen(program, QStringLiteral("TKimlikGir"), QStringLiteral("Giris Parametreleri")) {
  // The last login's name, period and code are filled in: the password and Enter log in.
  setEnterKey(EnterKey::DefaultButton);
  // The name and both passwords take up to 16 characters; the period and the firm code take up to
  // 4.
  EditAd = field(this, "EditAd", 16, false);
  EditPas1 = field(this, "EditPas1", 16, true);
  EditPas2 = field(this, "EditPas2", 16, true);
  EDonem = field(this, "EDonem", 4, false);
  EKodu = field(this, "EKodu", 4, false);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Kullanıcı Adı"), EditAd);
  form->addRow(QStringLiteral("Şifre"), EditPas1);
  form->addRow(QStringLiteral("Yeni Şifre"), EditPas2);
  form->addRow(QStringLiteral("Dönem"), EDonem);
  form->addRow(QStringLiteral("Kodu"), EKodu);
  auto* ok = namedButton(this, "OkBtn", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("Vazgeç"));
  connect(ok, &QPushButton::clicked, this, &TKimlikGir::OkClick);
  connect(cancel, &QPushButton::clicked, this, &TKimlikGir::VazgecClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TKimlikGir::FormShow() {
  (EditAd->text().isEmpty() ? EditAd : EditPas1)->setFocus();
  return true;
}

}  // namespace tolvek
