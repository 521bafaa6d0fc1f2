// The voucher screen: numbering, accounts and rates, conversion, dates, approval, save, delete,
// print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/THesapAra.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TEvrak_No.h"
#include "data/DocumentCounter.h"
#include "support/Builders.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "vouchers/Voucher.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;

namespace {

// A program shell with one company, accounts in YTL, EUR and USD, and one EUR rate of 38.5 on 5
// January 2026, logged in with the given rights; the default rights are the ones the tests use for
// a manager.
struct Desk {
  explicit Desk(const QString& rights = "3333333333000000") {
    test::addCompany(shell.connection(), "Yıldız Parke");
    test::addAccount(shell.connection(), "100.01", "Merkez Kasa", "YTL");
    test::addAccount(shell.connection(), "320.001", "Hanse Parkett AG", "EUR");
    test::addAccount(shell.connection(), "120.001", "Akdeniz Yapı", "USD");
    test::addRate(shell.connection(), QDate(2026, 1, 5), "EUR", 38.5);
    EXPECT_TRUE(shell.loginAs(rights));
  }
  test::Shell shell;
  // The voucher screen the program created; all clicks below go through it.
  TDekont* d = shell.program->dekont;

  // Sets what the account search dialog does when it is shown (type the code, press OK), then
  // presses the debit or credit code button that opens it.
  void choose(bool debit, const QString& code) {
    shell.ui.onExec("THesapAra", [code](QDialog* dialog) {
      auto* s = static_cast<THesapAra*>(dialog);
      s->picker->Edit1->setText(code);
      s->But_OkClick();
    });
    debit ? d->BorKodClick() : d->AlKodClick();
  }
  // Same pattern for the date dialog: set the date, accept, then press the document or value date
  // button.
  void pickDate(bool valueDate, const QDate& date) {
    shell.ui.onExec("TBrDateForm", [date](QDialog* dialog) {
      static_cast<TBrDateForm*>(dialog)->setDate(date);
      dialog->accept();
    });
    valueDate ? d->VTarihClick() : d->ETarihClick();
  }
  // Types the number into the number dialog and accepts it before the open button runs.
  void open(qint64 number) {
    shell.ui.onExec("TEvrak_No", [number](QDialog* dialog) {
      static_cast<TEvrak_No*>(dialog)->Ev_No->setText(QString::number(number));
      dialog->accept();
    });
    d->ButAcClick();
  }
  // A whole voucher typed as a clerk does: 1000 from the cash box to the EUR supplier.
  qint64 enterVoucher() {
    // The date is 5 January, the only day with a EUR rate. ALKurClick fetches 38.5 for the EUR
    // side, and ALTutClick converts 1000 YTL into 1000 / 38.5 = 25.974…, shown as 25,97. The
    // number returned is the one ButYeniClick took.
    d->openModal();
    d->ButYeniClick();
    pickDate(false, QDate(2026, 1, 5));
    choose(true, "100.01");
    choose(false, "320.001");
    d->ALKurClick();
    d->BRTut->setValue(1000);
    d->ALTutClick();
    d->MakIzahat[0]->setText("Avans 'Ocak'");
    d->MakIzahat[4]->setText("beşinci satır");
    return d->ENo->text().toLongLong();
  }
  QStringList rows() { return test::postingRows(shell.connection()); }
};

}  // namespace

