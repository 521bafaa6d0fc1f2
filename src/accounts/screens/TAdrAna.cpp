/*
 * Edits the address book, one address card per firm, behind a record navigator. The constructor
 * builds one line edit per entry of kControls and files it in byColumn_ under its column name;
 * showCard copies cards_[current_] into those edits and typed reads them back, both through the
 * member pointers of addressFields(). Typing that is not a programmatic fill moves the screen from
 * Browse to Edit, or to Insert when no card is selected. Moving, inserting, refreshing and
 * searching first post a pending edit and stay put when the post is refused. Post writes through
 * the accounts functions and returns the screen to Browse.
 */
#include "accounts/screens/TAdrAna.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "data/TurkishText.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// One row of the form: the widget's object name, its label, the database column it shows, and
// whether it takes a CodeEdit with the Capitals rule instead of a plain QLineEdit.
struct Control {
  const char* name;
  const char* label;
  const char* column;
  bool capitals;
};
// The array order is the row order of the grid. An entry with an empty label makes an unlabelled
// line under the one before it, as for ADRES2 and EKADRES2 to EKADRES4.
const Control kControls[] = {
    {"EditFirma", "Firma", "ADI", false},
    {"EditHesKodu", "Hesap Kodu", "KARTON", true},
    {"EditAdres1", "Adres", "ADRES1", false},
    {"EditAdres2", "", "ADRES2", false},
    {"EditPostaKodu", "Posta Kodu", "POSTAKOD", false},
    {"EditSehir", "Şehir", "SEHIR", false},
    {"EditUlke", "Ülke", "ULKE", false},
    {"EditTelefon", "Telefonlar", "TELEFON", false},
    {"EditFax", "Fax", "FAX", false},
    {"EditVergiD", "Vergi Dairesi", "VERGDA", false},
    {"EditVergiN", "Vergi No", "VERGINO", false},
    {"DBEAd1", "Ek Bağlantı Adresi", "EKADRES1", false},
    {"DBEAd2", "", "EKADRES2", false},
    {"DBEAd3", "", "EKADRES3", false},
    {"DBEAd4", "", "EKADRES4", false},
    {"EditEmail", "E-Mail", "EMAIL", false},
    {"EditYetkili", "Yetkili", "YETKILI", false},
    {"EditRef", "Referans", "REF", true},
    {"EditNot", "N O T", "NOT_A", false},
    {"Grup1", "Grup 1", "GRUP1", false},
    {"Grup2", "Grup 2", "GRUP2", false},
    {"Grup3", "Grup 3", "GRUP3", false},
};
}  // namespace

