/*
 * Builds the main window and sends every button, label double-click and menu entry through
 * runCommand. runCommand looks the name up in the table from buildCommands, refuses it when login
 * or rights are missing, and otherwise runs its action. Session state lives in the TDM that
 * Program owns. FormShow reads the workstation settings once, at the first show, and
 * ButFirmaParClick logs in through the login dialog. refreshStatus writes the resulting state to
 * the status bar, and closing settles the other windows before saving the window place and
 * shutting the data module down.
 */
#include "app/screens/TMainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/AccountReports.h"
#include "accounts/screens/TAdrAna.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THspSil.h"
#include "app/Company.h"
#include "app/Login.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "app/screens/TFormFirma.h"
#include "app/screens/TKimlikGir.h"
#include "app/screens/TPYetki.h"
#include "app/screens/TServerAdres.h"
#include "data/Errors.h"
#include "data/Schema.h"
#include "documents/screens/TTakip.h"
#include "production/screens/TImMaliyet.h"
#include "production/screens/TImpanel.h"
#include "rates/screens/TKurAna.h"
#include "reports/screens/THarPrm.h"
#include "reports/screens/TReportForm.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TCarStok.h"
#include "stock/screens/TUrunSil.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"
#include "ui/WindowPlace.h"

namespace tolvek {

namespace {
const QString kNotFound = QStringLiteral("Bu Parametrelerde Bilgi Bulunamadı !");
const QString kNoInfo = QStringLiteral("Bilgi Bulunamadı !");
const QString kNoAccess = QStringLiteral("Bu Bilgilere Ulaşma Yetkiniz Bulunmamaktadır !");
// kNoRight refers to the shared not-permitted text rather than holding its own copy.
const QString& kNoRight = msg::notPermitted;
const QString kNoFirm = QStringLiteral("Firma Açılışı Yapılmadan Yükleme Yapılamaz !");
const QString kNoFile = QStringLiteral("Dosya Mevcut Değil!");
}  // namespace

TMainForm::TMainForm(Program& program) : program_(program) {
  setObjectName(QStringLiteral("TMainForm"));
  setWindowTitle(QStringLiteral("Tolvek 11 - 14.06.30"));
  buildCommands();
  buildWindow();
  // Where this workstation left the window; the first time at the top left, which leaves the
  // hubs room beside it.
  if (!restorePlace(this, program_.dm().settingsStore().windowPlace(objectName()))) {
    if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());
  }
}

void TMainForm::buildCommands() {
  // Wraps a pointer to one of Program's screen pointers. That pointer is read only when the
  // command runs, so the command uses whatever screen Program holds then and does nothing while it
  // is null.
  auto modal = [](auto screen) {
    return [screen] {
      if (*screen) (*screen)->openModal();
    };
  };
  Program& p = program_;
  // Each entry holds: the name the widgets pass to runCommand; the message shown when nobody is
  // logged in (empty means no login is needed); the rights position (0 means no rights check); the
  // minimum level character; the message shown when rights are refused; and the action. An entry
  // with no action still runs the checks, then does nothing.
  commands_ = {
      {"ButSon", {}, 0, '0', {}, [this] { close(); }},
      {"ButFirmaPar", {}, 0, '0', {}, [this] { ButFirmaParClick(); }},
      {"ButFihrist", kNotFound, 7, '1', kNoInfo, [&p] { p.adrAna->openModeless(); }},
      {"ButKur", kNotFound, 9, '1', kNoInfo, [&p] { p.kurAna->openModeless(); }},
      {"ButCari", kNotFound, 0, '0', {}, [&p] { p.formMhr->openModeless(); }},
      {"ButStok", kNotFound, 1, '1', kNoAccess, [&p] { p.anaStok->openModeless(); }},
      {"ButMusStok", kNotFound, 1, '2', kNoInfo, [&p] { p.carStok->openModeless(); }},
      {"ButSip", kNotFound, 1, '1', kNoAccess, [&p] { p.takip->openModeless(); }},
      {"ButRapor", kNotFound, 3, '1', kNoAccess, [&p] { p.imPanel->openModeless(); }},
      {"ButCarRap", kNotFound, 1, '3', kNoInfo,
       [&p] {
         // The report opens only after the parameters dialog is accepted; cancelling it opens
         // nothing.
         if (p.harPrm->openModal() == QDialog::Accepted) {
           p.reportScreen(accountMovementsReport())->openModal();
         }
       }},
      {"ComPanel", kNotFound, 1, '3', kNoInfo, [this] { openCompanyParameters(); }},
      {"MenuCariHesapKoduSil", kNotFound, 6, '3', kNoInfo, modal(&p.hspSil)},
      {"MenuStokHesapKoduSil", kNotFound, 6, '3', kNoInfo, modal(&p.urunSil)},
      {"MenuImalatGuncelle", kNotFound, 1, '3', kNoInfo, modal(&p.imMaliyet)},
      {"MenuPersonelYetki", kNotFound, 1, '3', kNoInfo, modal(&p.pYetki)},
      {"MenuYeniDonemeDevir", kNotFound, 1, '3', kNoInfo, {}},
      {"MenuYeniAcilis", {}, 0, '0', {}, {}},
      {"MenuSqlYedekle", kNoFirm, 1, '3', kNoInfo, {}},
      {"MenuSqlYukle", kNoFirm, 1, '3', kNoInfo, {}},
      {"MenuServer", {}, 0, '0', {}, [this] { openServerSettings(); }},
      {"MenuKilitle", kNoFile, 1, '3', kNoRight, [this] { setPeriodLock(1); }},
      {"MenuKilitAc", kNoFile, 1, '3', kNoRight, [this] { setPeriodLock(0); }},
  };
}

