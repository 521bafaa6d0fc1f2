/*
 * Builds the sales document screen on the shared document screen, adding the account card fields,
 * three delivery address lines, a work note and the depot buttons. The card boxes are read-only
 * and filled from the header by showExtra, while the delivery and note boxes write into
 * doc_.header as they are typed and follow the lock through lockExtra. The depot buttons work on
 * the current goods line or depot row: they set dispatch instructions, print an instruction or a
 * check list, or add depot rows chosen from stock, and then put the depot grid back on the current
 * line.
 */
#include "documents/screens/TMalSatis.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Schema.h"
#include "documents/DocumentPrint.h"
#include "documents/screens/DocumentGrids.h"
#include "documents/screens/TTalTarGir.h"
#include "stock/DepotStock.h"
#include "stock/screens/TSecme.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

namespace {

// A read-only card box sized to the width of the given tlvkf column, so the clerk sees the card
// but cannot type in it.
QLineEdit* cardEdit(QWidget* parent, const char* name, const char* column) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setReadOnly(true);
  holdChars(e, schema::width(QStringLiteral("tlvkf"), QLatin1String(column)));
  return e;
}

}  // namespace

TMalSatis::TMalSatis(Program& program)
    : DocumentScreen(program, DocumentSide::Sale, QStringLiteral("TMalSatis"),
                     QStringLiteral("Satış Belgesi")) {
  // Clicking the person box runs the same account search as DBEdit1, through the inherited slot.
  DBEdit21 = new ClickEdit(this);
  DBEdit21->setObjectName(QStringLiteral("DBEdit21"));
  DBEdit21->setReadOnly(true);
  holdChars(DBEdit21, schema::width(QStringLiteral("tlvkf"), QStringLiteral("YETKILI")));
  connect(DBEdit21, &ClickEdit::clicked, this, &TMalSatis::DBEdit1Click);
  DBEdit13 = cardEdit(this, "DBEdit13", "ADRES1");
  DBEdit14 = cardEdit(this, "DBEdit14", "ADRES2");
  DBEdit15 = cardEdit(this, "DBEdit15", "POSTAKOD");
  DBEdit17 = cardEdit(this, "DBEdit17", "SEHIR");
  DBEdit18 = cardEdit(this, "DBEdit18", "VERGDA");
  DBEdit19 = cardEdit(this, "DBEdit19", "VERGINO");
  // Names and tlvkg columns are matched by position: index 0 is DBEdit8 with Adres1, up to index
  // 2, DBEdit10 with Adres3.
  const char* delivery[] = {"DBEdit8", "DBEdit9", "DBEdit10"};
  const char* deliveryColumns[] = {"Adres1", "Adres2", "Adres3"};
  for (int i = 0; i < 3; ++i) {
    Adresg[i] = new QLineEdit(this);
    Adresg[i]->setObjectName(QLatin1String(delivery[i]));
    limitToColumn(Adresg[i], QStringLiteral("tlvkg"), QLatin1String(deliveryColumns[i]));
    holdChars(Adresg[i]);
    // Each keystroke goes straight into the header; i is captured by value, so each box writes
    // only its own slot.
    connect(Adresg[i], &QLineEdit::textChanged, this,
            [this, i](const QString& t) { doc_.header.Adresg[i] = t; });
  }
  DBEdit11 = new QLineEdit(this);
  DBEdit11->setObjectName(QStringLiteral("DBEdit11"));
  // As wide as the column it is stored in: a longer note would be refused only at the save.
  limitToColumn(DBEdit11, QStringLiteral("tlvkg"), QStringLiteral("Ek1"));
  holdChars(DBEdit11);
  connect(DBEdit11, &QLineEdit::textChanged, this,
          [this](const QString& t) { doc_.header.Ek1 = t; });

  ButTalTar = namedButton(this, "ButTalTar", QStringLiteral("Talimat"),
                          QStringLiteral(" Sevk Tarihi Gir "));
  ButTalYaz =
      namedButton(this, "ButTalYaz", QStringLiteral("T.Yaz"), QStringLiteral(" Talimat Yaz "));
  ButDepoAra = namedButton(this, "ButDepoAra", QStringLiteral("Dağılım"),
                           QStringLiteral(" Depo Ürün Dağılım "));
  But_Cek_Liste = namedButton(this, "But_Cek_Liste", QStringLiteral("Ç.L"),
                              QStringLiteral(" Depo Çeki Listesi "));
  ButSipYaz =
      namedButton(this, "ButSipYaz", QStringLiteral("Yaz"), QStringLiteral(" Sipariş Yaz "));
  connect(ButTalTar, &QPushButton::clicked, this, &TMalSatis::ButTalTarClick);
  connect(ButTalYaz, &QPushButton::clicked, this, &TMalSatis::ButTalYazClick);
  connect(ButDepoAra, &QPushButton::clicked, this, &TMalSatis::ButDepoAraClick);
  connect(But_Cek_Liste, &QPushButton::clicked, this, &TMalSatis::But_Cek_ListeClick);
  connect(ButSipYaz, &QPushButton::clicked, this, &TMalSatis::ButSipYazClick);

  // Card fields take grid columns 0 to 3, the delivery lines and the note take columns 4 and 5,
  // and column 6 stretches so that spare width goes to the right.
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* address = new QGridLayout;
  address->addWidget(label(QStringLiteral("Adres")), 0, 0);
  address->addWidget(DBEdit13, 0, 1, 1, 3);
  address->addWidget(DBEdit14, 1, 1, 1, 3);
  address->addWidget(label(QStringLiteral("Posta Kodu")), 2, 0);
  address->addWidget(DBEdit15, 2, 1);
  address->addWidget(label(QStringLiteral("Şehir")), 2, 2);
  address->addWidget(DBEdit17, 2, 3);
  address->addWidget(label(QStringLiteral("Vergi Dairesi")), 3, 0);
  address->addWidget(DBEdit18, 3, 1);
  address->addWidget(label(QStringLiteral("Vergi No")), 3, 2);
  address->addWidget(DBEdit19, 3, 3);
  address->addWidget(label(QStringLiteral("Sevk Yeri")), 0, 4);
  for (int i = 0; i < 3; ++i) address->addWidget(Adresg[i], i, 5);
  address->addWidget(label(QStringLiteral("İş")), 3, 4);
  address->addWidget(DBEdit11, 3, 5, Qt::AlignLeft);
  address->setColumnStretch(6, 1);

  auto* depotButtons = new QHBoxLayout;
  for (QPushButton* b : {ButTalTar, ButTalYaz, ButDepoAra, But_Cek_Liste}) {
    depotButtons->addWidget(b);
  }
  // Passes the person box as the account extra, the address grid as the address extra, the four
  // depot buttons, and ButSipYaz as the print button.
  layOut(DBEdit21, address, depotButtons, ButSipYaz);
  watchChanges({Adresg[0], Adresg[1], Adresg[2], DBEdit11});
}