TAdrAna::TAdrAna(Program& program)
    : Screen(program, QStringLiteral("TAdrAna"), QStringLiteral("Fihrist / Adresler"), Kind::Hub) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const Control& c : kControls) {
    QLineEdit* e = c.capitals ? new CodeEdit(CodeEdit::Rule::Capitals, this) : new QLineEdit(this);
    e->setObjectName(QLatin1String(c.name));
    // Caps the edit's length at the width of the column in the tlvkf table.
    limitToColumn(e, QStringLiteral("tlvkf"), QLatin1String(c.column));
    holdChars(e);
    // Keyed by column, so showCard, typed and field() can all reach an edit by its column name.
    byColumn_.insert(QLatin1String(c.column), e);
    // showCard and Insert set filling_ while they call setText or clear, so a programmatic fill
    // never switches the screen into Edit or Insert mode.
    connect(e, &QLineEdit::textChanged, this, [this] {
      if (!filling_) startEditing();
    });
    // The label goes in grid column 0 and the edit in column 1. row advances once per control.
    grid->addWidget(new QLabel(QString::fromUtf8(c.label), this), row, 0);
    grid->addWidget(e, row++, 1);
  }

  auto* navigator = new QHBoxLayout;
  // The helper captures navigator by reference, so it is only used while the constructor runs.
  // Each button calls a void member slot.
  auto navButton = [&](const char* name, const QString& text, const QString& hint,
                       void (TAdrAna::*slot)()) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // With autoDefault off, pressing Enter in a field does not click a navigator button.
    b->setAutoDefault(false);
    b->setMaximumWidth(44);
    connect(b, &QPushButton::clicked, this, slot);
    navigator->addWidget(b);
  };
  navButton("NavFirst", QStringLiteral("|<"), QStringLiteral(" İlk Kayıt "), &TAdrAna::First);
  navButton("NavPrior", QStringLiteral("<"), QStringLiteral(" Önceki Kayıt "), &TAdrAna::Prior);
  navButton("NavNext", QStringLiteral(">"), QStringLiteral(" Sonraki Kayıt "), &TAdrAna::Next);
  navButton("NavLast", QStringLiteral(">|"), QStringLiteral(" Son Kayıt "), &TAdrAna::Last);
  navButton("NavInsert", QStringLiteral("+"), QStringLiteral(" Kayıt Ekle "), &TAdrAna::Insert);
  navButton("NavDelete", QStringLiteral("−"), QStringLiteral(" Kayıt Sil "), &TAdrAna::Delete);
  navButton("NavEdit", QStringLiteral("✎"), QStringLiteral(" Kayıt Düzelt "), &TAdrAna::Edit);
  // Post returns a bool and does not fit navButton's void slot type, so this button is built by
  // hand. The lambda drops the result.
  auto* post = namedButton(this, "NavPost", QStringLiteral("✓"), QStringLiteral(" Kaydet "));
  post->setAutoDefault(false);
  post->setMaximumWidth(44);
  connect(post, &QPushButton::clicked, this, [this] { Post(); });
  navigator->addWidget(post);
  navButton("NavCancel", QStringLiteral("✗"), QStringLiteral(" Vazgeç "), &TAdrAna::Cancel);
  navButton("NavRefresh", QStringLiteral("↻"), QStringLiteral(" Yenile "), &TAdrAna::Refresh);
  navigator->addSpacing(20);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  holdChars(Edit1, 20);
  navigator->addWidget(Edit1);
  auto* search = namedButton(this, "ButAra", QStringLiteral("&Ara"),
                             QStringLiteral("Seçenekli bilgi arama ..."));
  connect(search, &QPushButton::clicked, this, &TAdrAna::ButAraClick);
  navigator->addWidget(search);
  auto* exit =
      namedButton(this, "ButSon", QStringLiteral("Çıkış"), QStringLiteral("Program dan çıkış"));
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  navigator->addStretch(1);
  navigator->addWidget(exit);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(navigator);
  layout->addLayout(grid);
  fitWindow(this);
  // Edit1, the search box, is not in byColumn_, so typing a search text is not watched as a
  // change.
  watchChanges(QList<QWidget*>(byColumn_.cbegin(), byColumn_.cend()));
}

// Each show starts in Browse mode on the first card, with focus on the search button.
bool TAdrAna::FormShow() {
  mode_ = Mode::Browse;
  reload(0);
  findChild<QPushButton*>(QStringLiteral("ButAra"))->setFocus();
  return true;
}

void TAdrAna::FormClose() {
  // An edit that was not posted is lost with the window, as the clerk expects of Vazgeç.
  mode_ = Mode::Browse;
  // With current_ at -1 and no cards held, nothing from the closed session can be posted.
  cards_.clear();
  current_ = -1;
}

// Rereads every card and keeps the position where it can. With 5 cards and keepIndex 7, current_
// becomes 4. With no cards it becomes -1 and the edits show a default-constructed card.
void TAdrAna::reload(int keepIndex) {
  cards_ = accounts::addressCards(dm_.connection());
  current_ = cards_.empty() ? -1 : std::clamp(keepIndex, 0, static_cast<int>(cards_.size()) - 1);
  showCard();
}

void TAdrAna::showCard() {
  // Guards the setText calls against the textChanged handler. Without it, every fill would switch
  // Browse into Edit.
  filling_ = true;
  const AddressCard empty;
  const AddressCard& c = current_ >= 0 ? cards_[current_] : empty;
  for (const AddressField& f : addressFields())
    byColumn_.value(QLatin1String(f.column))->setText(c.*f.member);
  filling_ = false;
  // Called after the fill so the texts just loaded do not count as unsaved changes.
  markUnchanged();
}

// Builds a card from the edits' current texts, column by column, for Post to store.
AddressCard TAdrAna::typed() const {
  AddressCard c;
  for (const AddressField& f : addressFields())
    c.*f.member = byColumn_.value(QLatin1String(f.column))->text();
  return c;
}

