/*
 * The parameter screen for the account movement report. The constructor lays out the code range,
 * dates, currency and five leave-out boxes on one form. FormShow resets the codes and dates before
 * each showing. BitBtn1Click copies every field into the shared dm_.report and closes with accept,
 * so the report reads the values from there and not from the screen.
 */
#include "reports/screens/THarPrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

THarPrm::THarPrm(Program& program)
    : Screen(program, QStringLiteral("THarPrm"),
             QStringLiteral("Cari Hareket Rapor Parametreleri")) {
  // Names the widget and returns the same pointer with its own type, so each member is created,
  // named and assigned in one statement.
  auto edit = [](auto* e, const char* name) {
    e->setObjectName(QLatin1String(name));
    return e;
  };
  Hesap1 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Hesap1");
  Hesap2 = edit(new CodeEdit(CodeEdit::Rule::Capitals, this), "Hesap2");
  // Account codes are capped at 12 characters, the same limit the report screen's search box
  // keeps.
  Hesap1->setMaxLength(12);
  Hesap2->setMaxLength(12);
  Tarih1 = edit(new DateEdit(this), "Tarih1");
  Tarih2 = edit(new DateEdit(this), "Tarih2");
  pickDateOn(Tarih1);
  pickDateOn(Tarih2);
  for (QLineEdit* e : {Hesap1, Hesap2}) holdChars(e);
  for (QLineEdit* e : {Tarih1, Tarih2}) holdText(e, dateSample());
  Doviz = edit(new QComboBox(this), "Doviz");
  // The blank first entry lets the clerk choose no currency; currentText then hands an empty
  // string to p.currency.
  Doviz->addItem(QString());
  Doviz->addItems(currencyCodes());
  // Captures edit by reference, so each box is named in the same way as the edits above.
  auto box = [&](const char* name, const char* text) {
    return edit(new QCheckBox(QString::fromUtf8(text), this), name);
  };
  StokFil = box("StokFil", "Stok Hareketleri gösterme");
  NakFil = box("NakFil", "Nakit Hareketleri gösterme");
  CekFil = box("CekFil", "Çek Hareketleri gösterme");
  MahFil = box("MahFil", "Mahsup Hareketleri gösterme");
  DevFil = box("DevFil", "Devir Hareketleri gösterme");

  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("İlk Hesap"), Hesap1);
  form->addRow(QStringLiteral("Son Hesap"), Hesap2);
  form->addRow(QStringLiteral("İlk Tarih"), Tarih1);
  form->addRow(QStringLiteral("Son Tarih"), Tarih2);
  form->addRow(QStringLiteral("Döviz"), Doviz);
  for (QCheckBox* b : {StokFil, NakFil, CekFil, MahFil, DevFil}) form->addRow(b);
  auto* ok = namedButton(this, "BitBtn1", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "BitBtn2", QStringLiteral("Vazgeç"));
  form->addRow(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &THarPrm::BitBtn1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  fitWindow(this);
}

bool THarPrm::FormShow() {
  // The range is reset at every showing, so a range narrowed for one run does not carry over to
  // the next.
  Hesap1->setText(QStringLiteral("000"));
  Hesap2->setText(QStringLiteral("ZZZ"));
  // The period runs from the session's opening date to today.
  Tarih1->setText(fmt::shortDate(dm_.openingDate));
  Tarih2->setText(fmt::shortDate(QDate::currentDate()));
  return true;
}

void THarPrm::BitBtn1Click() {
  // Both texts are parsed before dm_.report is touched.
  const QDate first = fmt::parseShortDate(Tarih1->text());
  const QDate last = fmt::parseShortDate(Tarih2->text());
  ReportParams& p = dm_.report;
  p.firstCode = Hesap1->text();
  p.lastCode = Hesap2->text();
  p.firstDate = first;
  p.lastDate = last;
  p.currency = Doviz->currentText();
  // Each box maps to one leaveOut flag: checked means that kind of movement is left out of the
  // report.
  p.leaveOut.stock = StokFil->isChecked();
  p.leaveOut.cash = NakFil->isChecked();
  p.leaveOut.cheque = CekFil->isChecked();
  p.leaveOut.offset = MahFil->isChecked();
  p.leaveOut.opening = DevFil->isChecked();
  accept();
}

}  // namespace tolvek