TEST(Voucher, RoundTrip) {
  Desk desk;
  TDekont* d = desk.d;
  const qint64 number = desk.enterVoucher();
  EXPECT_EQ(number, 1);
  EXPECT_DOUBLE_EQ(d->BrKur->value(), 1.0);   // a YTL side takes rate 1 when chosen
  EXPECT_DOUBLE_EQ(d->ALKur->value(), 38.5);  // the central bank selling rate of the date
  EXPECT_EQ(d->ALTut->text(), "25,97");       // 1000.00 at 1 into EUR at 38.5
  EXPECT_EQ(d->ComETip->currentText(), "L");
  d->ComETip->setCurrentText("M");
  d->ButKaydetClick();
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Kaydedildi !");
  EXPECT_EQ(desk.shell.ui.messages.back().caption, "MESAJ");
  EXPECT_EQ(d->ENo->text(), "0");  // cleared for the next voucher
  // One row per side, the debit side first, each ending with the code of the opposite account,
  // with both dates the document date.
  EXPECT_EQ(desk.rows(), (QStringList{"100.01|2026-01-05T00:00:00.000|M|1|1|EUR|38.5|1000|0|TEST|"
                                      "2026-01-05T00:00:00.000||320.001",
                                      "320.001|2026-01-05T00:00:00.000|M|1|38.5|YTL|1|0|25.97|TEST|"
                                      "2026-01-05T00:00:00.000||100.01"}));
  EXPECT_EQ(desk.shell.connection().scalar("SELECT Izahat FROM tlvkx WHERE Evrak = 1").toString(),
            "Avans 'Ocak'");

  // Reading back shows the Turkish number and date formats the program uses: a comma for decimals,
  // a point for thousands, five decimals for rates.
  desk.open(1);
  EXPECT_EQ(d->ENo->text(), "1");
  EXPECT_EQ(d->ETarih->text(), "05.01.2026");
  EXPECT_EQ(d->ComETip->currentText(), "M");
  EXPECT_EQ(d->Borclu->text(), "Merkez Kasa");
  EXPECT_EQ(d->BorKod->text(), "100.01");
  EXPECT_EQ(d->BorTip->text(), "YTL");
  EXPECT_EQ(d->AlKod->text(), "320.001");
  EXPECT_EQ(d->AlTip->text(), "EUR");
  EXPECT_EQ(d->ALKur->text(), "38,50000");
  EXPECT_EQ(d->BRTut->text(), "1.000,00");
  EXPECT_EQ(d->ALTut->text(), "25,97");
  EXPECT_EQ(d->MakIzahat[4]->text(), "beşinci satır");
  EXPECT_FALSE(d->locked());

  // Saved again under its number: still exactly one voucher.
  d->ButKaydetClick();
  // Saving an opened voucher replaces its rows, so there are still two posting rows and one
  // explanation row.
  EXPECT_EQ(desk.rows().size(), 2);
  EXPECT_EQ(desk.shell.connection().scalar("SELECT COUNT(*) FROM tlvkx").toInt(), 1);
}

TEST(Voucher, RatesAndTheirRounding) {
  Desk desk;
  TDekont* d = desk.d;
  d->openModal();
  d->ButYeniClick();
  desk.pickDate(false, QDate(2026, 1, 6));  // no rates on this day
  desk.choose(true, "120.001");
  EXPECT_DOUBLE_EQ(d->BrKur->value(), 0.0);  // a USD side keeps its rate until "Kur"
  d->BrKurClick();
  EXPECT_DOUBLE_EQ(d->BrKur->value(), 1.0);  // no row: 1
  // With the credit side in YTL at rate 1, 10 × 38.123456 = 381.23456 is shown as 381,23; the
  // stored debit rate keeps four decimals, 38.1235.
  d->BrKur->setText("38,123456");
  desk.choose(false, "100.01");
  d->BRTut->setValue(10);
  d->ALTutClick();
  EXPECT_EQ(d->ALTut->text(), "381,23");
  d->ButKaydetClick();
  EXPECT_DOUBLE_EQ(
      desk.shell.connection().scalar("SELECT HESKUR FROM tlvkc WHERE BORC > 0").toDouble(),
      38.1235);
  // Converting into a side whose rate is not above 0.0001 does nothing.
  d->ALKur->setValue(0);
  // Without a usable rate the amount stays as typed, 7,00.
  d->ALTut->setValue(7);
  d->ALTutClick();
  EXPECT_EQ(d->ALTut->text(), "7,00");
}