void TMainForm::buildWindow() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* top = new QHBoxLayout;
  ComPanel = new ClickLabel(QString(), central);
  ComPanel->setObjectName(QStringLiteral("ComPanel"));
  QFont big = ComPanel->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  ComPanel->setFont(big);
  FrmKod = new ClickLabel(QString(), central);
  FrmKod->setObjectName(QStringLiteral("FrmKod"));
  FrmKod->setFont(big);
  // Reserves room for the widest name the FIRMAADI column of tlvka can hold.
  holdText(ComPanel,
           nameSample(schema::width(QStringLiteral("tlvka"), QStringLiteral("FIRMAADI"))));
  holdText(FrmKod, QStringLiteral("9999 9999"));  // period and firm code
  connect(ComPanel, &ClickLabel::doubleClicked, this, [this] { runCommand("ComPanel"); });
  connect(FrmKod, &ClickLabel::doubleClicked, this, [this] { runCommand("ComPanel"); });
  top->addWidget(ComPanel, 1);
  top->addWidget(FrmKod);

  auto topButton = [&](const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, central);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // name is a string literal, so the captured pointer stays valid for the window's whole life.
    connect(b, &QPushButton::clicked, this, [this, name] { runCommand(QLatin1String(name)); });
    top->addWidget(b);
  };
  topButton("ButFirmaPar", QStringLiteral("Giriş"), QStringLiteral(" Çalışma Parametreleri "));
  topButton("ButSon", QStringLiteral("Çıkış"), QStringLiteral("Programdan çıkış"));
  layout->addLayout(top);

  auto* panel = new QGridLayout;
  struct PanelButton {
    const char* name;
    QString caption;
    QString hint;
  };
  const PanelButton buttons[] = {
      {"ButCari", QStringLiteral("&Cari"), QStringLiteral("Cari Panel ..")},
      {"ButStok", QStringLiteral("&Stok"), QStringLiteral("Stok Panel")},
      {"ButSip", QStringLiteral("&Takip"), QStringLiteral(" Satış Takip Paneli ")},
      {"ButRapor", QStringLiteral("&Imalat"), QStringLiteral(" Imalat Paneli / imalat işlemleri ")},
      {"ButMusStok", QStringLiteral("C&ariStok"), QStringLiteral(" Cari Stok Hareketleri  ")},
      {"ButCarRap", QStringLiteral("Cari Hareketler"), QString()},
      {"ButFihrist", QStringLiteral("&Fihrist"), QStringLiteral("Fihrist Programı")},
      {"ButKur", QStringLiteral("&Kurlar"), QStringLiteral("Döviz Kurları  Programı")},
  };
  int i = 0;
  for (const PanelButton& pb : buttons) {
    auto* b = new QPushButton(pb.caption, central);
    b->setObjectName(QLatin1String(pb.name));
    b->setToolTip(pb.hint);
    b->setMinimumSize(150, 60);
    const QString name = QLatin1String(pb.name);
    connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
    // Four buttons per row, so the eight buttons fill two rows; for example the sixth (i = 5)
    // lands in row 1, column 1.
    panel->addWidget(b, i / 4, i % 4);
    ++i;
  }
  layout->addLayout(panel);
  layout->addStretch(1);
  setCentralWidget(central);

  auto entry = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    const QString n = QLatin1String(name);
    connect(a, &QAction::triggered, this, [this, n] { runCommand(n); });
  };
  QMenu* main = menuBar()->addMenu(QStringLiteral(" Menu "));
  entry(main, "MenuCariHesapKoduSil", QStringLiteral("Cari Hesap Kodu Sil"));
  entry(main, "MenuStokHesapKoduSil", QStringLiteral("Stok Hesap Kodu Sil"));
  entry(main, "MenuImalatGuncelle", QStringLiteral("Imalat Güncelle"));
  entry(main, "MenuPersonelYetki", QStringLiteral("Personel Yetki"));
  entry(main, "MenuYeniDonemeDevir", QStringLiteral("Yeni Döneme Devir"));
  entry(main, "MenuYeniAcilis", QStringLiteral("Yeni Açılış"));
  // The Raporlar menu gets no entries here.
  menuBar()->addMenu(QStringLiteral("Raporlar"));
  QMenu* support = menuBar()->addMenu(QStringLiteral("Destek"));
  entry(support, "MenuSqlYedekle", QStringLiteral("SQL Script Yedekle"));
  entry(support, "MenuSqlYukle", QStringLiteral("SQL Script Yükle"));
  entry(support, "MenuServer", QStringLiteral("Server"));
  entry(support, "MenuKilitle", QStringLiteral("Kilitle"));
  entry(support, "MenuKilitAc", QStringLiteral("Kiliti Aç"));

  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  fitWindow(this);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // FormShow clears the remembered login values and marks the session logged out, so it runs only
  // on the first show and a later show must not repeat it.
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow();
  }
}

