/*
 * A modal product card for one group: the clerk types a code, leaving the code field reads any
 * stored product into the card, and saving updates or inserts it, then empties the card for the
 * next product. open sets the group and the length factor before openModal; FormShow empties the
 * code and card. readCard records seenCode_ and the fingerprint seen_ of the stored row, and
 * ButKayClick hands seen_ to saveProduct only when the group and code saved are the ones last
 * read. A change made elsewhere in between then comes back as ChangedElsewhere, and the card is
 * read again.
 */
#include "stock/screens/TDetayBilgi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "stock/Catalogue.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// Table whose column widths limit the text fields below.
const QString kTable = QStringLiteral("tlvkp");
}  // namespace

TDetayBilgi::TDetayBilgi(Program& program)
    : Screen(program, QStringLiteral("TDetayBilgi"), QStringLiteral("Ürün Bilgileri")) {
  UrunTan = new QLineEdit(this);
  UrunTan->setObjectName(QStringLiteral("UrunTan"));
  UrunTan->setReadOnly(true);
  UrunTan->setFocusPolicy(Qt::NoFocus);
  UrunTan->setEnabled(false);  // grey: the opener's group
  limitToColumn(UrunTan, kTable, QStringLiteral("GrupKodu"));
  holdChars(UrunTan);
  UrunKod = new CodeEdit(CodeEdit::Rule::Capitals, this);
  UrunKod->setObjectName(QStringLiteral("UrunKod"));
  limitToColumn(UrunKod, kTable, QStringLiteral("UrunKodu"));
  // Room for the product code length plus two characters of margin.
  holdChars(UrunKod, stock::kProductCodeLength + 2);
  UrunAdi = new QLineEdit(this);
  UrunAdi->setObjectName(QStringLiteral("UrunAdi"));
  limitToColumn(UrunAdi, kTable, QStringLiteral("Tanim"));
  holdChars(UrunAdi);
  Boy = new WholeEdit(6, this);
  Boy->setObjectName(QStringLiteral("Boy"));
  holdText(Boy, QStringLiteral("9999999"));
  BMiktar = new NumberEdit(8, false, this);
  BMiktar->setObjectName(QStringLiteral("BMiktar"));
  holdText(BMiktar, amountSample(8));
  // editingFinished fires on leaving the field or on Enter, so either runs the code check and the
  // length calculation.
  connect(UrunKod, &QLineEdit::editingFinished, this, &TDetayBilgi::UrunKodExit);
  connect(Boy, &QLineEdit::editingFinished, this, &TDetayBilgi::BoyExit);

  auto* heading = new QLabel(QStringLiteral("Ürün Tanımı"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Ürün Grubu"), UrunTan);
  form->addRow(QStringLiteral("Ürün Kodu (5 karakter olmalı)"), UrunKod);
  form->addRow(QStringLiteral("Ürün Adı"), UrunAdi);
  form->addRow(QStringLiteral("Boy"), Boy);
  form->addRow(QStringLiteral("Birim Miktar"), BMiktar);
  auto* compute = namedButton(this, "ButHes", QStringLiteral("&Hesapla"));
  auto* save = namedButton(this, "ButKay", QStringLiteral("&Kaydet"));
  auto* cancel = namedButton(this, "ButCancel", QStringLiteral("&Vazgeç"));
  connect(compute, &QPushButton::clicked, this, &TDetayBilgi::ButHesClick);
  connect(save, &QPushButton::clicked, this, &TDetayBilgi::ButKayClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(compute);
  buttons->addWidget(save);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addLayout(buttons);
  fitWindow(this);
  // Edits in these fields mark the card changed; UrunTan is left out because only the opener fills
  // it.
  watchChanges({UrunKod, UrunAdi, Boy, BMiktar});
}

int TDetayBilgi::open(const QString& group, double unitFactor) {
  UrunTan->setText(group);
  // A factor of 0 turns off the automatic quantity when leaving the length.
  factor = unitFactor;
  return openModal();
}

bool TDetayBilgi::FormShow() {
  UrunKod->clear();
  clearCard();
  UrunKod->setFocus();
  return true;
}

void TDetayBilgi::clearCard() {
  UrunAdi->clear();
  Boy->setValue(0);
  BMiktar->setValue(0);
}

Product TDetayBilgi::product() const {
  Product p;
  p.GrupKodu = UrunTan->text();
  p.UrunKodu = UrunKod->text();
  p.Tanim = UrunAdi->text();
  p.Tm1 = Boy->value();
  p.BirimMik = BMiktar->value();
  return p;
}

void TDetayBilgi::UrunKodExit() {
  // Any other length keeps the cursor in the code field and reads nothing; with 5 as the required
  // length, "AB12" stays put.
  if (UrunKod->text().size() != stock::kProductCodeLength) {
    UrunKod->setFocus();
    return;
  }
  readCard(false);
}

void TDetayBilgi::readCard(bool overTyped) {
  // What the card holds now is what a save of this code may replace, whether or not the card is
  // shown (typed values over an existing code are kept, as they always were).
  seenCode_ = UrunTan->text() + QLatin1Char('\n') + UrunKod->text();
  // The fingerprint is taken even when the card is not refilled below, so a save compares with the
  // row as stored at this moment.
  seen_ = stock::productFingerprint(dm_.connection(), UrunTan->text(), UrunKod->text());
  // With a name already typed, a plain exit keeps the typed values; readCard(true) after a refused
  // save skips this test.
  if (!overTyped && !UrunAdi->text().isEmpty()) return;
  if (const auto found = stock::findProduct(dm_.connection(), UrunTan->text(), UrunKod->text())) {
    UrunKod->setText(found->UrunKodu);
    UrunAdi->setText(found->Tanim);
    Boy->setText(fmt::generalPoint(found->Tm1));
    BMiktar->setValue(found->BirimMik);
    // The code typed chose the product shown, as opening it would.
    markUnchanged();
  } else {
    // An unknown code empties the other fields for a new product; the typed code stays.
    clearCard();
  }
}

void TDetayBilgi::BoyExit() {
  // ButHesClick itself runs with any factor, so pressing the button with factor 0 sets the
  // quantity to 0.
  if (factor != 0) ButHesClick();
}

void TDetayBilgi::ButHesClick() {
  // Leaving the length runs this too: only a quantity that moves is a change.
  const QString before = BMiktar->text();
  // E.g. length 2500 with factor 0.001 gives a unit quantity of 2.5.
  BMiktar->setValue(Boy->value() * factor);
  // The shown texts are compared, so a result that shows the same as before is not a change.
  if (BMiktar->text() != before) markChanged();
}

void TDetayBilgi::ButKayClick() {
  const Product p = product();
  // checkProduct names the refused column; a silent refusal only moves the focus.
  if (const auto refused = stock::checkProduct(p)) {
    if (!refused->refusal.silent) ui_.message(refused->refusal.caption, refused->refusal.text);
    // Any column not matched below, the code included, sends the focus to UrunKod.
    QWidget* field = UrunKod;
    if (refused->column == QLatin1String("Tanim")) field = UrunAdi;
    if (refused->column == QLatin1String("Tm1")) field = Boy;
    if (refused->column == QLatin1String("BirimMik")) field = BMiktar;
    field->setFocus();
    return;
  }
  try {
    // Group and code joined with a newline, the same key readCard stores; on any mismatch the
    // product is saved with no fingerprint.
    const bool seen = p.GrupKodu + QLatin1Char('\n') + p.UrunKodu == seenCode_;
    stock::saveProduct(dm_.connection(), p, seen ? std::optional(seen_) : std::nullopt);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text() + QLatin1Char(' ') + msg::cardShownAgain);
    // The card is read and shown again even over typed values, which also takes a new fingerprint.
    readCard(true);
    return;
  }
  // Forgetting the code means the next save of it carries a fingerprint only after the code field
  // is left again.
  seenCode_.clear();
  UrunKod->clear();
  clearCard();
  markUnchanged();
  UrunKod->setFocus();
}

}  // namespace tolvek
