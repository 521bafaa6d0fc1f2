/*
 * A dialog that gathers the account report's parameters: the account code range, the date range,
 * karton, currency and three options. FormShow fills in the defaults each time the dialog is
 * shown. The OK button copies every field into the session's report parameters and accepts.
 */
#include "reports/screens/TCarParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

TCarParam::TCarParam(Program& program)
    : Screen(program, QStringLiteral("TCarParam"), QStringLiteral("Rapor Parametreleri")) {
  // Sets each widget's object name from the same text as its member and returns the widget, so
  // creating and naming fit on one line.
  auto edit = [](auto* e, const char* name) {
    e->setObjectName(QLatin1String(name));
    return e;
  };
  Hesap1 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Hesap1");
  Hesap2 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Hesap2");
  Hesap1->setMaxLength(12);
  Hesap2->setMaxLength(12);
  Tarih1 = edit(new DateEdit(this), "Tarih1");
  Tarih2 = edit(new DateEdit(this), "Tarih2");
  pickDateOn(Tarih1);
  pickDateOn(Tarih2);
  KarTon = edit(new QLineEdit(this), "KarTon");
  KarTon->setMaxLength(6);
  for (QLineEdit* e : {Hesap1, Hesap2, KarTon}) holdChars(e);
  for (QLineEdit* e : {Tarih1, Tarih2}) holdText(e, dateSample());
  Doviz = new QComboBox(this);
  Doviz->setObjectName(QStringLiteral("Doviz"));
  // The empty first item, when chosen, leaves the currency parameter empty.
  Doviz->addItem(QString());
  Doviz->addItems(currencyCodes());
  Valor = new QCheckBox(QStringLiteral("Valöre Göre"), this);
  Valor->setObjectName(QStringLiteral("Valor"));
  MizFil = new QCheckBox(QStringLiteral("0 Bakiyeleri Gösterme !"), this);
  MizFil->setObjectName(QStringLiteral("MizFil"));
  KarMiz = new QCheckBox(QStringLiteral("Kartona göre sırala !"), this);
  KarMiz->setObjectName(QStringLiteral("KarMiz"));

  auto* filters = new QHBoxLayout;
  filters->addWidget(KarTon);
  filters->addWidget(Doviz);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("İlk Hesap"), Hesap1);
  form->addRow(QStringLiteral("Son Hesap"), Hesap2);
  form->addRow(QStringLiteral("İlk Tarih"), Tarih1);
  form->addRow(QStringLiteral("Son Tarih"), Tarih2);
  form->addRow(QStringLiteral("Karton / Döviz"), filters);
  form->addRow(Valor);
  form->addRow(MizFil);
  form->addRow(KarMiz);
  auto* ok = namedButton(this, "BitBtn1", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "BitBtn2", QStringLiteral("Vazgeç"));
  form->addRow(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &TCarParam::BitBtn1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  fitWindow(this);
}

bool TCarParam::FormShow() {
  // "000" to "ZZZ" spans the code range by default. The currency and the three check boxes are not
  // reset here, so they keep whatever they last held.
  Hesap1->setText(QStringLiteral("000"));
  Hesap2->setText(QStringLiteral("ZZZ"));
  Tarih1->setText(fmt::shortDate(dm_.openingDate));
  Tarih2->setText(fmt::shortDate(QDate::currentDate()));
  KarTon->clear();
  return true;
}

void TCarParam::BitBtn1Click() {
  const QDate first = fmt::parseShortDate(Tarih1->text());
  const QDate last = fmt::parseShortDate(Tarih2->text());
  // The parameters live in the session, where a report's computation reads them after this dialog
  // accepts.
  ReportParams& p = dm_.report;
  p.firstCode = Hesap1->text();
  p.lastCode = Hesap2->text();
  p.firstDate = first;
  p.lastDate = last;
  p.karton = KarTon->text();
  p.currency = Doviz->currentText();
  // The Valor choice is stored as "x" when checked and as an empty string when not, rather than as
  // a boolean like the two options after it.
  p.option = Valor->isChecked() ? QStringLiteral("x") : QString();
  p.hideZero = MizFil->isChecked();
  p.orderKarton = KarMiz->isChecked();
  accept();
}

}  // namespace tolvek