void TMalSatis::showExtra() {
  const DocumentHeader& h = doc_.header;
  DBEdit21->setText(h.YETKILI);
  DBEdit13->setText(h.ADRES1);
  DBEdit14->setText(h.ADRES2);
  DBEdit15->setText(h.POSTAKOD);
  DBEdit17->setText(h.SEHIR);
  DBEdit18->setText(h.VERGDA);
  DBEdit19->setText(h.VERGINO);
  // Copies are taken first, because each setText below fires textChanged, whose handler writes
  // into the same header that h refers to.
  const auto delivery = h.Adresg;
  const QString note = h.Ek1;
  for (int i = 0; i < 3; ++i) Adresg[i]->setText(delivery[i]);
  DBEdit11->setText(note);
}

// Only the delivery and note boxes follow the lock; the card boxes are set read-only in the
// constructor, and no code here changes that.
void TMalSatis::lockExtra(bool locked) {
  for (QLineEdit* e : Adresg) e->setReadOnly(locked);
  DBEdit11->setReadOnly(locked);
}

void TMalSatis::afterAccountSearch() {
  // The card of the account now on the document, chosen or kept; none clears the fields, so that
  // no other firm's address and tax number go on the papers.
  documents::readAddressCard(dm_.connection(), doc_.header);
  // Refreshes every extra field from the header as it now stands, the delivery lines and the note
  // included.
  showExtra();
}

