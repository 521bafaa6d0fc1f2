/*
 * Drives the group list, the product list of its current group, and the code search above them as
 * one unit. open reads the groups with the filter, shows them and moves to the first row. After
 * that, every change of the group grid's current row reloads the products, except inside moveTo,
 * which reads them once itself after selecting. placing_ is set around each programmatic
 * setCurrentIndex, so only the clerk's own moves and presses clear the remembered not-found text.
 * After close, reloadGroups and reloadProducts do nothing until the next open.
 */
#include "stock/screens/CatalogueLists.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>

#include "data/Format.h"
#include "data/Schema.h"
#include "data/TurkishText.h"
#include "stock/Catalogue.h"
#include "ui/Fit.h"
#include "ui/TextTableModel.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Sample text as wide as the schema allows for the column, used to size a grid column.
QString chars(const char* table, const char* column) {
  return nameSample(schema::width(QLatin1String(table), QLatin1String(column)));
}
const QString kLengthFormat = QStringLiteral("###,###,###,##0");
const QString kQuantityFormat = QStringLiteral("###,###,###,##0.0000");
}  // namespace

CatalogueLists::CatalogueLists(QWidget* parent, Connection& connection)
    : QObject(parent), connection_(connection) {
  Edit1 = new QLineEdit(parent);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  limitToColumn(Edit1, QStringLiteral("tlvku"), QStringLiteral("GrupKodu"));
  holdChars(Edit1);
  groupModel_ = new TextTableModel(
      {QStringLiteral("Grup Kodu"), QStringLiteral("Grup Adı"), QStringLiteral("Muhasebe Kodu")},
      this);
  DBGrid1 = readOnlyGrid(parent, "DBGrid1", groupModel_);
  fitColumns(DBGrid1, 1,
             {chars("tlvku", "GrupKodu"), chars("tlvku", "Tanim"), chars("tlvku", "HesTip")}, 8);
  productModel_ = new TextTableModel({QStringLiteral("Ürün Kodu"), QStringLiteral("Ürün Adı"),
                                      QStringLiteral("Boy"), QStringLiteral("Birim Miktar")},
                                     this);
  productModel_->setRightAligned({2, 3});
  DBGrid2 = readOnlyGrid(parent, "DBGrid2", productModel_);
  // Lengths are sized for 999999 and unit quantities for 99999999.9999 in the formats the cells
  // are printed with.
  fitColumns(DBGrid2, 1,
             {chars("tlvkp", "UrunKodu"), chars("tlvkp", "Tanim"),
              fmt::pattern(999999, kLengthFormat), fmt::pattern(99999999.9999, kQuantityFormat)},
             8);

  connect(Edit1, &QLineEdit::textChanged, this, &CatalogueLists::search);
  // A move made under placing_ keeps notFound_. A move made inside moveTo skips this reload,
  // because moveTo reads the products itself once the selection is set.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!placing_) takenByHand();
    if (!moving_) reloadProducts();
  });
  connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!placing_) takenByHand();
  });
  // A click on the row that is current already moves nothing, and is a choice all the same.
  connect(DBGrid1, &QTableView::pressed, this, &CatalogueLists::takenByHand);
  connect(DBGrid2, &QTableView::pressed, this, &CatalogueLists::takenByHand);
  connect(DBGrid1, &QTableView::doubleClicked, this, &CatalogueLists::activated);
  connect(DBGrid2, &QTableView::doubleClicked, this, &CatalogueLists::activated);
}

void CatalogueLists::open(const QString& filter) {
  filter_ = filter;
  open_ = true;
  // What was searched for last time is no question of this one.
  {
    // Blocked so that clearing the field does not run search through textChanged.
    const QSignalBlocker quiet(Edit1);
    Edit1->clear();
  }
  notFound_.clear();
  // filter_ is kept so that reloadGroups reads the same groups again.
  groups_ = stock::groups(connection_, filter_);
  showGroups();
  moveTo(0);
  Edit1->setFocus();
}

