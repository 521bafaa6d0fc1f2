/*
 * Builds the modal state chooser: a radio group lists the text of each state from
 * documents::states(), Tamam accepts the dialog and Vazgeç rejects it. Enter presses the default
 * button, so Enter accepts the state that is chosen.
 */
#include "documents/screens/TEvIslem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "documents/Document.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

TEvIslem::TEvIslem(Program& program)
    : Screen(program, QStringLiteral("TEvIslem"), QStringLiteral("Evrak Durumu")) {
  setEnterKey(EnterKey::DefaultButton);
  QStringList items;
  // The radio items follow the order of documents::states(), so the chosen index is a position in
  // that list.
  for (const documents::Kind& s : documents::states()) items << s.text;
  EvIsTip = new RadioGroup(QStringLiteral("Evrak İşlem Durumu"), items, this);
  EvIsTip->setObjectName(QStringLiteral("EvIsTip"));
  auto* ok = namedButton(this, "OkBtn", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("Vazgeç"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EvIsTip);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TEvIslem::FormShow() {
  // Resets to the first state on every showing, so a choice from an earlier opening is not kept.
  EvIsTip->setItemIndex(0);
  EvIsTip->button(0)->setFocus();
  return true;
}

}  // namespace tolvek
