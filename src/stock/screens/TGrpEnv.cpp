/*
 * Extends the shared report form for the group inventory: a field shows the ADI value of the
 * current row, two buttons keep only negative or only positive groups, and one sends the current
 * group to the stock panel. Activating a row opens the depot view of its group. filter works on a
 * copy of the current output and attaches it, so a second filter narrows what the first left, and
 * showName runs after each change of the rows or of the current row.
 */
#include "stock/screens/TGrpEnv.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/screens/Program.h"
#include "stock/GroupInventory.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TDepoGor.h"
#include "ui/Widgets.h"

namespace tolvek {

TGrpEnv::TGrpEnv(Program& program) : TReportForm(program, groupInventoryReport()) {
  DBEdit1 = new QLineEdit(this);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  DBEdit1->setReadOnly(true);
  ButEksi = namedButton(this, "ButEksi", QStringLiteral("--"),
                        QStringLiteral(" Sadece Eksi Bakiyeleri Tut "));
  But_Artilar = namedButton(this, "But_Artilar", QStringLiteral("++"),
                            QStringLiteral(" Sadece Artı Bakiyeleri Tut "));
  ButAktar = namedButton(this, "ButAktar", QStringLiteral("Stok Paneline &Aktar"));
  // The name field sits in the report form's button row.
  addButton(DBEdit1);
  addButton(ButEksi);
  addButton(But_Artilar);
  addButton(ButAktar);
  connect(ButEksi, &QPushButton::clicked, this, &TGrpEnv::ButEksiClick);
  connect(But_Artilar, &QPushButton::clicked, this, &TGrpEnv::But_ArtilarClick);
  connect(ButAktar, &QPushButton::clicked, this, &TGrpEnv::ButAktarClick);
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { showName(); });
  setRowAction([this](int row) {
    const QString group = stock::inventoryGroup(output(), row);
    // A row with no group opens nothing.
    if (!group.isEmpty()) program_.depoGor->open(group);
  });
}

bool TGrpEnv::FormShow() {
  const bool shown = TReportForm::FormShow();
  showName();
  return shown;
}

void TGrpEnv::showName() {
  const int row = currentRow();
  // The range test covers no current row and a row beyond the end after a filter.
  const bool inRows = row >= 0 && row < output().table.rowCount();
  DBEdit1->setText(inRows ? output().table.text(row, QStringLiteral("ADI")) : QString());
}

void TGrpEnv::filter(void (*keep)(ReportOutput&)) {
  // A copy, so the filter function edits the new output rather than the attached one.
  ReportOutput kept = output();
  keep(kept);
  attach(std::move(kept));
  showName();
}

void TGrpEnv::ButEksiClick() { filter(&stock::keepNegativeGroups); }

void TGrpEnv::But_ArtilarClick() { filter(&stock::keepPositiveGroups); }

void TGrpEnv::ButAktarClick() {
  const QString group = stock::inventoryGroup(output(), currentRow());
  if (!group.isEmpty()) program_.anaStok->showGroup(group);
}

}  // namespace tolvek