void TMainForm::FormShow() {
  TDM& dm = program_.dm();
  // The remembered name, period and firm code are cleared before the settings are read, so
  // anything readSettings does not set stays empty. A non-empty text it returns is shown as a
  // message.
  dm.lastUserName.clear();
  dm.lastPeriod.clear();
  dm.lastFirmCode.clear();
  const QString said = dm.readSettings();
  if (!said.isEmpty()) program_.ui().message(QString(), said);
  dm.applyConnectionSettings();
  dm.loggedIn = false;
  refreshStatus();
  // The splash stays up through the settings read and closes only once the main window is shown
  // and its status set.
  if (program_.splash) {
    program_.splash->hide();
    program_.splash->close();
  }
}

void TMainForm::runCommand(const QString& name) {
  const auto it = std::find_if(commands_.begin(), commands_.end(),
                               [&](const Command& c) { return c.name == name; });
  // A name with no entry in the table does nothing.
  if (it == commands_.end()) return;
  TDM& dm = program_.dm();
  Ui& ui = program_.ui();
  // The login check comes before the rights check, so a logged-out clerk sees the not-logged-in
  // message rather than a refusal.
  if (!it->notLoggedIn.isEmpty() && !dm.loggedIn) {
    ui.message(caption::error, it->notLoggedIn);
    return;
  }
  // A position of 0 skips the rights check. Otherwise dm.right decides with the entry's position
  // and minimum level character; for example ButMusStok asks for position 1 with '2'.
  if (it->position > 0 && !dm.right(it->position, it->minimum)) {
    ui.message(caption::error, it->refused);
    return;
  }
  if (it->open) it->open();
}

