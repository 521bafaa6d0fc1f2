/*
 * Builds the parameter screen both analyses start from: read-only account fields filled by open(),
 * two date fields changed only through the date picker, and a form where a subclass adds its own
 * inputs before finish() adds OK and Cancel. OK works on a copy of the session's report
 * parameters. It writes the account and window into the copy, lets the subclass store its inputs,
 * and only then writes the copy back and accepts.
 */
#include "rates/screens/AnalysisParameters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Widgets.h"

namespace tolvek {

AnalysisParameters::AnalysisParameters(Program& program, const QString& systemName,
                                       const QString& caption)
    : Screen(program, systemName, caption) {
  Hesap1 = new QLineEdit(this);
  Hesap1->setObjectName(QStringLiteral("Hesap1"));
  Hesap1->setReadOnly(true);
  // Sized to show twelve characters of the account code.
  holdChars(Hesap1, 12);
  LAdi = new QLabel(this);
  LAdi->setObjectName(QStringLiteral("LAdi"));
  LDvz = new QLabel(this);
  LDvz->setObjectName(QStringLiteral("LDvz"));
  Tarih1 = new DateEdit(this);
  Tarih1->setObjectName(QStringLiteral("Tarih1"));
  Tarih2 = new DateEdit(this);
  Tarih2->setObjectName(QStringLiteral("Tarih2"));
  for (DateEdit* e : {Tarih1, Tarih2}) {
    // Only the date picker changes the window, so a date is never half typed.
    e->setReadOnly(true);
    holdText(e, dateSample());
    connect(e, &DateEdit::doubleClicked, this, [this, e] {
      // If the picker returns nothing, the date stays as it was.
      if (const auto chosen = program_.pickDate(e->date())) e->setDate(*chosen);
    });
  }
  auto* account = new QHBoxLayout;
  account->addWidget(Hesap1);
  account->addWidget(LDvz);
  account->addWidget(LAdi, 1);
  form_ = new QFormLayout(this);
  form_->addRow(QStringLiteral("Hesap Kodu"), account);
  form_->addRow(QStringLiteral("Valör İlk Tarih"), Tarih1);
  form_->addRow(QStringLiteral("Valör Son Tarih"), Tarih2);
}

// Must run after the subclass has added its inputs: the buttons become the form's last row, and
// fitWindow sizes the window to what is there by then.
void AnalysisParameters::finish() {
  auto* ok = namedButton(this, "BitBtn1", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "BitBtn2", QStringLiteral("Vazgeç"));
  form_->addRow(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &AnalysisParameters::BitBtn1Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  fitWindow(this);
}

bool AnalysisParameters::open(const QString& code, const QString& name, const QString& currency) {
  Hesap1->setText(code);
  LAdi->setText(name);
  LDvz->setText(currency);
  return openModal() == QDialog::Accepted;
}

bool AnalysisParameters::FormShow() {
  Tarih1->setDate(dm_.openingDate);
  Tarih2->setDate(QDate::currentDate());
  return true;
}

void AnalysisParameters::BitBtn1Click() {
  // If store throws, the session's parameters are left as they were and the screen stays open,
  // because accept is never reached.
  ReportParams p = dm_.report;
  p.account = Hesap1->text();
  p.firstDate = Tarih1->date();
  p.lastDate = Tarih2->date();
  // A rate that is no number refuses here, before anything is stored.
  store(p);
  dm_.report = p;
  accept();
}

}  // namespace tolvek
