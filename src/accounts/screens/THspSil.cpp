/*
 * Account deletion dialog over the whole chart. The picker lists every account. Before
 * accounts::remove runs, Hesap Sil checks the right, the search text, whether the account may be
 * deleted, and the clerk's confirmation. After a deletion the list is reloaded at the same
 * position, and Program::accountsChanged lets other account lists follow.
 */
#include "accounts/screens/THspSil.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/Account.h"
#include "accounts/screens/AccountPicker.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

THspSil::THspSil(Program& program)
    : Screen(program, QStringLiteral("THspSil"), QStringLiteral("Hesap Arama")) {
  setEnterKey(EnterKey::DefaultButton);
  // The whole chart: the user's account prefixes do not apply here.
  picker = new AccountPicker(
      this, {QStringLiteral("HESAP KODU"), QStringLiteral("HESAP ADI"), QStringLiteral("TIP")},
      [this](accounts::Order order) {
        // An empty AccountRestriction is used here, unlike the search dialog, which uses the
        // session's restriction.
        return accounts::list(dm_.connection(), order, AccountRestriction());
      });
  auto* remove = namedButton(this, "ButHesP", QStringLiteral("Hesap &Sil"));
  auto* close = namedButton(this, "ButSon", QStringLiteral("Vazgeç"));
  connect(remove, &QPushButton::clicked, this, &THspSil::ButHesPClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* search = new QFormLayout;
  search->addRow(QStringLiteral("&Alan"), picker->ComboBox1);
  search->addRow(QStringLiteral("&Bilgi"), picker->Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(remove);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(picker->DBGrid1, 1);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool THspSil::FormShow() {
  // Opening asks no right; level '3' of right 8 is asked only when deleting.
  picker->open();
  return true;
}

void THspSil::FormClose() { picker->clear(); }

void THspSil::ButHesPClick() {
  // The code is read before any check, so every step below acts on the same row.
  const QString code = picker->current().HESAPKOD;
  if (!dm_.right(8, '3')) {
    ui_.message(caption::warning, msg::notPermitted);
    return;
  }
  // The confirmation does not name the code: a row left current by a search that found nothing
  // would be deleted in place of the one typed.
  if (!picker->notFound().isEmpty()) {
    ui_.message(caption::error, picker->notFoundText());
    picker->Edit1->setFocus();
    picker->Edit1->selectAll();
    return;
  }
  // checkDelete refuses before the clerk is asked. remove can still refuse afterwards, and then
  // nothing below runs.
  if (auto refused = accounts::checkDelete(dm_.connection(), code)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  if (ui_.message(caption::attention, msg::confirmDelete, Buttons::YesNo) != Answer::Yes) {
    return;
  }
  if (auto refused = accounts::remove(dm_.connection(), code)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  const int row = picker->currentRow();
  picker->reload();
  // The same index stays selected, so the row after the deleted one becomes current. After
  // deleting the last row, the new last row is chosen; an emptied list gets -1.
  picker->selectRow(std::min(row, static_cast<int>(picker->rows().size()) - 1));
  emit program_.accountsChanged();
  ui_.message(caption::error, msg::codeDeleted);
}

}  // namespace tolvek