void TMainForm::ButFirmaParClick() {
  TDM& dm = program_.dm();
  // If any other window refuses to close, nothing changes, and the session and connection stay as
  // they were.
  if (!program_.mayCloseOtherWindows()) return;
  program_.closeOtherWindows();
  // Other screens are closed and the connection is dropped before the dialog opens. Cancelling the
  // dialog, or leaving user or password empty, therefore leaves the program disconnected.
  dm.connection().disconnect();

  TKimlikGir* dialog = program_.kimlikGir;
  // The dialog starts with the last login's name, period and code, and both password fields start
  // empty.
  dialog->EditAd->setText(dm.lastUserName);
  dialog->EditPas1->clear();
  dialog->EditPas2->clear();
  dialog->EDonem->setText(dm.lastPeriod);
  dialog->EKodu->setText(dm.lastFirmCode);
  if (dialog->openModal() != QDialog::Accepted) return;

  LoginInput in{dialog->EditAd->text(), dialog->EditPas1->text(), dialog->EditPas2->text(),
                dialog->EDonem->text(), dialog->EKodu->text()};
  if (in.user.isEmpty() || in.password.isEmpty()) return;
  // Both labels are cleared before logging in, so a failed login leaves no earlier firm's name or
  // code on screen. FrmKod gets a value whenever logIn returns one, whatever the outcome.
  ComPanel->clear();
  FrmKod->clear();
  const LoginResult result = logIn(dm, in);
  // The settings error, the failure message and the notice are each shown only when non-empty, in
  // that order.
  if (!result.settingsError.isEmpty()) program_.ui().message(QString(), result.settingsError);
  if (!result.frmKod.isEmpty()) FrmKod->setText(result.frmKod);
  if (result.outcome == LoginResult::Outcome::Failed && !result.message.isEmpty()) {
    program_.ui().message(caption::error, result.message);
  }
  // The company name is shown after a login with or without access, and stays empty after a
  // failure.
  if (result.outcome == LoginResult::Outcome::LoggedIn ||
      result.outcome == LoginResult::Outcome::NoAccess) {
    ComPanel->setText(dm.companyName);
  }
  if (!result.notice.isEmpty()) program_.ui().message(caption::warning, result.notice);
  // The status bar shows whatever loggedIn, userId and databaseName logIn left in dm.
  refreshStatus();
}

void TMainForm::openCompanyParameters() {
  TDM& dm = program_.dm();
  // LabelFrm is cleared before the card opens, so no text from its last use is shown.
  program_.formFirma->LabelFrm->clear();
  program_.formFirma->openModal();
  // The name and opening date are read back from the database after the card closes, whichever
  // button closed it. A missing row falls back to a default Company.
  const Company c = company::load(dm.connection()).value_or(Company{});
  ComPanel->setText(c.FIRMAADI);
  dm.companyName = c.FIRMAADI;
  dm.openingDate = c.Tarih;
  dm.loggedIn = true;
}

void TMainForm::setPeriodLock(int kapat) {
  TDM& dm = program_.dm();
  // kapat is 1 to lock and 0 to open. The database is written first, then the session flag that
  // refreshStatus reads to add the closed-period note.
  company::setPeriodLock(dm.connection(), kapat);
  dm.periodClosed = kapat;
  program_.ui().message(caption::error,
                        kapat ? QStringLiteral("Dönem Kayıtları Kapatıldı ! Yeni Kayıt ve "
                                               "Düzeltme Yapılamaz!")
                              : QStringLiteral("Dönem Kayıtları İşlemlere Açıldı !"));
  refreshStatus();
}

void TMainForm::openServerSettings() {
  TServerAdres* d = program_.serverAdres;
  // fill runs before every opening, so the fields show the session's current values and not edits
  // left from a cancelled earlier visit.
  d->fill();
  d->openModal();
}

void TMainForm::refreshStatus() {
  TDM& dm = program_.dm();
  if (!dm.loggedIn) {
    statusBar()->showMessage(QStringLiteral("Giriş yapılmadı"));
    return;
  }
  // For example, userId U and database D give "U  —  D", and "U  —  D  —  Dönem kapalı" while the
  // period is closed.
  statusBar()->showMessage(
      QStringLiteral("%1  —  %2%3")
          .arg(dm.userId, dm.databaseName,
               dm.periodClosed ? QStringLiteral("  —  Dönem kapalı") : QString()));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Unsaved changes are settled while the connection can still store them; a screen the clerk
  // keeps open keeps the program open.
  if (!program_.mayCloseOtherWindows()) {
    event->ignore();
    return;
  }
  // A settings file that cannot be written must not keep the program open; the next login,
  // which writes the file too, says so.
  program_.dm().settingsStore().setWindowPlace(objectName(), normalGeometry());
  program_.dm().shutDown();
  program_.closeOtherWindows();
  QMainWindow::closeEvent(event);
}

}  // namespace tolvek