TEST(Voucher, AmountsTypedWithThousandsAreStoredWhole) {
  Desk desk;
  TDekont* d = desk.d;
  d->openModal();
  d->ButYeniClick();
  desk.pickDate(false, QDate(2026, 1, 5));
  desk.choose(true, "100.01");
  desk.choose(false, "320.001");
  d->ALKur->clear();
  // The rate "38.5" with a point and the amount "1.234,56" with a thousands point are both read
  // correctly: 1234.56 / 38.5 = 32.066…, shown as 32,07.
  QTest::keyClicks(d->ALKur, "38.5");  // a keypad's point
  d->BRTut->clear();
  QTest::keyClicks(d->BRTut, "1.234,56");  // as the screens show amounts
  d->ALTutClick();
  EXPECT_EQ(d->ALTut->text(), "32,07");
  d->ButKaydetClick();
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Kaydedildi !");
  EXPECT_DOUBLE_EQ(
      desk.shell.connection().scalar("SELECT BORC FROM tlvkc WHERE BORC > 0").toDouble(), 1234.56);
  EXPECT_DOUBLE_EQ(
      desk.shell.connection().scalar("SELECT HESKUR FROM tlvkc WHERE ALACAK > 0").toDouble(), 38.5);
}

TEST(Voucher, SaveTestsInTheirOrder) {
  struct Case {
    const char* what;
    const char* rights;
    int closed;
    bool locked;
    qint64 number;
    const char* debit;
    const char* credit;
    double amount;
    const char* said;
  };
  // The cases follow the order in which checkSave tests. Each case passes every earlier check, so
  // the message shows which check comes first: "period closed" has no number, accounts or amount
  // and still gets the period message.
  const Case cases[] = {
      {"period closed", "3333333333000000", 1, false, 0, "", "", 0,
       "Dönem Kapatıldı. Bu işlemi Yapmaya Yetkiniz Yok !"},
      {"approved, not a manager", "2333333333000000", 0, true, 0, "", "", 0,
       "Onaylı Belge. Bu işlemi Yapmaya Yetkiniz Yok !"},
      {"read-only voucher rights", "3333133333000000", 0, false, 0, "", "", 0,
       "Bu işlemi Yapmaya Yetkiniz Yok !"},
      {"no number", "3333333333000000", 0, false, 0, "A", "B", 5, "Evrak Numarası geçersiz !"},
      {"same accounts", "3333333333000000", 0, false, 7, "100", "100", 5,
       "Borçlu ve Alacaklı Hesaplar AYNI !"},
      {"no debit account", "3333333333000000", 0, false, 7, "", "320", 5,
       "Borçlu Hesap Kodu Girin !"},
      {"no credit account", "3333333333000000", 0, false, 7, "100", "", 5,
       "Alacaklı Hesap Kodu Girin !"},
      {"no amounts", "3333333333000000", 0, false, 7, "100", "320", 0,
       "Borçlu ve Alacaklı Hesaplar 0 olamaz !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh TDM for each case, so no rights or period state carries over from the case before.
    TDM dm;
    dm.rights = c.rights;
    dm.periodClosed = c.closed;
    Voucher v;
    v.number = c.number;
    v.debit = {c.debit, {}, "YTL", 1, c.amount};
    v.credit = {c.credit, {}, "YTL", 1, c.amount};
    // Called directly, without a screen; an empty result would mean the save is allowed, so each
    // case must return a refusal.
    const auto refused = vouchers::checkSave(v, dm, c.locked);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->caption, "H A T A");
    EXPECT_EQ(refused->text, QString::fromUtf8(c.said));
  }

  // A new voucher shows kind "L", today's dates and rates 0; saving it without amounts says so.
  Desk desk;
  desk.d->openModal();
  desk.d->ButYeniClick();
  EXPECT_EQ(desk.d->ComETip->currentText(), "L");
  EXPECT_EQ(desk.d->BrKur->text(), "0,00000");
  desk.choose(true, "100.01");
  desk.choose(false, "320.001");
  desk.d->ButKaydetClick();
  EXPECT_EQ(desk.shell.ui.lastText(), "Borçlu ve Alacaklı Hesaplar 0 olamaz !");
  // The refused save wrote no posting rows.
  EXPECT_TRUE(desk.rows().isEmpty());
}

