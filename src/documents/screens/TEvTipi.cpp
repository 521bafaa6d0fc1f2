/*
 * Builds the modal kind chooser, whose radio group setItems replaces while the Tamam and Vazgeç
 * buttons stay. The group sits in its own inner layout, place_, above the buttons, so each new
 * group lands in the same spot.
 */
#include "documents/screens/TEvTipi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "documents/Document.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Collects each kind's display text in list order, so a radio index matches a position in the
// kinds vector.
QStringList texts(const std::vector<documents::Kind>& kinds) {
  QStringList out;
  for (const documents::Kind& k : kinds) out << k.text;
  return out;
}
}  // namespace

TEvTipi::TEvTipi(Program& program)
    : Screen(program, QStringLiteral("TEvTipi"), QStringLiteral("Evrak Tipi")) {
  setEnterKey(EnterKey::DefaultButton);
  auto* layout = new QVBoxLayout(this);
  place_ = new QVBoxLayout;
  layout->addLayout(place_);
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
  // Must be null before the first setItems, which deletes the current group; deleting a null
  // pointer does nothing.
  EvTip = nullptr;
  // The longest list any caller puts in, so that the default size holds every list.
  setItems(texts(documents::kinds(DocumentSide::Sale)));
  fitWindow(this);
}

bool TEvTipi::FormShow() {
  // Focuses the chosen item's button; when no button comes back, the focus is left where it was.
  if (QRadioButton* chosen = EvTip->button(EvTip->itemIndex())) chosen->setFocus();
  return true;
}

void TEvTipi::setItems(const QStringList& items) {
  // Drops the old group and its buttons, so place_ holds a single group; the earlier choice does
  // not carry over to the new items.
  delete EvTip;
  EvTip = new RadioGroup(QStringLiteral("Evrak Tipi "), items, this);
  EvTip->setObjectName(QStringLiteral("EvTip"));
  place_->addWidget(EvTip);
  EvTip->setItemIndex(0);
}

}  // namespace tolvek
