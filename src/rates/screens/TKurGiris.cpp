/*
 * Builds the rate entry dialog: a date field, an editable currency box and six rate edits laid out
 * as three sources by buy and sell. Changing the date or the currency reloads the edits from the
 * stored rates. Saving gathers the date, the upper-cased code and the six values into one row,
 * lets rates::checkSave refuse it with a message, then writes it. The loading_ flag keeps the
 * currency set while showing from loading before the date is set.
 */
#include "rates/screens/TKurGiris.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "data/TurkishText.h"
#include "rates/Rates.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

TKurGiris::TKurGiris(Program& program)
    : Screen(program, QStringLiteral("TKurGiris"), QStringLiteral("Kur Girişleri")) {
  GTarih = new DateEdit(this);
  GTarih->setObjectName(QStringLiteral("GTarih"));
  holdText(GTarih, dateSample());
  DovizCombo = new QComboBox(this);
  DovizCombo->setObjectName(QStringLiteral("DovizCombo"));
  DovizCombo->setEditable(true);
  DovizCombo->addItems({"USD", "EUR", "GBP", "CHF", "NOK", "SAR", "CAD", "DKK", "ATS", "SEK", "AUD",
                        "BEC", "KWD", "JPY", "FIM", "ZZ1"});
  // Codes are at most three characters; turkishCodeUpper upper-cases whatever is typed before it
  // is looked up or saved.
  DovizCombo->lineEdit()->setMaxLength(3);
  auto rate = [this](const char* name) {
    auto* e = new NumberEdit(5, false, this);
    e->setObjectName(QLatin1String(name));
    holdText(e, amountSample(5, 6));
    return e;
  };
  MAEdit = rate("MAEdit");
  MSEdit = rate("MSEdit");
  SAEdit = rate("SAEdit");
  SSEdit = rate("SSEdit");
  BAEdit = rate("BAEdit");
  BSEdit = rate("BSEdit");
  auto* save = namedButton(this, "KayitYap", QStringLiteral("Kaydet"));
  auto* close = namedButton(this, "SpeedButton1", QStringLiteral("Son"), QStringLiteral("Son"));
  connect(GTarih, &DateEdit::doubleClicked, this, &TKurGiris::GTarihClick);
  connect(GTarih, &DateEdit::dateEntered, this, &TKurGiris::Load);
  connect(DovizCombo, &QComboBox::currentTextChanged, this, &TKurGiris::Load);
  connect(save, &QPushButton::clicked, this, &TKurGiris::KayitYapClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Tarih"), this), 0, 0);
  grid->addWidget(GTarih, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Döviz"), this), 0, 2);
  grid->addWidget(DovizCombo, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("ALIŞ"), this), 1, 1, Qt::AlignCenter);
  grid->addWidget(new QLabel(QStringLiteral("SATIŞ"), this), 1, 2, Qt::AlignCenter);
  // Each row is one rate source, with its buy edit in column 1 and its sell edit in column 2, from
  // grid row 2 on; the buttons then go on row 5, after the last source.
  const std::tuple<const char*, NumberEdit*, NumberEdit*> rows[] = {
      {"Merkez Bankası", MAEdit, MSEdit},
      {"Serbest Piyasa", SAEdit, SSEdit},
      {"Bankalar Arası", BAEdit, BSEdit}};
  int r = 2;
  for (const auto& [label, buy, sell] : rows) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), r, 0);
    grid->addWidget(buy, r, 1);
    grid->addWidget(sell, r, 2);
    ++r;
  }
  grid->addWidget(save, r, 2);
  grid->addWidget(close, r, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  fitWindow(this);
  // The date and the currency choose which rates show; the rates are what the clerk enters.
  watchChanges({MAEdit, MSEdit, SAEdit, SSEdit, BAEdit, BSEdit});
}

bool TKurGiris::FormShow() {
  // The screen does not open when the right check fails.
  if (!dm_.right(9, '2')) return false;
  // setCurrentText fires currentTextChanged; loading_ stops that Load, so the rates load once, for
  // today's date, in setDate.
  loading_ = true;
  DovizCombo->setCurrentText(QStringLiteral("USD"));
  loading_ = false;
  setDate(QDate::currentDate());
  return true;
}

void TKurGiris::setDate(const QDate& date) {
  GTarih->setText(fmt::shortDate(date));
  Load();
}

void TKurGiris::Load() {
  if (loading_) return;
  // Zeroing first means an unreadable date or a missing row leaves 0 in all six edits rather than
  // the previous rates; markUnchanged keeps this reset from counting as an edit.
  for (NumberEdit* e : {MAEdit, MSEdit, SAEdit, SSEdit, BAEdit, BSEdit}) e->setValue(0);
  markUnchanged();
  const QDate date = typedDate();
  if (!date.isValid()) return;
  const auto row = rates::find(dm_.connection(), date, turkishCodeUpper(DovizCombo->currentText()));
  if (!row) return;
  MAEdit->setValue(row->MerkezAl);
  MSEdit->setValue(row->MerkezSat);
  SAEdit->setValue(row->SerbestAl);
  SSEdit->setValue(row->SerbestSat);
  BAEdit->setValue(row->BankaAl);
  BSEdit->setValue(row->BankaSat);
}

QDate TKurGiris::typedDate() const {
  try {
    return fmt::parseShortDate(GTarih->text());
  } catch (const ConversionError&) {
    // An unreadable date has no rates to load, and the save's check refuses it.
    return {};
  }
}

void TKurGiris::GTarihClick() {
  const QDate typed = typedDate();
  // The picker starts on the typed date, or on today when the field cannot be read; cancelling
  // leaves the date as it was.
  if (auto chosen = program_.pickDate(typed.isValid() ? typed : QDate::currentDate())) {
    setDate(*chosen);
  }
}

void TKurGiris::KayitYapClick() {
  RateRow r;
  r.Tarih = typedDate();
  r.Doviz = turkishCodeUpper(DovizCombo->currentText());
  r.MerkezAl = MAEdit->value();
  r.MerkezSat = MSEdit->value();
  r.SerbestAl = SAEdit->value();
  r.SerbestSat = SSEdit->value();
  r.BankaAl = BAEdit->value();
  r.BankaSat = BSEdit->value();
  // A refused row is not written, and the edits stay marked as changed.
  if (auto refused = rates::checkSave(r)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  rates::save(dm_.connection(), r);
  markUnchanged();
}

}  // namespace tolvek