void CatalogueLists::reloadGroups() {
  if (!open_) return;
  // Taken before the re-read, while the old groups_ still matches the grid.
  const QString code = currentGroup().GrupKodu;
  groups_ = stock::groups(connection_, filter_);
  showGroups();
  // Falls back to row 0 when the group is gone. Example: on "B" with groups A, B, C, a re-read
  // giving A, AB, B, C lands on row 2.
  int row = 0;
  for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
    if (groups_[i].GrupKodu == code) row = i;
  }
  moveTo(row);
  // Passed as a copy: search clears notFound_ first, and a reference to it would make the text it
  // searches for empty.
  if (!notFound_.isEmpty()) search(QString(notFound_));
}

void CatalogueLists::moveTo(int row) {
  // One read of the products, also when the list is empty or the row does not change.
  moving_ = true;
  selectGroup(row);
  moving_ = false;
  reloadProducts();
}

void CatalogueLists::takenByHand() { notFound_.clear(); }

void CatalogueLists::showGroups() {
  std::vector<QStringList> cells;
  cells.reserve(groups_.size());
  for (const Group& g : groups_) cells.push_back({g.GrupKodu, g.Tanim, g.HesTip});
  // The model's reset moves no current row: the products follow the explicit selection below.
  groupModel_->setRows(std::move(cells));
}

void CatalogueLists::reloadProducts() {
  if (!open_) return;
  const QString code = currentGroup().GrupKodu;
  // With no current group the code is empty, and the list empties without a query.
  products_ = code.isEmpty() ? std::vector<Product>() : stock::products(connection_, code);
  std::vector<QStringList> cells;
  cells.reserve(products_.size());
  for (const Product& p : products_) {
    cells.push_back({p.UrunKodu, p.Tanim, fmt::pattern(p.Tm1, kLengthFormat),
                     fmt::pattern(p.BirimMik, kQuantityFormat)});
  }
  productModel_->setRows(std::move(cells));
  if (!products_.empty()) {
    // The first product is made current as a program move, so the not-found text survives. The
    // rollback restores placing_ to whatever it was before.
    const QScopedValueRollback placing(placing_, true);
    DBGrid2->setCurrentIndex(productModel_->index(0, 0));
  }
}

void CatalogueLists::close() {
  open_ = false;
  notFound_.clear();
  groups_.clear();
  products_.clear();
  groupModel_->setRows({});
  productModel_->setRows({});
}

void CatalogueLists::search(const QString& text) {
  // Cleared first, so an empty text or a match leaves nothing remembered.
  notFound_.clear();
  if (text.isEmpty()) return;
  for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
    // The first group in list order whose code starts with the text wins. Selecting it under
    // placing_ keeps notFound_ empty, and since moving_ is off the handler reloads the products.
    if (startsWithFolded(groups_[i].GrupKodu, text)) {
      selectGroup(i);
      return;
    }
  }
  notFound_ = text;
}

void CatalogueLists::selectGroup(int row) {
  // Out-of-range rows are ignored, for example row 0 of an empty list.
  if (row < 0 || row >= static_cast<int>(groups_.size())) return;
  const QScopedValueRollback placing(placing_, true);
  DBGrid1->setCurrentIndex(groupModel_->index(row, 0));
  DBGrid1->scrollTo(groupModel_->index(row, 0));
}

Group CatalogueLists::currentGroup() const {
  const int row = DBGrid1->currentIndex().row();
  // No current row (-1) or a stale one gives an empty Group.
  if (row < 0 || row >= static_cast<int>(groups_.size())) return {};
  return groups_[row];
}

Product CatalogueLists::currentProduct() const {
  const int row = DBGrid2->currentIndex().row();
  if (row < 0 || row >= static_cast<int>(products_.size())) return {};
  return products_[row];
}

}  // namespace tolvek
