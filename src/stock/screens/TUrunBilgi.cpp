/*
 * A stock accounts window built around CatalogueLists, which owns the group search edit and both
 * grids. FormShow checks the user-type right and opens the lists with groupFilter. FormClose,
 * whatever the outcome, writes the current group and product to dm_.productChoice, empties the
 * filter and closes the lists. OK and activation accept only when the last search found a group.
 * The new group and new product buttons first pass stock::checkCardEdit, open their screens, and
 * then reload the groups.
 */
#include "stock/screens/TUrunBilgi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "stock/Catalogue.h"
#include "stock/StockPanel.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TDepoGor.h"
#include "stock/screens/TDetayBilgi.h"
#include "stock/screens/TUrunGrup.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TUrunBilgi::TUrunBilgi(Program& program)
    : Screen(program, QStringLiteral("TUrunBilgi"), QStringLiteral("Stok Hesaplar")) {
  // Together with But_Ok's setDefault below, Enter reaches But_OkClick.
  setEnterKey(EnterKey::DefaultButton);
  lists = new CatalogueLists(this, dm_.connection());
  // An alias of the lists' own search edit; the window only places it in its layout.
  Edit1 = lists->Edit1;
  ButYenGrup = namedButton(this, "ButYenGrup", QStringLiteral("Yeni &Grup"));
  ButYenUr = namedButton(this, "ButYenUr", QStringLiteral("Yeni &Urün"));
  But_Ok = namedButton(this, "But_Ok", QStringLiteral("Tamam"));
  But_Ok->setDefault(true);
  ButCancel = namedButton(this, "ButCancel", QStringLiteral("Vazgeç"));
  But_Depolar = new QToolButton(this);
  But_Depolar->setObjectName(QStringLiteral("But_Depolar"));
  But_Depolar->setText(QStringLiteral("Depolar"));
  But_Depolar->setToolTip(QStringLiteral(" Stok Depo Mevcutları "));
  connect(But_Depolar, &QToolButton::clicked, this, &TUrunBilgi::But_DepolarClick);
  connect(ButYenGrup, &QPushButton::clicked, this, &TUrunBilgi::ButYenGrupClick);
  connect(ButYenUr, &QPushButton::clicked, this, &TUrunBilgi::ButYenUrClick);
  connect(But_Ok, &QPushButton::clicked, this, &TUrunBilgi::But_OkClick);
  connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
  // An activated row takes the same path as OK, including the check on a failed search.
  connect(lists, &CatalogueLists::activated, this, &TUrunBilgi::But_OkClick);

  auto* search = new QHBoxLayout;
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Ürün Grubu"), Edit1);
  search->addLayout(form, 1);
  search->addWidget(But_Depolar);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButYenGrup);
  buttons->addWidget(ButYenUr);
  buttons->addStretch(1);
  buttons->addWidget(But_Ok);
  buttons->addWidget(ButCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(lists->DBGrid1, 1);
  layout->addWidget(lists->DBGrid2, 1);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TUrunBilgi::FormShow() {
  // Without right '1' in the user-type area the window still runs its close step, so productChoice
  // is written and the filter emptied before it refuses to show.
  if (!dm_.right(area::userType, '1')) {
    FormClose();  // closing at once is a close too: the answer is written, the filter emptied
    return false;
  }
  lists->open(groupFilter);
  return true;
}

void TUrunBilgi::FormClose() {
  // However the window closes, the current rows are the answer; callers test for OK.
  const Group g = lists->currentGroup();
  const Product p = lists->currentProduct();
  // The group's VAT rate is an integer in Group and is stored here as a double.
  dm_.productChoice = {g.GrupKodu, g.Tanim,    p.UrunKodu,
                       p.Tanim,    p.BirimMik, static_cast<double>(g.KDV)};
  groupFilter.clear();
  lists->close();
}

void TUrunBilgi::But_OkClick() {
  // After a code that no group starts with, the row still current is the one before it: not what
  // the clerk typed, so not an answer.
  if (!lists->notFound().isEmpty()) {
    ui_.message(caption::error, stock::unknownGroup(lists->notFound()));
    Edit1->setFocus();
    Edit1->selectAll();
    return;
  }
  accept();
}

// Opens the depot stock view for the current group's code; that code is empty when no group is
// current.
void TUrunBilgi::But_DepolarClick() { program_.depoGor->open(lists->currentGroup().GrupKodu); }

void TUrunBilgi::ButYenGrupClick() {
  if (auto refused = stock::checkCardEdit(dm_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  // The group card runs modally; reloading afterwards lists any group it saved.
  program_.urunGrup->openModal();
  lists->reloadGroups();
}

void TUrunBilgi::ButYenUrClick() {
  if (auto refused = stock::checkCardEdit(dm_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  const Group g = lists->currentGroup();
  // With no current group there is no group to put a product under, so nothing opens.
  if (g.GrupKodu.isEmpty()) return;
  program_.detayBilgi->open(g.GrupKodu, stock::unitFactor(g));
  lists->reloadGroups();
}

}  // namespace tolvek
