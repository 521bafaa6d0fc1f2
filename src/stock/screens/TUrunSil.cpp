/*
 * A deletion window over CatalogueLists, opened without a filter. Group deletion and product
 * deletion follow the same steps: the rights check, a check that the search found its code, the
 * stock check for deletion, a yes/no confirmation, the removal, which can still refuse, and then a
 * reload of the affected list. Any refusal shows its message and stops, leaving the lists as they
 * were.
 */
#include "stock/screens/TUrunSil.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "stock/Catalogue.h"
#include "stock/StockPanel.h"
#include "stock/screens/CatalogueLists.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TUrunSil::TUrunSil(Program& program)
    : Screen(program, QStringLiteral("TUrunSil"), QStringLiteral("Stok Hesap Sil")) {
  lists = new CatalogueLists(this, dm_.connection());
  ButYenGrup = namedButton(this, "ButYenGrup", QStringLiteral("&Grup Sil"));
  ButYenUr = namedButton(this, "ButYenUr", QStringLiteral("&Urün Sil"));
  auto* cancel = namedButton(this, "ButCancel", QStringLiteral("Vazgeç"));
  connect(ButYenGrup, &QPushButton::clicked, this, &TUrunSil::ButYenGrupClick);
  connect(ButYenUr, &QPushButton::clicked, this, &TUrunSil::ButYenUrClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* search = new QFormLayout;
  search->addRow(QStringLiteral("Ürün Grubu"), lists->Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButYenGrup);
  buttons->addWidget(ButYenUr);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(lists->DBGrid1, 1);
  layout->addWidget(lists->DBGrid2, 1);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TUrunSil::FormShow() {
  lists->open();
  return true;
}

void TUrunSil::FormClose() { lists->close(); }

bool TUrunSil::permitted() {
  // Either right is enough; when both fail a warning is shown and false returned.
  if (dm_.right(area::stockPlan, '3') || dm_.right(area::userType, '3')) return true;
  ui_.message(caption::warning, msg::notPermitted);
  return false;
}

bool TUrunSil::searchFound() {
  // The confirmation does not name the code: a row left current by a search that found nothing
  // would be deleted in place of the one typed.
  if (lists->notFound().isEmpty()) return true;
  ui_.message(caption::error, stock::unknownGroup(lists->notFound()));
  lists->Edit1->setFocus();
  lists->Edit1->selectAll();
  return false;
}

void TUrunSil::ButYenGrupClick() {
  if (!permitted() || !searchFound()) return;
  // Read only after searchFound, so the code is the group the clerk searched for.
  const QString code = lists->currentGroup().GrupKodu;
  if (auto refused = stock::checkGroupDelete(dm_.connection(), code)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  // Anything but Yes leaves the group in place.
  if (ui_.message(caption::attention, msg::confirmDelete, Buttons::YesNo) != Answer::Yes) return;
  // The removal can still refuse after the confirmation; the lists are then not reloaded.
  if (auto refused = stock::removeGroup(dm_.connection(), code)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  lists->reloadGroups();
  ui_.message(caption::error, msg::codeDeleted);
}

void TUrunSil::ButYenUrClick() {
  if (!permitted() || !searchFound()) return;
  // A product is identified by its group code and product code together.
  const Product p = lists->currentProduct();
  if (auto refused = stock::checkProductDelete(dm_.connection(), p.GrupKodu, p.UrunKodu)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  if (ui_.message(caption::attention, msg::confirmDelete, Buttons::YesNo) != Answer::Yes) return;
  if (auto refused = stock::removeProduct(dm_.connection(), p.GrupKodu, p.UrunKodu)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  // Only the products are reloaded; the group list has not changed.
  lists->reloadProducts();
  ui_.message(caption::error, msg::codeDeleted);
}

}  // namespace tolvek
