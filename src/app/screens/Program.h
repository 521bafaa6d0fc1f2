// The program's single instances: the session context, the Ui service and every screen, created
// once at start; screens reach each other through it, and hear through it what the others saved.
#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

class QMainWindow;
class QWidget;

namespace tolvek {

class Screen;
class TDM;
class Ui;
class TMainForm;
class TBrDateForm;
class TEvrak_No;
class TKimlikGir;
class TPYetki;
class TFormFirma;
class TServerAdres;
class TCarParam;
class TStokFlt;
class TDpStokFlt;
class THarPrm;
class TReportForm;
class THesapAra;
class THesapPlan;
class THspSil;
class TCariPlanDok;
class TAdrAna;
class TDevir;
class TKurAna;
class TKurGiris;
class TKurFPrm;
class TVadePrm;
class TFormMhr;
class TDekont;
class TDekontYaz;
class TAnaStok;
class TGrupDevir;
class TUrunBilgi;
class TUrunGrup;
class TDetayBilgi;
class TUrunSil;
class TMalAlis;
class TMalSatis;
class TEvTipi;
class TEvIslem;
class TTalTarGir;
class TTakip;
class TImMaliyet;
class TFabImGiris;
class TMakGir;
class TImDepSec;
class TImpanel;
class TSevkKontrol;
class TDepoSevkKontrol;
class TSecme;
class TDepoGor;
class TCarStok;
class TKopukStok;
class TKopukGrup;
class TKopMakbuz;
class TGrpEnv;
class TSatRapor;
struct AccountChoice;
struct ProductChoice;
struct ReportDefinition;

class Program : public QObject {
  Q_OBJECT
 public:
  Program(TDM& dm, Ui& ui);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  TDM& dm() { return dm_; }
  Ui& ui() { return ui_; }
  QMainWindow* mainWindow() const;

  // The splash window, closed by the main window's show step.
  QWidget* splash = nullptr;

  // Screens, in the order they are created.
  TMainForm* mainForm = nullptr;
  TBrDateForm* dateForm = nullptr;
  TFormFirma* formFirma = nullptr;
  TEvrak_No* evrakNo = nullptr;
  TKimlikGir* kimlikGir = nullptr;
  TPYetki* pYetki = nullptr;
  TServerAdres* serverAdres = nullptr;
  TCarParam* carParam = nullptr;
  TStokFlt* stokFlt = nullptr;
  TDpStokFlt* dpStokFlt = nullptr;
  THarPrm* harPrm = nullptr;
  THesapAra* hesapAra = nullptr;
  THesapPlan* hesapPlan = nullptr;
  THspSil* hspSil = nullptr;
  TCariPlanDok* cariPlanDok = nullptr;
  TAdrAna* adrAna = nullptr;
  TDevir* devir = nullptr;
  TKurAna* kurAna = nullptr;
  TKurGiris* kurGiris = nullptr;
  TKurFPrm* kurFPrm = nullptr;
  TVadePrm* vadePrm = nullptr;
  TFormMhr* formMhr = nullptr;
  TDekont* dekont = nullptr;
  std::unique_ptr<TDekontYaz> dekontYaz;
  TAnaStok* anaStok = nullptr;
  TGrupDevir* grupDevir = nullptr;
  TUrunGrup* urunGrup = nullptr;
  TDetayBilgi* detayBilgi = nullptr;
  TUrunBilgi* urunBilgi = nullptr;
  TUrunSil* urunSil = nullptr;
  TMalAlis* malAlis = nullptr;
  TMalSatis* malSatis = nullptr;
  TEvTipi* evTipi = nullptr;
  TEvIslem* evIslem = nullptr;
  TTalTarGir* talTarGir = nullptr;
  TTakip* takip = nullptr;
  TImMaliyet* imMaliyet = nullptr;
  TFabImGiris* fabImGiris = nullptr;
  TMakGir* makGir = nullptr;
  TImDepSec* imDepSec = nullptr;
  TImpanel* imPanel = nullptr;
  TSevkKontrol* sevkKontrol = nullptr;
  TDepoSevkKontrol* depoSevkKontrol = nullptr;

  // The allocation- and dispatch-waiting lists, shown without waiting.
  void showAllocationWaiting();
  void showDispatchWaiting();
  // The production slip window, shown modally for slip `number` (0: a new slip).
  void showSlip(qint64 number);
  // The group movements report (TGrpHar), modal, over the report parameters as they stand.
  void showGroupMovements();
  // The same for the one group `code`: first and last code become that code.
  void showGroupMovements(const QString& code);
  TSecme* secme = nullptr;
  TDepoGor* depoGor = nullptr;
  TCarStok* carStok = nullptr;
  TKopukStok* kopukStok = nullptr;
  TKopukGrup* kopukGrup = nullptr;
  TKopMakbuz* kopMakbuz = nullptr;
  TGrpEnv* grpEnv = nullptr;
  TSatRapor* satRapor = nullptr;

  // The common report screen of a report; one instance per report, made on first use.
  TReportForm* reportScreen(const ReportDefinition& report);

  // Every screen but the main window.
  const QList<Screen*>& screens() const { return screens_; }
  // Asks every visible screen but the main window about its unsaved changes (Screen::mayClose);
  // false as soon as one stays open, the screens asked before it staying open as they are.
  bool mayCloseOtherWindows();
  // Closes every visible screen but the main window, asking nothing: callers ask first.
  void closeOtherWindows();

  // The date picker, started on `start`; nothing when cancelled.
  std::optional<QDate> pickDate(const QDate& start);
  // The account search; the chosen account, nothing when cancelled.
  std::optional<AccountChoice> searchAccount();
  // The product chooser, listing only group `groupFilter` when it has at least 2 characters; the
  // chosen product, nothing when cancelled or when no group was current.
  std::optional<ProductChoice> chooseProduct(const QString& groupFilter = {});
  // The document-number prompt: nothing when cancelled or below 1; a text that is no number
  // raises ConversionError (the general error report).
  std::optional<qint64> askDocumentNumber();
  // The kind chooser with `items`, the first chosen; the index chosen, nothing when cancelled.
  std::optional<int> chooseKind(const QStringList& items);
  // The state chooser; the index of the state chosen, nothing when cancelled.
  std::optional<int> chooseState();

 signals:
  // A screen saved or deleted an account card: open lists of accounts read them again.
  void accountsChanged();
  // A screen saved or deleted a document's rows (a voucher, an opening balance, a purchase or a
  // sale): open statements read them again.
  void documentsChanged();

 private:
  template <typename T>
  T* make();

  TDM& dm_;
  Ui& ui_;
  std::unique_ptr<TMainForm> main_;
  QList<Screen*> screens_;
  std::map<const ReportDefinition*, TReportForm*> reportScreens_;
};

}  // namespace tolvek