void TMalSatis::ButTalTarClick() {
  // Gate first, then a current depot row is needed; the row is copied because setInstruction
  // changes doc_.depot.
  if (!allowed(documents::Operation::Instruction)) return;
  const int row = currentDepotRow();
  if (row < 0) return;
  const DocumentDepotRow taken = doc_.depot[row];
  const int line = currentLine();
  // The row's own date falls back to the current line's date, or to the header date when no line
  // is current.
  const QDate lineDate = line >= 0 ? doc_.lines[line].Tarih : doc_.header.TARIH;
  TTalTarGir* dialog = program_.talTarGir;
  // An unset dispatch date starts as today, and an unset row date starts as the fallback date.
  dialog->fill(taken.Sira, taken.Sevk.isValid() ? taken.Sevk : QDate::currentDate(), taken.Onay,
               taken.Tarih.isValid() ? taken.Tarih : lineDate);
  // Every row of the document shows while the instruction is changed: it reaches all lines.
  depot_->showAll();
  if (dialog->openModal() == QDialog::Accepted) {
    documents::setInstruction(doc_, taken.Sira, dialog->rowDate(), dialog->dispatchDate(),
                              dialog->approval());
    markChanged();
  }
  // Whether the dialog was accepted or cancelled, the grid returns to the current line's rows and
  // the same row index is selected again.
  depot_->showLineAgain();
  selectDepotRow(row);
}

// Prints the instruction of the current depot row; takeHeader must succeed first, so the paper
// carries the header as typed in the boxes.
void TMalSatis::ButTalYazClick() {
  const int row = currentDepotRow();
  if (row < 0 || !takeHeader()) return;
  const DocumentDepotRow current = doc_.depot[row];
  const documents::PrintContext context{dm_.companyName};
  // The depot grid shows the instruction's rows while the preview is open, then returns to the
  // current line.
  depot_->showInstruction(current.Sira);
  ui_.printPreview(this, documents::kFormJobTitle,
                   [this, current, context](QPagedPaintDevice& device) {
                     documents::printInstruction(device, doc_, current, context);
                   });
  depot_->showLineAgain();
  selectDepotRow(row);
}

// Offers only the open quantity of the current line; below kLeastDistributed nothing is offered
// and the grid is left untouched.
void TMalSatis::ButDepoAraClick() {
  if (!allowed(documents::Operation::Distribution)) return;
  const int line = currentLine();
  if (line < 0) return;
  const double need = depot::openQuantity(doc_, line);
  if (need < depot::kLeastDistributed) return;
  const DocumentLine& l = doc_.lines[line];
  // The chooser gets the document number, the line's group code, the open quantity and the line
  // date; an empty result adds nothing.
  const auto chosen = program_.secme->choose(doc_.header.EVRAK, l.GrupKodu, need, l.Tarih);
  if (chosen) {
    depot::addRows(doc_, *chosen);
    markChanged();
  }
  depot_->showLineAgain();
  // Selects the depot row the grid shows first and refreshes the depot total, whether or not rows
  // were added.
  selectDepotRow(depot_->depotIndex(0));
  showDepotTotal();
}

// Prints the check list straight to the printer chosen in the dialog, without a preview;
// cancelling the dialog leaves the selection as it was.
void TMalSatis::But_Cek_ListeClick() {
  const int row = currentDepotRow();
  if (row < 0 || !takeHeader()) return;
  const DocumentDepotRow current = doc_.depot[row];
  QPrinter printer;
  printer.setDocName(documents::kCheckListJobTitle);
  if (!ui_.printDialog(&printer, this)) return;
  documents::printCheckList(printer, doc_, current);
  selectDepotRow(depot_->depotIndex(0));
}

}  // namespace tolvek