TEST(Voucher, AFailingSaveLeavesTheOldVoucherWhole) {
  Desk desk;
  TDekont* d = desk.d;
  desk.enterVoucher();
  d->ButKaydetClick();
  const QStringList before = desk.rows();
  desk.open(1);
  d->BRTut->setValue(5000);
  d->ALTutClick();
  // Refused before anything is written: the code page cannot hold "€".
  d->MakIzahat[0]->setText("Fiyat 5 €");
  // The old voucher was saved as it stood; this save changes the amount and adds a "€" to the
  // explanation.
  d->ButKaydetClick();
  EXPECT_TRUE(desk.shell.ui.lastText().contains("\"€\" karakteri"))
      << desk.shell.ui.lastText().toStdString();
  EXPECT_EQ(desk.rows(), before);

  // The server refuses the explanation row, after the old rows were deleted and one new row went
  // in: the message is the program's own, the server's words are its details.
  desk.shell.connection().exec("ALTER TABLE tlvkx ADD CONSTRAINT bozuk CHECK (Izahat <> 'BOZ')");
  d->MakIzahat[0]->setText("BOZ");
  d->ButKaydetClick();
  const auto& failed = desk.shell.ui.messages.back();
  EXPECT_EQ(failed.text, "Evrak Kayıt İşlemi Sıtasında Hata Oluştu !");
  EXPECT_TRUE(failed.details.contains("bozuk")) << failed.details.toStdString();
  // Both posting rows and the old explanation are back as before, so the deleted old rows and the
  // inserted new row were undone together.
  EXPECT_EQ(desk.rows(), before);
  EXPECT_EQ(desk.shell.connection().scalar("SELECT Izahat FROM tlvkx").toString(), "Avans 'Ocak'");
  EXPECT_EQ(d->BRTut->text(), "5.000,00");  // the screen keeps what was typed
}

TEST(Voucher, ApprovedVouchersAreLockedForAllButManagers) {
  Desk manager;
  manager.enterVoucher();
  // Double-clicking the approval field sets the "X" mark and locks the screen; saving writes the
  // mark on both rows.
  manager.d->EdOnayDblClick();
  EXPECT_EQ(manager.d->EdOnay->text(), "X");
  EXPECT_TRUE(manager.d->locked());
  manager.d->ButKaydetClick();
  ASSERT_EQ(manager.shell.connection().scalar("SELECT COUNT(*) FROM tlvkc WHERE OK = 'X'").toInt(),
            2);

  // A clerk of user type 2 opens it locked and can neither save, un-approve nor delete it.
  test::Shell& shell = manager.shell;
  // Same shell and database, logged in again with other rights under another name, so the screen
  // now acts for that user.
  ASSERT_TRUE(shell.loginAs("2333333333000000", {}, "KATİP"));
  manager.open(1);
  EXPECT_TRUE(manager.d->locked());
  EXPECT_FALSE(manager.d->ComETip->isEnabled());
  EXPECT_TRUE(manager.d->BRTut->isReadOnly());
  manager.d->ButKaydetClick();
  EXPECT_EQ(shell.ui.lastText(), "Onaylı Belge. Bu işlemi Yapmaya Yetkiniz Yok !");
  manager.d->EdOnayDblClick();
  EXPECT_EQ(shell.ui.lastText(), "Bu işlemi Yapmaya Yetkiniz Yok !");
  EXPECT_EQ(manager.d->EdOnay->text(), "X");
  manager.d->ButSilClick();
  // Delete refuses an approved voucher with its own message, not the rights message that save and
  // un-approve give.
  EXPECT_EQ(shell.ui.lastText(), "Kapatılmış Evrak Silinemez !");
  // Nor change its accounts or dates: those choices do nothing while locked.
  manager.choose(true, "120.001");
  EXPECT_EQ(manager.d->BorKod->text(), "100.01");
  EXPECT_EQ(shell.connection().scalar("SELECT COUNT(*) FROM tlvkc").toInt(), 2);

  // A manager removes the mark and saves.
  ASSERT_TRUE(shell.loginAs("3333333333000000", {}, "MÜDÜR"));
  manager.open(1);
  // The manager's double-click removes the mark and unlocks; after saving, both rows carry an
  // empty mark.
  manager.d->EdOnayDblClick();
  EXPECT_FALSE(manager.d->locked());
  manager.d->ButKaydetClick();
  EXPECT_EQ(shell.connection().scalar("SELECT COUNT(*) FROM tlvkc WHERE OK = ''").toInt(), 2);
}

