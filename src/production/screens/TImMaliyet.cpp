/*
 * Reprices every production slip from a typed slip number onward. ButDuzeltClick takes the number
 * from ENo, puts the start message on Mes1 and runs production::updateCosts under a busy cursor.
 * The callback writes each slip number on Mes2 as the run reaches that slip. When the run returns,
 * ENo goes back to 0 and Mes1 shows the finish message. FormShow clears both labels so each
 * showing starts blank.
 */
#include "production/screens/TImMaliyet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "production/CostUpdate.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
const QString kStarted = QStringLiteral("İ Ş L E M   B A Ş L A T I L D I");
const QString kFinished = QStringLiteral("İ Ş L E M  T A M A M L A N D I");
}  // namespace

TImMaliyet::TImMaliyet(Program& program)
    : Screen(program, QStringLiteral("TImMaliyet"),
             QStringLiteral("Ürün İmalat Maliyetleri Düzenle")) {
  ENo = new WholeEdit(9, this);
  ENo->setObjectName(QStringLiteral("ENo"));
  ButDuzelt = namedButton(this, "ButDuzelt", QStringLiteral("&Düzelt"));
  ButDuzelt->setToolTip(QStringLiteral(" Maliyetleri Düzelt "));
  Mes1 = new QLabel(this);
  Mes1->setObjectName(QStringLiteral("Mes1"));
  Mes2 = new QLabel(this);
  Mes2->setObjectName(QStringLiteral("Mes2"));
  for (QLabel* l : {Mes1, Mes2}) l->setAlignment(Qt::AlignCenter);
  // The samples are the longest texts these labels carry: the finished message with padding, and a
  // nine-digit number, the same digit count ENo takes.
  holdText(Mes1, kFinished + QStringLiteral("    "));
  holdText(Mes2, QStringLiteral("İşlem Yapılan Evrak No : 999999999"));
  auto* close = namedButton(this, "ButKapat", QStringLiteral("&Kapat"));
  connect(ButDuzelt, &QPushButton::clicked, this, &TImMaliyet::ButDuzeltClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* number = new QHBoxLayout;
  auto* label = new QLabel(
      QStringLiteral("Evrak No dan itibaren tüm imalat fişleri maliyetlerini düzelt"), this);
  label->setBuddy(ENo);
  number->addWidget(label);
  number->addWidget(ENo);
  number->addWidget(ButDuzelt);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(number);
  layout->addWidget(Mes1);
  layout->addWidget(Mes2);
  layout->addLayout(buttons);
  fitWindow(this);
}

bool TImMaliyet::FormShow() {
  Mes1->clear();
  Mes2->clear();
  return true;
}

void TImMaliyet::ButDuzeltClick() {
  const qint64 from = ENo->value();
  // The 0 left in ENo after a run also stops here, so a second click repeats nothing until a new
  // number is typed.
  if (from < 1) return;
  Mes1->setText(kStarted);
  // repaint draws at once; the run holds this thread, so a queued update would appear only after
  // it ends.
  Mes1->repaint();
  BusyCursor busy(ui_);
  // The callback is called once per slip reached, and repaints Mes2 for the same reason as Mes1.
  production::updateCosts(dm_.connection(), from, [this](qint64 slip) {
    Mes2->setText(QStringLiteral("İşlem Yapılan Evrak No : %1").arg(slip));
    Mes2->repaint();
  });
  ENo->setValue(0);
  Mes1->setText(kFinished);
}

}  // namespace tolvek
