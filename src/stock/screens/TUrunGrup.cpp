/*
 * A group card editor over table tlvku, whose field lengths come from that table's columns.
 * Leaving the code field calls readCard, which records a fingerprint of the stored card and fills
 * the form from it when no name has been typed yet. Saving validates with stock::checkGroup and
 * passes that fingerprint to stock::saveGroup only when the code is still the one read. If the
 * stored card changed elsewhere, the save is refused and the card is shown again. Setting every
 * group's VAT refreshes the fingerprint, so the card's own bulk change does not count as a change
 * made elsewhere.
 */
#include "stock/screens/TUrunGrup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/CodeValues.h"
#include "data/TurkishText.h"
#include "stock/Catalogue.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
const QString kTable = QStringLiteral("tlvku");

// An editable combo: the list only offers values, and the typed text is held to the column's
// length.
QComboBox* choice(QWidget* parent, const char* name, const QStringList& items,
                  const QString& column) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setEditable(true);
  c->addItems(items);
  limitToColumn(c->lineEdit(), kTable, column);
  return c;
}
}  // namespace

TUrunGrup::TUrunGrup(Program& program)
    : Screen(program, QStringLiteral("TUrunGrup"), QStringLiteral("Ürün Grup")) {
  // Code fields use the capitals rule. Each edit's length is limited to its column before
  // holdChars sizes it.
  auto code = [this](const char* name, const QString& column) {
    auto* e = new CodeEdit(CodeEdit::Rule::Capitals, this);
    e->setObjectName(QLatin1String(name));
    limitToColumn(e, kTable, column);
    holdChars(e);
    return e;
  };
  auto text = [this](const char* name, const QString& column) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    limitToColumn(e, kTable, column);
    holdChars(e);
    return e;
  };
  auto whole = [this](const char* name, int digits) {
    auto* e = new WholeEdit(digits, this);
    e->setObjectName(QLatin1String(name));
    // A sample one digit longer than the limit, e.g. 6 digits gives "9999999".
    holdText(e, QString(digits + 1, QLatin1Char('9')));
    return e;
  };
  GrupKod = code("GrupKod", QStringLiteral("GrupKodu"));
  GrupAdi = text("GrupAdi", QStringLiteral("Tanim"));
  Firma = code("Firma", QStringLiteral("Firma"));
  GrupTan = code("GrupTan", QStringLiteral("TGrup"));
  Kal = whole("Kal", 6);
  En = whole("En", 6);
  Adet = whole("Adet", 6);
  Birim = choice(this, "Birim", {"m2", "m", "m3", "kg", "ad", "gr", "lt"}, QStringLiteral("Birim"));
  Kdv = whole("Kdv", 3);
  Doviz = choice(this, "Doviz", currencyCodes(), QStringLiteral("Dvz"));
  Fiyat = new NumberEdit(2, false, this);
  Fiyat->setObjectName(QStringLiteral("Fiyat"));
  holdText(Fiyat, amountSample(2));
  MuhKod = text("MuhKod", QStringLiteral("HesTip"));
  Takip = choice(this, "Takip", {"P", "M", "K", "H"}, QStringLiteral("Takip"));
  Takip->setToolTip(QStringLiteral(" P-Parke M- Mal  K- Kereste  H- Hizmet "));
  EditOz1 = code("EditOz1", QStringLiteral("Oz1"));
  EditOz2 = code("EditOz2", QStringLiteral("Oz2"));
  EditOz3 = code("EditOz3", QStringLiteral("Oz3"));
  EditOz4 = code("EditOz4", QStringLiteral("Oz4"));
  // editingFinished fires on Enter or when focus leaves, and both lead to readCard.
  connect(GrupKod, &QLineEdit::editingFinished, this, &TUrunGrup::GrupKodExit);

  auto* heading = new QLabel(QStringLiteral("Ürün Grup Tanımı"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  auto* left = new QFormLayout;
  left->addRow(QStringLiteral("Grup Kodu"), GrupKod);
  left->addRow(QStringLiteral("Grup Adı"), GrupAdi);
  left->addRow(QStringLiteral("Firma"), Firma);
  left->addRow(QStringLiteral("Grup Tanımı"), GrupTan);
  left->addRow(QStringLiteral("Muhasebe Kodu"), MuhKod);
  left->addRow(QStringLiteral("Takip"), Takip);
  left->addRow(QStringLiteral("Özellik 1 "), EditOz1);
  left->addRow(QStringLiteral("Özellik 2 "), EditOz2);
  left->addRow(QStringLiteral("Özellik 3 "), EditOz3);
  left->addRow(QStringLiteral("Özellik 4 "), EditOz4);
  auto* right = new QFormLayout;
  right->addRow(QStringLiteral("Kal"), Kal);
  right->addRow(QStringLiteral("En"), En);
  right->addRow(QStringLiteral("Adet"), Adet);
  right->addRow(QStringLiteral("Birim"), Birim);
  right->addRow(QStringLiteral("Kdv%"), Kdv);
  right->addRow(QStringLiteral("Döviz"), Doviz);
  right->addRow(QStringLiteral("Fiyat"), Fiyat);
  auto* fields = new QHBoxLayout;
  fields->addLayout(left, 1);
  fields->addLayout(right);
  auto* save = namedButton(this, "ButKay", QStringLiteral("&Kaydet"));
  auto* allRates = namedButton(this, "TumKdvler", QStringLiteral("&Tüm Kdv ler"));
  auto* cancel = namedButton(this, "ButCancel", QStringLiteral("&Vazgeç"));
  connect(save, &QPushButton::clicked, this, &TUrunGrup::ButKayClick);
  connect(allRates, &QPushButton::clicked, this, &TUrunGrup::TumKdvlerClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  buttons->addWidget(allRates);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  fitWindow(this);
  // Every field is watched, and saveChanges below routes a save request to ButKayClick.
  watchChanges({GrupKod, GrupAdi, Firma, GrupTan, Kal, En, Adet, Birim, Kdv, Doviz, Fiyat, MuhKod,
                Takip, EditOz1, EditOz2, EditOz3, EditOz4});
}

// GrupKod is cleared here because clearCard leaves the code alone. Birim, Doviz, Takip and Kdv
// keep the previous card's values.
bool TUrunGrup::FormShow() {
  GrupKod->clear();
  clearCard();
  GrupKod->setFocus();
  return true;
}

void TUrunGrup::clearCard() {
  for (QLineEdit* e : {GrupAdi, GrupTan, Firma, MuhKod, EditOz1, EditOz2, EditOz3, EditOz4}) {
    e->clear();
  }
  for (WholeEdit* e : {Kal, En, Adet}) e->setValue(0);
  Fiyat->setValue(0);
}

void TUrunGrup::fill(const Group& g) {
  GrupKod->setText(g.GrupKodu);
  GrupAdi->setText(g.Tanim);
  Firma->setText(g.Firma);
  GrupTan->setText(g.TGrup);
  Kal->setValue(g.Tm1);
  En->setValue(g.Tm2);
  Adet->setValue(g.Tm3);
  Birim->setCurrentText(g.Birim);
  Kdv->setValue(g.KDV);
  Doviz->setCurrentText(g.Dvz);
  Fiyat->setValue(g.Fiyat);
  MuhKod->setText(g.HesTip);
  Takip->setCurrentText(g.Takip);
  EditOz1->setText(g.Oz1);
  EditOz2->setText(g.Oz2);
  EditOz3->setText(g.Oz3);
  EditOz4->setText(g.Oz4);
}

// Doviz and Takip are upper-cased with Turkish rules, so a lowercase entry is saved in capitals;
// the other texts are taken as typed.
Group TUrunGrup::group() const {
  Group g;
  g.GrupKodu = GrupKod->text();
  g.Tanim = GrupAdi->text();
  g.Firma = Firma->text();
  g.TGrup = GrupTan->text();
  g.Tm1 = Kal->value();
  g.Tm2 = En->value();
  g.Tm3 = Adet->value();
  g.Birim = Birim->currentText();
  g.KDV = Kdv->value();
  g.Dvz = turkishCodeUpper(Doviz->currentText());
  g.Fiyat = Fiyat->value();
  g.HesTip = MuhKod->text();
  g.Takip = turkishCodeUpper(Takip->currentText());
  g.Oz1 = EditOz1->text();
  g.Oz2 = EditOz2->text();
  g.Oz3 = EditOz3->text();
  g.Oz4 = EditOz4->text();
  return g;
}

// Maps a column named by a validation refusal to its field. An unknown name falls back to the code
// field, so focus always lands somewhere.
QWidget* TUrunGrup::fieldOf(const QString& column) const {
  const std::pair<const char*, QWidget*> fields[] = {
      {"GrupKodu", GrupKod}, {"Tanim", GrupAdi}, {"Firma", Firma}, {"TGrup", GrupTan},
      {"Tm1", Kal},          {"Tm2", En},        {"Tm3", Adet},    {"Birim", Birim},
      {"KDV", Kdv},          {"Dvz", Doviz},     {"Fiyat", Fiyat}, {"HesTip", MuhKod},
      {"Takip", Takip},      {"Oz1", EditOz1},   {"Oz2", EditOz2}, {"Oz3", EditOz3},
      {"Oz4", EditOz4}};
  for (const auto& [name, field] : fields) {
    if (column == QLatin1String(name)) return field;
  }
  return GrupKod;
}

void TUrunGrup::GrupKodExit() {
  // A code shorter than the minimum keeps the cursor and reads nothing, so no fingerprint is taken
  // for it.
  if (GrupKod->text().size() < stock::kShortestGroupCode) {
    GrupKod->setFocus();
    return;
  }
  readCard(false);
}

// The fingerprint is taken even when the card is not filled. Example: a name is already typed and
// the clerk leaves code "ABCDE" with overTyped false; seen_ records the stored card but the typed
// values stay. With overTyped true the stored card always replaces them. A code that is not found
// empties the other fields but keeps the code.
void TUrunGrup::readCard(bool overTyped) {
  // What the card holds now is what a save of this code may replace, whether or not the card is
  // shown (typed values over an existing code are kept, as they always were).
  seenCode_ = GrupKod->text();
  seen_ = stock::groupFingerprint(dm_.connection(), seenCode_);
  if (!overTyped && !GrupAdi->text().isEmpty()) return;
  if (const auto found = stock::findGroup(dm_.connection(), GrupKod->text())) {
    fill(*found);
    // The code typed chose the group shown, as opening it would.
    markUnchanged();
  } else {
    clearCard();
  }
}

void TUrunGrup::ButKayClick() {
  const Group g = group();
  // A silent refusal shows no message but still moves focus to the offending field.
  if (const auto refused = stock::checkGroup(g)) {
    if (!refused->refusal.silent) ui_.message(refused->refusal.caption, refused->refusal.text);
    fieldOf(refused->column)->setFocus();
    return;
  }
  try {
    // If the code was edited after it was read, no fingerprint is passed, since the one held
    // belongs to another code.
    stock::saveGroup(dm_.connection(), g,
                     g.GrupKodu == seenCode_ ? std::optional(seen_) : std::nullopt);
  } catch (const ChangedElsewhere& e) {
    ui_.message(caption::warning, e.text() + QLatin1Char(' ') + msg::cardShownAgain);
    readCard(true);
    return;
  }
  // Forgetting seenCode_ keeps a later save of a new code from carrying this card's fingerprint.
  seenCode_.clear();
  GrupKod->clear();
  clearCard();
  markUnchanged();
  GrupKod->setFocus();
}

void TUrunGrup::TumKdvlerClick() {
  // Uses the rate shown in Kdv, whichever group is on the card.
  stock::setEveryGroupVat(dm_.connection(), Kdv->value());
  // This card's own change of every group is not another workstation's.
  if (!seenCode_.isEmpty()) seen_ = stock::groupFingerprint(dm_.connection(), seenCode_);
}

}  // namespace tolvek
