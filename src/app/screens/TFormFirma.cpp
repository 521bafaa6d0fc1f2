/*
 * Edits the firm's card, driven by a table of text fields plus the opening date, two decimal-place
 * choices and the stock currency. Each table entry ties a widget to a Company member and a
 * database column. FormShow checks the right and takes a fingerprint of the stored card before
 * loading it into the fields. saveChanges builds a Company from the fields and passes that
 * fingerprint to company::save, which raises ChangedElsewhere when the stored card has changed
 * meanwhile. On success the fingerprint save returns replaces the old one, so a later save
 * compares against what this screen wrote.
 */
#include "app/screens/TFormFirma.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Company.h"
#include "app/TDM.h"
#include "data/Errors.h"
#include "data/Format.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {
// One entry per text field: the widget's object name, its label, the column that keys it in edits_
// and limits it, and the Company member it reads and writes.
struct TextField {
  const char* control;
  const char* label;
  const char* column;
  QString Company::*member;
};
// Labels may repeat ("Adres" appears twice), but columns may not, because edits_ is keyed by
// column.
const TextField kTextFields[] = {
    {"EditFIRMAADI", "Firma Adı", "FIRMAADI", &Company::FIRMAADI},
    {"EditADRES", "Adres", "ADRES1", &Company::ADRES1},
    {"EditADRES2", "Adres", "ADRES2", &Company::ADRES2},
    {"EditSEHIR", "Şehir", "SEHIR", &Company::SEHIR},
    {"EditPOSTA", "Posta Kodu", "POSTA", &Company::POSTA},
    {"EditULKE", "Ülke", "ULKE", &Company::ULKE},
    {"EditVERGIDA", "Vergi Dairesi", "VERGIDA", &Company::VERGIDA},
    {"EditVERGINO", "Vergi No", "VERGINO", &Company::VERGINO},
    {"EditSIGORTAD", "Sigorta Dairesi", "SIGORTAD", &Company::SIGORTAD},
    {"EditSIGORTAN", "Sigorta No", "SIGORTAN", &Company::SIGORTAN},
    {"EditMUHASEBE", "Muhasebe Dosyası", "MUHASEBE", &Company::MUHASEBE},
    {"EditKURLAR", "Kur Dosyası", "KURLAR", &Company::KURLAR},
    {"EditADRES3", "Adres Dosyası", "ADRES", &Company::ADRES},
    {"EditTELEFON", "Telefon 1", "TELEFON1", &Company::TELEFON1},
    {"EditTELEFON2", "Telefon 2", "TELEFON2", &Company::TELEFON2},
    {"EditFAX", "Fax", "FAX", &Company::FAX},
    {"EditEMAIL", "E-Mail", "EMAIL", &Company::EMAIL},
};

// The items run "0" to "4", so an item's index equals its number of decimal places; FormShow and
// saveChanges rely on this.
QComboBox* decimals(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->addItems({"0", "1", "2", "3", "4"});
  return box;
}
}  // namespace

TFormFirma::TFormFirma(Program& program)
    : Screen(program, QStringLiteral("TFormFirma"), QStringLiteral("Firma Bilgileri")) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const TextField& f : kTextFields) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(f.control));
    limitToColumn(e, QStringLiteral("tlvka"), QLatin1String(f.column));
    holdChars(e);
    edits_.insert(QLatin1String(f.column), e);
    grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
    grid->addWidget(e, row++, 1);
  }
  Tarih = new QLineEdit(this);
  Tarih->setObjectName(QStringLiteral("Tarih"));
  Tarih->setMaxLength(10);
  holdText(Tarih, dateSample());
  EdTkus = decimals(this, "EdTkus");
  DBComboBox1 = decimals(this, "DBComboBox1");
  DBEdit1 = new CodeEdit(CodeEdit::Rule::Capitals, this);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  limitToColumn(DBEdit1, QStringLiteral("tlvka"), QStringLiteral("stokdvz"));
  const std::pair<const char*, QWidget*> rest[] = {{"Açılış Tarihi", Tarih},
                                                   {"Tutar Küsür Basamak", EdTkus},
                                                   {"Miktar Küsür Basamak", DBComboBox1},
                                                   {"Stok Döviz", DBEdit1}};
  for (const auto& [label, widget] : rest) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    grid->addWidget(widget, row++, 1);
  }
  LabelFrm = new QLabel(this);
  LabelFrm->setObjectName(QStringLiteral("LabelFrm"));

  auto* ok = namedButton(this, "OkBtn", QStringLiteral("Tamam"));
  ok->setDefault(true);
  auto* cancel = namedButton(this, "CancelBtn", QStringLiteral("Vazgeç"));
  connect(ok, &QPushButton::clicked, this, &TFormFirma::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LabelFrm, 1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  fitWindow(this);
  // The watch covers every editable field, so hasChanges reflects any edit; the list follows
  // edits_'s key order, not the table's order.
  QList<QWidget*> fields(edits_.cbegin(), edits_.cend());
  fields << Tarih << EdTkus << DBComboBox1 << DBEdit1;
  watchChanges(fields);
}

bool TFormFirma::FormShow() {
  // Needs character 1 of the rights string (the user-type area) to be at least '3'; otherwise the
  // screen does not show. A rights string that is too short raises RangeError.
  if (!dm_.right(1, '3')) return false;
  // Before the row: a save that lands between the reads makes this card's save a refusal.
  loaded_ = company::fingerprint(dm_.connection());
  // An empty table starts a new row: every field empty.
  const Company c = company::load(dm_.connection()).value_or(Company{});
  for (const TextField& f : kTextFields) {
    edits_.value(QLatin1String(f.column))->setText(c.*f.member);
  }
  Tarih->setText(fmt::shortDate(c.Tarih));
  // Stored counts outside 0 to 4 are clamped to the nearest item (6 shows as 4) and would be saved
  // as that value.
  EdTkus->setCurrentIndex(std::clamp(c.KSTUT, 0, 4));
  DBComboBox1->setCurrentIndex(std::clamp(c.KSMK, 0, 4));
  DBEdit1->setText(c.stokdvz);
  return true;
}

void TFormFirma::OkClick() {
  saveChanges();
  // A save refused (another workstation changed the card meanwhile) keeps the card open.
  if (!hasChanges()) accept();
}

void TFormFirma::saveChanges() {
  Company c;
  for (const TextField& f : kTextFields)
    c.*f.member = edits_.value(QLatin1String(f.column))->text();
  // A blank field stores an invalid QDate; any other text must parse as a short date.
  c.Tarih = Tarih->text().trimmed().isEmpty() ? QDate() : fmt::parseShortDate(Tarih->text());
  c.KSTUT = EdTkus->currentIndex();
  c.KSMK = DBComboBox1->currentIndex();
  c.stokdvz = DBEdit1->text();
  try {
    // On success loaded_ becomes the new fingerprint, so a second save from the same card is not
    // refused as a change made elsewhere.
    loaded_ = company::save(dm_.connection(), c, loaded_);
  } catch (const ChangedElsewhere& e) {
    // The fields keep their edits and the change mark stays set, so OkClick leaves the card open.
    ui_.message(caption::warning, e.text());
    return;
  }
  // Marked unchanged only after a successful save; hasChanges() then being false is what lets
  // OkClick accept.
  markUnchanged();
}

}  // namespace tolvek
