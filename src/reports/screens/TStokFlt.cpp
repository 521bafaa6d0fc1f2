/*
 * Stock report parameters in two variants that share one protected constructor: TStokFlt without a
 * document type, and TDpStokFlt, which creates Edit5 for it. Each showing resets the codes, dates
 * and type. ButOkClick writes them into the shared dm_.report and accepts the dialog.
 */
#include "reports/screens/TStokFlt.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/TDM.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

// Both public constructors pass on their own system name and say whether the document type field
// is built.
TStokFlt::TStokFlt(Program& program) : TStokFlt(program, QStringLiteral("TStokFlt"), false) {}

TDpStokFlt::TDpStokFlt(Program& program) : TStokFlt(program, QStringLiteral("TDpStokFlt"), true) {}

TStokFlt::TStokFlt(Program& program, const QString& systemName, bool withType)
    : Screen(program, systemName, QStringLiteral("Rapor Parametreleri")) {
  auto edit = [](auto* e, const char* name) {
    e->setObjectName(QLatin1String(name));
    return e;
  };
  Edit1 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Edit1");
  Edit2 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Edit2");
  // Group codes are capped at 20 characters.
  Edit1->setMaxLength(20);
  Edit2->setMaxLength(20);
  for (QLineEdit* e : {Edit1, Edit2}) holdChars(e);
  Edit3 = edit(new DateEdit(this), "Edit3");
  Edit4 = edit(new DateEdit(this), "Edit4");
  pickDateOn(Edit3);
  pickDateOn(Edit4);
  for (QLineEdit* e : {Edit3, Edit4}) holdText(e, dateSample());
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("İlk Hesap"), Edit1);
  form->addRow(QStringLiteral("Son Hesap"), Edit2);
  form->addRow(QStringLiteral("İlk Tarih"), Edit3);
  form->addRow(QStringLiteral("Son Tarih"), Edit4);
  if (withType) {
    // Only the depot variant creates Edit5. Everywhere else it stays nullptr from its member
    // initializer, so every later use checks it first.
    Edit5 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Edit5");
    Edit5->setMaxLength(1);
    form->addRow(QStringLiteral("Evrak Tipi"), Edit5);
  }
  auto* ok = namedButton(this, "ButOk", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "ButCan", QStringLiteral("Vazgeç"));
  form->addRow(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &TStokFlt::ButOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  fitWindow(this);
}

bool TStokFlt::FormShow() {
  // The defaults are rewritten at every showing, so an earlier choice does not carry over.
  Edit1->setText(QStringLiteral("00"));
  Edit2->setText(QStringLiteral("ZZZ"));
  Edit3->setText(fmt::shortDate(dm_.openingDate));
  Edit4->setText(fmt::shortDate(QDate::currentDate()));
  // The depot variant starts with document type "0".
  if (Edit5) Edit5->setText(QStringLiteral("0"));
  return true;
}

void TStokFlt::ButOkClick() {
  const QDate first = fmt::parseShortDate(Edit3->text());
  const QDate last = fmt::parseShortDate(Edit4->text());
  ReportParams& p = dm_.report;
  p.firstCode = Edit1->text();
  p.lastCode = Edit2->text();
  p.firstDate = first;
  p.lastDate = last;
  // Without Edit5, p.option keeps whatever value it already held.
  if (Edit5) p.option = Edit5->text();
  accept();
}

}  // namespace tolvek