// Only a change made in Browse picks the mode, so further typing keeps Edit or Insert as it is.
// With no card selected, a change becomes an insert.
void TAdrAna::startEditing() {
  if (mode_ != Mode::Browse) return;
  mode_ = current_ >= 0 ? Mode::Edit : Mode::Insert;
}

// Clamps before posting: Prior on card 0 asks for -1 and lands on 0. When the post is refused, the
// screen keeps the card and the typed texts.
void TAdrAna::moveTo(int index) {
  if (cards_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(cards_.size()) - 1);
  if (mode_ != Mode::Browse && !Post()) return;
  current_ = index;
  showCard();
}

// A pending edit is posted first, and a refusal cancels the insert. The cleared edits are marked
// unchanged, so a blank card is not counted as unsaved until the clerk types.
void TAdrAna::Insert() {
  if (mode_ != Mode::Browse && !Post()) return;
  filling_ = true;
  for (QLineEdit* e : byColumn_) e->clear();
  filling_ = false;
  markUnchanged();
  mode_ = Mode::Insert;
  byColumn_.value(QStringLiteral("ADI"))->setFocus();
}

void TAdrAna::Edit() { startEditing(); }

// In Browse mode there is nothing to store, which counts as success. That lets moveTo, Insert and
// Refresh call it unconditionally.
bool TAdrAna::Post() {
  if (mode_ == Mode::Browse) return true;
  const AddressCard card = typed();
  if (mode_ == Mode::Insert) {
    // After an insert the whole list is reread, because the new card's place in the server's order
    // is not known here.
    accounts::insertCard(dm_.connection(), card);
    mode_ = Mode::Browse;
    cards_ = accounts::addressCards(dm_.connection());
    // The new card is the last of those equal to it in the order the server gives.
    current_ = 0;
    for (int i = static_cast<int>(cards_.size()) - 1; i >= 0; --i) {
      if (cards_[i] == card) {
        current_ = i;
        break;
      }
    }
    showCard();
    return true;
  }
  // updateCard gets both the card as it was read and the typed one, and returns a refusal or
  // nothing. On a refusal the screen stays in Edit mode with the typed texts.
  if (auto refused = accounts::updateCard(dm_.connection(), cards_[current_], card)) {
    ui_.message(refused->caption, refused->text);
    return false;
  }
  // The stored copy is replaced in memory without a reread, so the card keeps its index.
  cards_[current_] = card;
  mode_ = Mode::Browse;
  markUnchanged();
  return true;
}

// Showing the stored card drops the typed texts. After an Insert started from a card, this returns
// to that card.
void TAdrAna::Cancel() {
  mode_ = Mode::Browse;
  showCard();
}

void TAdrAna::Delete() {
  // A card that is still being inserted has no stored row, so deleting it just abandons the
  // insert.
  if (mode_ == Mode::Insert) {
    Cancel();
    return;
  }
  if (current_ < 0) return;
  if (ui_.message(caption::attention, QStringLiteral("Kayıt silinsin mi ?"), Buttons::YesNo) !=
      Answer::Yes) {
    return;
  }
  // Set before the delete, so a pending edit of this card is discarded rather than posted.
  mode_ = Mode::Browse;
  if (auto refused = accounts::deleteCard(dm_.connection(), cards_[current_])) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  cards_.erase(cards_.begin() + current_);
  // Keeps the index in range. Deleting index 2 of 3 cards leaves index 1. Deleting the only card
  // leaves -1, which shows an empty card.
  if (current_ >= static_cast<int>(cards_.size())) current_ = static_cast<int>(cards_.size()) - 1;
  showCard();
}

void TAdrAna::Refresh() {
  if (mode_ != Mode::Browse && !Post()) return;
  // reload clamps the old index against the new list.
  reload(current_);
}

// Moves to the first card, in list order, whose ADI starts with the search text under
// startsWithFolded. No match leaves the screen as it is. An empty search text does nothing.
void TAdrAna::ButAraClick() {
  const QString text = Edit1->text();
  if (text.isEmpty()) return;
  for (int i = 0; i < static_cast<int>(cards_.size()); ++i) {
    if (startsWithFolded(cards_[i].ADI, text)) {
      // moveTo posts a pending edit first, and a refused post keeps the screen where it was.
      moveTo(i);
      return;
    }
  }
}

}  // namespace tolvek
