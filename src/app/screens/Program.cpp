/*
 * Creates every screen of the program once, at start, and hands them out as plain pointers.
 * Program keeps ownership: most screens go into screens_ and are deleted in the destructor, while
 * the main window and dekontYaz sit in their own unique_ptrs. Report screens are made lazily, one
 * per definition, and join the same owned list. The small helpers open a modal screen and turn a
 * cancel into an empty optional. They read the answer either from the screen itself or from the
 * session context, where the screen left it.
 */
#include "app/screens/Program.h"

#include <QLineEdit>

#include "accounts/screens/TAdrAna.h"
#include "accounts/screens/TCariPlanDok.h"
#include "accounts/screens/TDevir.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapAra.h"
#include "accounts/screens/THesapPlan.h"
#include "accounts/screens/THspSil.h"
#include "app/TDM.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TEvrak_No.h"
#include "app/screens/TFormFirma.h"
#include "app/screens/TKimlikGir.h"
#include "app/screens/TMainForm.h"
#include "app/screens/TPYetki.h"
#include "app/screens/TServerAdres.h"
#include "data/Format.h"
#include "documents/screens/TDepoSevkKontrol.h"
#include "documents/screens/TEvIslem.h"
#include "documents/screens/TEvTipi.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "documents/screens/TSevkKontrol.h"
#include "documents/screens/TTakip.h"
#include "documents/screens/TTalTarGir.h"
#include "production/screens/TFabImGiris.h"
#include "production/screens/TImDepSec.h"
#include "production/screens/TImMaliyet.h"
#include "production/screens/TImpanel.h"
#include "production/screens/TMakGir.h"
#include "rates/screens/TKurAna.h"
#include "rates/screens/TKurFPrm.h"
#include "rates/screens/TKurGiris.h"
#include "rates/screens/TVadePrm.h"
#include "reports/screens/TCarParam.h"
#include "reports/screens/THarPrm.h"
#include "reports/screens/TReportForm.h"
#include "reports/screens/TStokFlt.h"
#include "stock/GroupMovements.h"
#include "stock/Stock.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TCarStok.h"
#include "stock/screens/TDepoGor.h"
#include "stock/screens/TDetayBilgi.h"
#include "stock/screens/TGrpEnv.h"
#include "stock/screens/TGrupDevir.h"
#include "stock/screens/TKopMakbuz.h"
#include "stock/screens/TKopukGrup.h"
#include "stock/screens/TKopukStok.h"
#include "stock/screens/TSatRapor.h"
#include "stock/screens/TSecme.h"
#include "stock/screens/TUrunBilgi.h"
#include "stock/screens/TUrunGrup.h"
#include "stock/screens/TUrunSil.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "vouchers/screens/TDekont.h"
#include "vouchers/screens/TDekontYaz.h"

