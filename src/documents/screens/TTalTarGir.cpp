/*
 * A dialog for one dispatch instruction. The caller fills it with the number, the dispatch date,
 * the approval and the row date, runs it, and on acceptance reads the two dates and the approval
 * back through the getters. The dates appear as short-date text and change only through the
 * program's date picker, so the getters parse text that fill or the picker wrote. OK and Cancel
 * map to accept and reject; the dialog itself stores nothing.
 */
#include "documents/screens/TTalTarGir.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/screens/Program.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

TTalTarGir::TTalTarGir(Program& program)
    : Screen(program, QStringLiteral("TTalTarGir"), QStringLiteral("Talimat Tarih / Onay")) {
  TalNo = new QLineEdit(this);
  TalNo->setObjectName(QStringLiteral("TalNo"));
  TalNo->setReadOnly(true);
  holdText(TalNo, QStringLiteral("999999999"));
  Tarih = new ClickEdit(this);
  Tarih->setObjectName(QStringLiteral("Tarih"));
  // Read-only, so a date can't be typed; a click opens the picker instead, and the text stays in
  // the short-date form that parseShortDate reads back.
  Tarih->setReadOnly(true);
  TTarih = new ClickEdit(this);
  TTarih->setObjectName(QStringLiteral("TTarih"));
  TTarih->setReadOnly(true);
  for (ClickEdit* e : {Tarih, TTarih}) holdText(e, dateSample());
  ComboOnay = new QComboBox(this);
  ComboOnay->setObjectName(QStringLiteral("ComboOnay"));
  // E and H are the only items, which is why fill can map every other approval onto H.
  ComboOnay->addItems({QStringLiteral("E"), QStringLiteral("H")});
  connect(Tarih, &ClickEdit::clicked, this, &TTalTarGir::TarihClick);
  connect(TTarih, &ClickEdit::clicked, this, &TTalTarGir::TTarihClick);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Talimat No"), TalNo);
  form->addRow(QStringLiteral("Sevk Tarihi"), Tarih);
  form->addRow(QStringLiteral("Gönderildi ?"), ComboOnay);
  form->addRow(QStringLiteral("Talimat Tarihi"), TTarih);
  auto* ok = namedButton(this, "OkBtn", QStringLiteral("&Tamam"));
  // As the default button, OK is what Enter in the dialog presses.
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("&Vazgeç"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  fitWindow(this);
}

void TTalTarGir::fill(qint64 number, const QDate& dispatch, const QString& approval,
                      const QDate& rowDate) {
  TalNo->setText(fmt::general(number));
  Tarih->setText(fmt::shortDate(dispatch));
  TTarih->setText(fmt::shortDate(rowDate));
  // Anything but an exact "E" shows as H, including an empty or lower-case value, so
  // setCurrentText always lands on one of the two items.
  ComboOnay->setCurrentText(approval == QLatin1String("E") ? approval : QStringLiteral("H"));
}

QDate TTalTarGir::dispatchDate() const { return fmt::parseShortDate(Tarih->text()); }
QDate TTalTarGir::rowDate() const { return fmt::parseShortDate(TTarih->text()); }
QString TTalTarGir::approval() const { return ComboOnay->currentText(); }

void TTalTarGir::pickInto(ClickEdit* edit) {
  // The picker opens at the field's current date; when it returns nothing, the field keeps its
  // text.
  if (auto chosen = program_.pickDate(fmt::parseShortDate(edit->text()))) {
    edit->setText(fmt::shortDate(*chosen));
  }
}

void TTalTarGir::TarihClick() { pickInto(Tarih); }
void TTalTarGir::TTarihClick() { pickInto(TTarih); }

}  // namespace tolvek