TEST(Voucher, OpeningOtherNumbers) {
  Desk desk;
  // A posting under number 40 written directly, not through the voucher screen: opening it is
  // refused with one message, while 41, which has no rows, gets the invalid-number message.
  test::addPosting(desk.shell.connection(),
                   test::posting("100.01", QDate(2026, 1, 2), "1", 40, 0, 50));
  desk.d->openModal();
  desk.open(40);
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Numarası Dekont No Değil !");
  desk.open(41);
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Numarası geçersiz !");
  // Messages are cleared first, so the check that follows shows that number 0 opens nothing and
  // says nothing.
  desk.shell.ui.clear();
  desk.open(0);
  EXPECT_TRUE(desk.shell.ui.messages.empty());
}

TEST(Voucher, DateRules) {
  Desk desk;
  desk.d->openModal();
  desk.d->ButYeniClick();
  desk.pickDate(false, QDate(2026, 3, 10));
  // Choosing a document date also sets the value date to it.
  EXPECT_EQ(desk.d->VTarih->text(), "10.03.2026");
  desk.pickDate(true, QDate(2026, 3, 9));  // before the document date: ignored
  EXPECT_EQ(desk.d->VTarih->text(), "10.03.2026");
  desk.pickDate(true, QDate(2026, 4, 30));
  EXPECT_EQ(desk.d->VTarih->text(), "30.04.2026");
  desk.pickDate(false, QDate(2026, 3, 12));  // a new document date resets the value date
  EXPECT_EQ(desk.d->VTarih->text(), "12.03.2026");
}

TEST(Voucher, DeleteAsksAndClears) {
  Desk desk;
  desk.enterVoucher();
  desk.d->ButKaydetClick();
  desk.open(1);
  // The answer to the confirmation is set in advance: No leaves both rows, Yes removes the posting
  // rows and the explanation and resets the number to 0.
  desk.shell.ui.answers = {Answer::No};
  desk.d->ButSilClick();
  EXPECT_EQ(desk.shell.ui.lastText(), "Bu Dekont Kayıtlardan Silinecek ?");
  EXPECT_EQ(desk.shell.ui.messages.back().caption, "O N A Y  !");
  EXPECT_EQ(desk.rows().size(), 2);
  desk.shell.ui.answers = {Answer::Yes};
  desk.d->ButSilClick();
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Kayıtlardan Silindi !");
  EXPECT_TRUE(desk.rows().isEmpty());
  EXPECT_EQ(desk.shell.connection().scalar("SELECT COUNT(*) FROM tlvkx").toInt(), 0);
  EXPECT_EQ(desk.d->ENo->text(), "0");

  // With these rights the refusal comes before any question is asked, even on an unsaved new
  // voucher.
  Desk clerk("3333233333000000");
  clerk.d->openModal();
  clerk.d->ButYeniClick();
  clerk.d->ButSilClick();
  EXPECT_EQ(clerk.shell.ui.lastText(), "Bu işlemi Yapmaya Yetkiniz Yok !");
}

TEST(Voucher, ANumberTakenAndNeverSavedLeavesAGap) {
  Desk desk;
  desk.d->openModal();
  // Each ButYeniClick takes a number from the counter: the first (1) is dropped unsaved and the
  // second shows 2, so the counter goes on with 3 and 1 is never reused.
  desk.d->ButYeniClick();
  desk.d->ButYeniClick();
  EXPECT_EQ(desk.d->ENo->text(), "2");
  EXPECT_EQ(takeNextNumber(desk.shell.connection()), 3);
}