namespace tolvek {

// main_ and dekontYaz are not made through make(), so they never enter screens_ and the close
// helpers never ask or close them.
Program::Program(TDM& dm, Ui& ui) : dm_(dm), ui_(ui) {
  // Nothing here touches the session or the database: that waits for a login.
  main_ = std::make_unique<TMainForm>(*this);
  mainForm = main_.get();
  formMhr = make<TFormMhr>();
  dekont = make<TDekont>();
  dateForm = make<TBrDateForm>();
  formFirma = make<TFormFirma>();
  evrakNo = make<TEvrak_No>();
  kimlikGir = make<TKimlikGir>();
  pYetki = make<TPYetki>();
  serverAdres = make<TServerAdres>();
  carParam = make<TCarParam>();
  stokFlt = make<TStokFlt>();
  dpStokFlt = make<TDpStokFlt>();
  harPrm = make<THarPrm>();
  hesapAra = make<THesapAra>();
  hesapPlan = make<THesapPlan>();
  devir = make<TDevir>();
  cariPlanDok = make<TCariPlanDok>();
  adrAna = make<TAdrAna>();
  kurAna = make<TKurAna>();
  kurGiris = make<TKurGiris>();
  kurFPrm = make<TKurFPrm>();
  vadePrm = make<TVadePrm>();
  hspSil = make<THspSil>();
  dekontYaz = std::make_unique<TDekontYaz>(*this);
  anaStok = make<TAnaStok>();
  grupDevir = make<TGrupDevir>();
  urunGrup = make<TUrunGrup>();
  detayBilgi = make<TDetayBilgi>();
  urunBilgi = make<TUrunBilgi>();
  urunSil = make<TUrunSil>();
  malAlis = make<TMalAlis>();
  malSatis = make<TMalSatis>();
  evTipi = make<TEvTipi>();
  evIslem = make<TEvIslem>();
  talTarGir = make<TTalTarGir>();
  takip = make<TTakip>();
  imMaliyet = make<TImMaliyet>();
  fabImGiris = make<TFabImGiris>();
  makGir = make<TMakGir>();
  imDepSec = make<TImDepSec>();
  imPanel = make<TImpanel>();
  sevkKontrol = make<TSevkKontrol>();
  depoSevkKontrol = make<TDepoSevkKontrol>();
  secme = make<TSecme>();
  depoGor = make<TDepoGor>();
  carStok = make<TCarStok>();
  kopukStok = make<TKopukStok>();
  kopukGrup = make<TKopukGrup>();
  kopMakbuz = make<TKopMakbuz>();
  grpEnv = make<TGrpEnv>();
  satRapor = make<TSatRapor>();
}

std::optional<AccountChoice> Program::searchAccount() {
  // The search screen leaves its choice in dm_.accountSearch; only an accepted dialog returns it,
  // so a cancel never hands back an earlier choice.
  if (hesapAra->openModal() != QDialog::Accepted) return std::nullopt;
  return dm_.accountSearch;
}

std::optional<ProductChoice> Program::chooseProduct(const QString& groupFilter) {
  // The filter is set before every opening and stays on the chooser until the next call; the
  // default empty argument clears it.
  urunBilgi->groupFilter = groupFilter;
  if (urunBilgi->openModal() != QDialog::Accepted) return std::nullopt;
  // An accepted chooser with a blank group counts as no choice, so callers see the same empty
  // result as for a cancel.
  if (dm_.productChoice.group.trimmed().isEmpty()) return std::nullopt;
  return dm_.productChoice;
}

void Program::showAllocationWaiting() { sevkKontrol->openModeless(); }

void Program::showDispatchWaiting() { depoSevkKontrol->openModeless(); }

void Program::showSlip(qint64 number) {
  // The number is handed over through the session context, where the slip screen picks it up; it
  // is not reset here after the window closes.
  dm_.requestedSlip = number;
  fabImGiris->openModal();
}

void Program::showGroupMovements() {
  // The report screen is cached, so the row action is set again on every call; it maps a row of
  // the screen's current output to a group code with stock::groupMovementCode and opens depoGor on
  // it.
  TReportForm* screen = reportScreen(groupMovementsReport());
  screen->setRowAction(
      [this, screen](int row) { depoGor->open(stock::groupMovementCode(screen->output(), row)); });
  screen->openModal();
}

void Program::showGroupMovements(const QString& code) {
  // Both ends of the range become the one code; they stay in dm_.report afterwards, so later
  // reports over the parameters start from them.
  dm_.report.firstCode = code;
  dm_.report.lastCode = code;
  showGroupMovements();
}

TReportForm* Program::reportScreen(const ReportDefinition& report) {
  // Keyed by the definition's address: two definitions share a screen only if they are the same
  // object.
  auto it = reportScreens_.find(&report);
  if (it != reportScreens_.end()) return it->second;
  auto* screen = new TReportForm(*this, report);
  // Listed in screens_ so that the destructor deletes it and the close helpers reach it.
  screens_ << screen;
  reportScreens_.emplace(&report, screen);
  return screen;
}

Program::~Program() {
  // Hubs have no parent and a dialog stands on whichever window opened it last: every screen leaves
  // the widget tree first, so that each is deleted exactly once.
  for (Screen* s : screens_) s->setParent(nullptr);
  // The main window and dekontYaz are not in the list; their unique_ptrs destroy them after this
  // body, the main window first.
  qDeleteAll(screens_);
}

QMainWindow* Program::mainWindow() const { return main_.get(); }

template <typename T>
T* Program::make() {
  auto* screen = new T(*this);  // deleted by ~Program
  screens_ << screen;
  return screen;
}

// Hidden screens are not asked. The loop stops at the first visible screen that refuses, so the
// screens after it are never asked.
bool Program::mayCloseOtherWindows() {
  for (Screen* s : screens_) {
    if (s->isVisible() && !s->mayClose()) return false;
  }
  return true;
}

void Program::closeOtherWindows() {
  for (Screen* s : screens_) {
    if (s->isVisible()) s->closeAsked();
  }
}

std::optional<QDate> Program::pickDate(const QDate& start) {
  // An invalid start, such as a default-constructed QDate, opens the picker on today instead.
  dateForm->setDate(start.isValid() ? start : QDate::currentDate());
  if (dateForm->openModal() != QDialog::Accepted) return std::nullopt;
  return dateForm->date();
}

std::optional<qint64> Program::askDocumentNumber() {
  if (evrakNo->openModal() != QDialog::Accepted) return std::nullopt;
  // The prompt keeps its last text. "42" gives 42, while "0" or "-3" give nothing.
  const qint64 number = fmt::parseWhole(evrakNo->Ev_No->text());
  if (number < 1) return std::nullopt;
  return number;
}

std::optional<int> Program::chooseKind(const QStringList& items) {
  // The items are set again before every opening; the answer is the row index of EvTip after
  // acceptance.
  evTipi->setItems(items);
  if (evTipi->openModal() != QDialog::Accepted) return std::nullopt;
  return evTipi->EvTip->itemIndex();
}

std::optional<int> Program::chooseState() {
  if (evIslem->openModal() != QDialog::Accepted) return std::nullopt;
  return evIslem->EvIsTip->itemIndex();
}

}  // namespace tolvek
