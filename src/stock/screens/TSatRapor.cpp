#include "stock/screens/TSatRapor.h"

#include <QPushButton>

#include "app/screens/Program.h"
#include "stock/SalesReport.h"
#include "stock/screens/TAnaStok.h"
#include "ui/Widgets.h"

namespace tolvek {

TSatRapor::TSatRapor(Program& program) : TReportForm(program, salesReportDefinition()) {
  ButAktar = namedButton(this, "ButAktar", QStringLiteral("Stok Paneline &Aktar"));
  addButton(ButAktar);
  connect(ButAktar, &QPushButton::clicked, this, &TSatRapor::ButAktarClick);
  // A sales row leads to the group's movements, the one group as first and last code.
  setRowAction([this](int row) {
    const QString group = stock::salesGroup(output(), row);
    if (!group.isEmpty()) program_.showGroupMovements(group);
  });
}

void TSatRapor::ButAktarClick() {
  const QString group = stock::salesGroup(output(), currentRow());
  if (!group.isEmpty()) program_.anaStok->showGroup(group);
}

}  // namespace tolvek
