/*
 * A small modal prompt with one line edit for a document number and OK and Cancel; the screen
 * neither checks nor converts the text, which Program::askDocumentNumber parses after acceptance.
 */
#include "app/screens/TEvrak_No.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

TEvrak_No::TEvrak_No(Program& program)
    : Screen(program, QStringLiteral("TEvrak_No"), QStringLiteral("Evrak Okuma")) {
  // With Enter going to the default button (OK), typing a number and pressing Enter accepts the
  // prompt.
  setEnterKey(EnterKey::DefaultButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Evrak Numarasını Girin"), this));
  Ev_No = new QLineEdit(this);
  Ev_No->setObjectName(QStringLiteral("Ev_No"));
  holdText(Ev_No, QStringLiteral("999999999"));
  layout->addWidget(Ev_No);
  auto* ok = namedButton(this, "OkBtn", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("Vazgeç"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  fitWindow(this);
}

}  // namespace tolvek