TEST(Voucher, ThePrintedPage) {
  Desk desk;
  QTemporaryDir dir;
  // The print preview is written to this PDF file so the page text can be read back.
  desk.shell.ui.previewPdf = dir.filePath("dekont.pdf");
  desk.d->openModal();
  desk.d->ButYazClick();
  // Printing before a voucher is entered is refused like saving without a number.
  EXPECT_EQ(desk.shell.ui.lastText(), "Evrak Numarası geçersiz !");
  desk.enterVoucher();
  desk.d->MakIzahat[3]->setText("dördüncü satır");
  desk.d->ButYazClick();
  ASSERT_EQ(desk.shell.ui.previews.size(), 1);
  const QStringList pages = test::pdfPages(dir.filePath("dekont.pdf"));
  ASSERT_EQ(pages.size(), 1);
  const QString& page = pages[0];
  for (const char* shown : {"Yıldız Parke", "VADE FARKI", "CARİ İŞLEM DEKONTU",
                            "Evrak No :", "05.01.2026", "Merkez Kasa", "Hanse Parkett AG",
                            "1.000,00", "25,97", "38,50000", "Avans 'Ocak'", "dördüncü satır"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << "\n" << page.toStdString();
  }
  EXPECT_FALSE(page.contains("beşinci satır"));
  // The title stands before the heading on the same line.
  const QString titleLine = page.split('\n').filter("CARİ İŞLEM DEKONTU").value(0);
  EXPECT_LT(titleLine.indexOf("VADE FARKI"), titleLine.indexOf("CARİ İŞLEM DEKONTU"));
}

TEST(Voucher, ThePrintedPageKeepsTheLongestTextsWholeAndInsideTheMargins) {
  Desk desk;
  // Every text as long as its column holds, and amounts in the hundreds of billions.
  const QString company = "ÖZGÜNEŞ MAKİNA İNŞAAT TAAHHÜT SAN.VE TİC";
  const QString address = "Organize Sanayi Bölgesi 12. Cadde No:145";
  const QString email = "muhasebe.finans@ozgunesmakina-insaat.com";
  const QString debtor = "ÇAĞDAŞ GÜVEN ŞİRKETİ ÖDEME İŞLEMLERİ A.Ş";
  const QString creditor = "KARADENİZ ORMAN ÜRÜNLERİ PAZARLAMA LTD.Ş";
  const QString note = "Ocak ayı kira ödemesi ve depozito farkı.";
  // Fills every company field of the header with values that are as long as the fields allow,
  // through named parameters.
  desk.shell.connection().exec(
      "UPDATE tlvka SET FIRMAADI = :f, ADRES1 = :a, ADRES2 = :a, POSTA = '345000', "
      "SEHIR = 'Büyükçekmece İstanbu', TELEFON1 = :t, TELEFON2 = :t, FAX = :t, EMAIL = :e",
      {{":f", company}, {":a", address}, {":t", "+90 212 555 9999"}, {":e", email}});
  test::addAccount(desk.shell.connection(), "320.0010.001", debtor, "YTL");
  test::addAccount(desk.shell.connection(), "120.0010.001", creditor, "YTL");
  QTemporaryDir dir;
  desk.shell.ui.previewPdf = dir.filePath("dekont.pdf");
  desk.d->openModal();
  desk.d->ButYeniClick();
  desk.pickDate(false, QDate(2026, 1, 5));
  desk.choose(true, "320.0010.001");
  desk.choose(false, "120.0010.001");
  desk.d->BRTut->setValue(123456789012.34);
  desk.d->ALTut->setValue(123456789012.34);
  for (QLineEdit* line : desk.d->MakIzahat) line->setText(note);
  desk.d->ButYazClick();

  const std::vector<test::PdfPage> pages = test::pdfWords(dir.filePath("dekont.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  const double margin = 10 / 25.4 * 72;  // 10 mm in points
  for (const test::PdfWord& w : pages[0].words) {
    // Half a point of tolerance on each side of the 10 mm margin.
    EXPECT_GE(w.left, margin - 0.5) << w.text.toStdString();
    EXPECT_LE(w.right, pages[0].width - margin + 0.5) << w.text.toStdString();
  }
  // simplified() joins the page's whitespace and line breaks into single spaces, so each text must
  // appear whole and in its order of words, not cut or wrapped into another column.
  const QString page = test::pdfPages(dir.filePath("dekont.pdf")).value(0).simplified();
  for (const QString& whole :
       {company, address, email, debtor, creditor, note, QString("123.456.789.012,34 YTL")}) {
    EXPECT_TRUE(page.contains(whole)) << whole.toStdString() << "\n" << page.toStdString();
  }
}
