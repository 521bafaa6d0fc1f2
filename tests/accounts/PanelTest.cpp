// The account panel: account list, statement and totals, the screens it opens, the printed
// statement and the statement file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounts/Account.h"
#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TDevir.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapAra.h"
#include "accounts/screens/THesapPlan.h"
#include "app/screens/TEvrak_No.h"
#include "data/TurkishText.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "vouchers/screens/TDekont.h"

using namespace tolvek;
using test::posting;

namespace {

// Seeds a company and three accounts, then logs in. shell is declared before p, which reads it,
// and both are built before the constructor body runs.
struct Panel {
  explicit Panel(const QString& rights = "3333333333000000", const QString& prefixes = {}) {
    test::addCompany(shell.connection(), "Yıldız Parke");
    test::addAccount(shell.connection(), "100.01", "Merkez Kasa", "YTL");
    test::addAccount(shell.connection(), "120.001", "Akdeniz Yapı", "YTL", "MUS");
    test::addAccount(shell.connection(), "320.001", "Hanse Parkett", "EUR", "SAT");
    EXPECT_TRUE(shell.loginAs(rights, prefixes));
  }
  test::Shell shell;
  TFormMhr* p = shell.program->formMhr;

  void post(const test::Posting& row) { test::addPosting(shell.connection(), row); }
  // Order matters: the panel is opened, given dates, the value-date switch and the account, and
  // only then does Refresh read the statement with those settings.
  void show(const QString& code, const QDate& start, const QDate& end, bool byValue = false) {
    p->openModeless();
    p->setDates(start, end);
    p->ValFil->setChecked(byValue);
    select(code);
    p->Refresh();
  }
  // Selects the list entry whose code matches; a code not in the list selects nothing.
  void select(const QString& code) {
    for (int i = 0; i < static_cast<int>(p->accounts().size()); ++i) {
      if (p->accounts()[i].account.HESAPKOD == code) p->selectAccount(i);
    }
  }
  // Document numbers of the statement rows, in the order the panel shows them.
  QList<qint64> numbers() const {
    QList<qint64> out;
    for (const StatementRow& r : p->rows()) out << r.EVRAK;
    return out;
  }
  // Earlier debit and credit, period debit and credit, total debit and credit, then the balance.
  // The test below traces the numbers.
  QStringList labels() const {
    return {p->LabelEBorc->text(), p->LabelEAlacak->text(), p->LabelDonBor->text(),
            p->LabelDonAl->text(), p->LabelBorc->text(),    p->LabelAlacak->text(),
            p->LabelBakiye->text()};
  }
};

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Panel, TotalsBeforeAndWithinThePeriodAndTheBalance) {
  Panel panel;
  panel.post(posting("120.001", QDate(2026, 1, 1), "D", 0, 1000, 0));
  panel.post(posting("120.001", QDate(2026, 2, 10), "N", 5, 0, 300));
  panel.post(posting("120.001", QDate(2026, 3, 1), "M", 6, 50.5, 0));
  // The same document number posted to another account must not appear in 120.001's statement.
  panel.post(posting("100.01", QDate(2026, 2, 10), "N", 5, 300, 0));
  panel.show("120.001", QDate(2026, 2, 1), QDate(2026, 3, 31));
  EXPECT_EQ(panel.numbers(), (QList<qint64>{5, 6}));
  // The opening of 1 January falls before the period and gives the earlier debit of 1000.
  // Documents 5 and 6 give 50,50 debit and 300 credit. The totals are 1050,50 and 300, and the
  // balance is 300 − 1050,50 = −750,50.
  EXPECT_EQ(panel.labels(),
            (QStringList{"1.000,00", "0,00", "50,50", "300,00", "1.050,50", "300,00", "-750,50"}));
}

TEST(Panel, TheValueDateSwitch) {
  Panel panel;
  // A: dated inside the period, due after it. B: dated before it, due inside it.
  panel.post(posting("120.001", QDate(2026, 1, 15), "M", 1, 100, 0, QDate(2026, 1, 25)));
  panel.post(posting("120.001", QDate(2026, 1, 5), "M", 2, 40, 0, QDate(2026, 1, 15)));
  // By value date: A is due on 25 January, outside the period; B is due on 15 January, inside it.
  // So only B is listed, and with nothing due earlier the earlier debit label stays empty rather
  // than "0,00".
  panel.show("120.001", QDate(2026, 1, 10), QDate(2026, 1, 20), true);
  EXPECT_EQ(panel.numbers(), QList<qint64>{2});
  EXPECT_EQ(panel.p->LabelDonBor->text(), "40,00");
  EXPECT_EQ(panel.p->LabelEBorc->text(), "");

  panel.p->ValFil->setChecked(false);
  panel.p->Refresh();
  // By document date: A is listed, and B, dated 5 January, moves to the earlier debit.
  EXPECT_EQ(panel.numbers(), QList<qint64>{1});
  EXPECT_EQ(panel.p->LabelDonBor->text(), "100,00");
  EXPECT_EQ(panel.p->LabelEBorc->text(), "40,00");
}

// The first date after the last: the period holds no row, and every row before the first date is
// earlier, those between the two dates too (they once fell out of both totals).
TEST(Panel, TheFirstDateAfterTheLast) {
  struct Case {
    const char* what;
    bool byValue;
    QStringList labels;
    QString totalRows;  // of tolvek-cli's statement
  };
  // By document date, rows 1 and 2 are dated before 1 March: earlier 100 debit and 30 credit,
  // balance −70. By value date, row 2 is due 15 March, not earlier, while row 3 is due 20
  // February: earlier 100 + 7 = 107 debit. The period labels stay empty in both.
  const Case cases[] = {
      {"by document date",
       false,
       {"100,00", "30,00", "", "", "100,00", "30,00", "-70,00"},
       "Önceki dönem,,,,,,,100.00,30.00,\nGenel Toplam,,,,,,,100.00,30.00,\n"},
      {"by value date",
       true,
       {"107,00", "0,00", "", "", "107,00", "0,00", "-107,00"},
       "Önceki dönem,,,,,,,107.00,0.00,\nGenel Toplam,,,,,,,107.00,0.00,\n"},
  };
  Panel panel;
  // Dated before both dates; between them, due after the first; after the first, due between.
  panel.post(posting("120.001", QDate(2026, 1, 5), "M", 1, 100, 0));
  panel.post(posting("120.001", QDate(2026, 2, 10), "N", 2, 0, 30, QDate(2026, 3, 15)));
  panel.post(posting("120.001", QDate(2026, 3, 20), "M", 3, 7, 0, QDate(2026, 2, 20)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel.show("120.001", QDate(2026, 3, 1), QDate(2026, 2, 1), c.byValue);
    EXPECT_TRUE(panel.numbers().isEmpty());
    EXPECT_EQ(panel.labels(), c.labels);

    // The command line takes the same reversed dates. Its CSV carries only the total rows, with
    // points as decimal separators.
    QStringList args = {
        "--database", panel.shell.db.name(), "report",  "statement", "--account", "120.001",
        "--date1",    "2026-03-01",          "--date2", "2026-02-01"};
    if (c.byValue) args << "--by-value-date";
    const test::CliResult r = test::runCliOn(args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Satır,Tip,Tarih,Evrak,Dvz,H.Kuru,İ.Kuru,Borç,Alacak,Açıklama\n" + c.totalRows)
        << r.out.toStdString();
  }
}

TEST(Panel, AnAccountWithoutMovement) {
  Panel panel;
  panel.show("100.01", QDate(2026, 1, 1), QDate(2026, 12, 31));
  EXPECT_TRUE(panel.numbers().isEmpty());
  // Without movement the earlier and period labels are empty, while the totals and the balance
  // read 0,00.
  EXPECT_EQ(panel.labels(), (QStringList{"", "", "", "", "0,00", "0,00", "0,00"}));

  QTemporaryDir dir;
  panel.shell.ui.previewPdf = dir.filePath("dokum.pdf");
  panel.shell.ui.printChoices = {true};
  panel.p->ButHesDokClick();
  const QStringList pages = test::pdfPages(dir.filePath("dokum.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Dönem Toplamı"));
  EXPECT_TRUE(pages[0].contains("Genel Toplam"));
  // The single printed page has both total lines but no page number.
  EXPECT_FALSE(pages[0].contains("Sayfa"));
}

TEST(Panel, TheStatementFileWithAndWithoutEarlierMovements) {
  Panel panel;
  panel.post(posting("120.001", QDate(2026, 1, 1), "D", 0, 1000, 0));
  // Type "5" is a sale in USD at rate 35.25. The file shows it with the first rate 1,0000 and the
  // second 35,2500.
  test::Posting sale = posting("120.001", QDate(2026, 2, 10), "5", 7, 1180, 0);
  sale.currency = "USD";
  sale.rate = 35.25;
  panel.post(sale);
  panel.post(posting("120.001", QDate(2026, 2, 11), "N", 8, 0, 500));
  // The explanation holds <, > and &, which the file must write as HTML entities.
  test::addExplanation(panel.shell.connection(), 8, "Tahsilat <nakit>", "& çek");
  // A goods line for document 7: 10 out at price 100 with VAT 18, so the amount is 1000 and the
  // VAT 180.
  panel.shell.connection().exec(
      "INSERT INTO tlvks (GrupKodu, EvrakNo, Fiyat, Giris, Cikis, Indirim, Kdv, Kalitein) "
      "VALUES ('PARKE01', 7, 100, 0, 10, 0, 18, 0)");
  QTemporaryDir dir;
  // The head declares iso-8859-9, and the expected bytes are built with latin5::encode to match.
  const QString head =
      "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'><head><meta "
      "http-equiv=Content-Type content='text/html; charset=iso-8859-9'></head><title>Cari Hesap "
      "Dökümü</title><body><h3>CARİ HESAP DÖKÜMÜ</h3><h3>120.001 - Akdeniz Yapı</h3>";
  const QString captions =
      "<table border=1><th>Tip</th><th>Tarih</th><th>Evrak</th><th>Dvz</th><th>H.Kuru</th>"
      "<th>İ.Kuru</th><th>Borç</th><th>Alacak</th><th>Açıklama</th>";
  const QString rows =
      "<tr><td align=center>5</td><td align=center>10.02.2026</td><td align=right>7</td>"
      "<td align=center>USD</td><td align=right>1,0000</td><td align=right>35,2500</td>"
      "<td align=right>1.180,00</td><td align=right>0,00</td><td> </td></tr>"
      "<tr><td align=center>N</td><td align=center>11.02.2026</td><td align=right>8</td>"
      "<td align=center>YTL</td><td align=right>1,0000</td><td align=right>1,0000</td>"
      "<td align=right>0,00</td><td align=right>500,00</td><td>Tahsilat &lt;nakit&gt; &amp; "
      "çek</td></tr>";
  const QString period =
      "<tr><td></td><td align=center>Cari dönem</td><td></td><td></td><td></td><td></td>"
      "<td align=right>1.180,00</td><td align=right>500,00</td><td></td></tr>";

  // From the opening date: no earlier movements, so no "Önceki dönem" row.
  panel.show("120.001", QDate(2026, 1, 1), QDate(2026, 2, 28));
  // saveNames answers the save dialog; the panel proposes "caridokum.xls" as the default name.
  panel.shell.ui.saveNames = {dir.filePath("a.xls")};
  panel.p->But_ExcelClick();
  EXPECT_EQ(panel.shell.ui.savedDefaultName, "caridokum.xls");
  const QString openingRow =
      "<tr><td align=center>D</td><td align=center>01.01.2026</td><td align=right>0</td>"
      "<td align=center>YTL</td><td align=right>1,0000</td><td align=right>1,0000</td>"
      "<td align=right>1.000,00</td><td align=right>0,00</td><td> </td></tr>";
  const QString periodAll =
      "<tr><td></td><td align=center>Cari dönem</td><td></td><td></td><td></td><td></td>"
      "<td align=right>2.180,00</td><td align=right>500,00</td><td></td></tr>";
  const QString grand =
      "<tr><td></td><td></td><td></td><td></td><td></td><td></td><td align=right>2.180,00</td>"
      "<td align=right>500,00</td><td></td></tr></table></body>";
  // From 1 January the opening is inside the period: period debit 1000 + 1180 = 2180, credit 500,
  // balance 500 − 2180 = −1680.
  EXPECT_EQ(QString::fromLatin1(fileBytes(dir.filePath("a.xls"))),
            QString::fromLatin1(latin5::encode(head + "<h3>Bakiye : -1.680,00</h3>" + captions +
                                               openingRow + rows + periodAll + grand)));
  // After writing, the file is opened.
  EXPECT_EQ(panel.shell.ui.openedFiles, QStringList{dir.filePath("a.xls")});

  // From February: the opening is an earlier movement; with goods ticked the sale lists its goods.
  panel.p->setDates(QDate(2026, 2, 1), QDate(2026, 2, 28));
  panel.p->Refresh();
  panel.p->CStoklu->setChecked(true);
  // setChecked does not emit clicked, so the handler is called directly to take the tick into
  // account.
  panel.p->CStokluClick();
  panel.shell.ui.saveNames = {dir.filePath("b.xls")};
  panel.p->But_ExcelClick();
  const QString earlier =
      "<tr><td></td><td align=center>Önceki dönem</td><td></td><td></td><td></td><td></td>"
      "<td align=right>1.000,00</td><td align=right>0,00</td><td></td></tr>";
  const QString goods =
      "<tr><td></td><td colspan=5><table border=1 bgcolor=#FFFF00><th>Ürün</th><th>Miktar</th>"
      "<th>Fiyat</th><th>Tutar</th><th>Kdv Tutar</th><tr><td>PARKE01</td><td>10</td><td>100</td>"
      "<td>1000</td><td>180</td></tr></table></td><td></td><td></td><td></td></tr>";
  QString withGoods = rows;
  // The goods table goes right after the sale's row: indexOf finds its closing tag, and 5 is the
  // length of "</tr>".
  withGoods.insert(withGoods.indexOf("</tr>") + 5, goods);
  EXPECT_EQ(QString::fromLatin1(fileBytes(dir.filePath("b.xls"))),
            QString::fromLatin1(latin5::encode(head + "<h3>Bakiye : -1.680,00</h3>" + captions +
                                               earlier + withGoods + period + grand)));
}

TEST(Panel, ThePrintedStatementKeepsTheLastTwoRowsOnThePage) {
  for (int count : {35, 36}) {
    SCOPED_TRACE(count);
    Panel panel;
    for (int i = 1; i <= count; ++i) {
      panel.post(posting("120.001", QDate(2026, 1, 10), "M", i, i, 0));
      // The explanations are zero-padded so that "S03" cannot be found inside "S33" when looking
      // for a page.
      test::addExplanation(panel.shell.connection(), i, QString("S%1").arg(i, 2, 10, QChar('0')));
    }
    panel.show("120.001", QDate(2026, 1, 1), QDate(2026, 1, 31));
    QTemporaryDir dir;
    panel.shell.ui.previewPdf = dir.filePath("dokum.pdf");
    panel.shell.ui.printChoices = {true};
    // The print moves through every row, yet it has to leave the clerk on row 5.
    panel.p->selectRow(5);
    panel.p->ButHesDokClick();
    EXPECT_EQ(panel.p->currentRow(), 5);  // the row the clerk was on
    const QStringList pages = test::pdfPages(dir.filePath("dokum.pdf"));
    // Rows take two lines from line 9: row 34 starts past line 74.
    if (count == 35) {
      ASSERT_EQ(pages.size(), 1);
      EXPECT_TRUE(pages[0].contains("S35"));
    } else {
      ASSERT_EQ(pages.size(), 2);
      EXPECT_EQ(test::pageOf(pages, "S33"), 0);
      EXPECT_EQ(test::pageOf(pages, "S34"), 1);
      EXPECT_TRUE(pages[1].contains("Sayfa : 2"));
      EXPECT_TRUE(pages[1].contains("Genel Toplam"));
    }
    EXPECT_TRUE(pages[0].contains("120.001 / Akdeniz Yapı Cari Hesap Dökümü YTL"));
    // "YOK" shows that the statement was not filtered by value date.
    EXPECT_TRUE(pages[0].contains("Valör Seçimi : YOK"));
  }
}

TEST(Panel, DoubleClickOpensTheDocumentAndComesBackToIt) {
  Panel panel;
  // Documents 11 to 13 fill rows 0 to 2, so row 1 is document 12.
  for (qint64 n : {11, 12, 13}) panel.post(posting("120.001", QDate(2026, 1, n), "M", n, n, 0));
  panel.post(posting("120.001", QDate(2026, 1, 20), "Z", 14, 5, 0));
  panel.post(posting("120.001", QDate(2026, 1, 21), "8", 15, 5, 0));
  panel.show("120.001", QDate(2026, 1, 1), QDate(2026, 1, 31));
  panel.p->selectRow(1);
  qint64 opened = -1;
  panel.shell.ui.onExec(
      "TDekont", [&](QDialog* d) { opened = static_cast<TDekont*>(d)->ENo->text().toLongLong(); });
  panel.p->DBGrid2DblClick();
  EXPECT_EQ(opened, 12);
  // Back from the voucher, the panel is still on document 12.
  EXPECT_EQ(panel.p->rows()[panel.p->currentRow()].EVRAK, 12);

  for (int row : {3, 4}) {  // an order and a production slip open nothing
    panel.shell.ui.clear();
    panel.p->selectRow(row);
    panel.p->DBGrid2DblClick();
    EXPECT_TRUE(panel.shell.ui.opened.isEmpty());
  }
}

TEST(Panel, ButtonGates) {
  struct Case {
    const char* button;
    const char* rights;
    int closed;
    const char* caption;
    const char* said;
    const char* opens;
  };
  // Each case presses one button under one rights string and period state. It expects either a
  // single message with the given caption and text, or no message and the named screen opened.
  const Case cases[] = {
      {"ButMak", "3333333333000000", 1, "H A T A", "İşlem Yapılamaz !", ""},
      {"ButMak", "1333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      {"ButMak", "3333033333000000", 0, "U Y A R I", "Bu işlem için yetkiniz yok !", ""},
      {"ButMak", "2333133333000000", 0, "", "", "TDekont"},
      {"ButGir", "1333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      {"ButGir", "3033333333000000", 0, "U Y A R I", "Bu işlem için yetkiniz yok !", ""},
      {"ButSip", "3330333333000000", 0, "U Y A R I", "Bu işlem için yetkiniz yok !", ""},
      {"ButSip", "3333333333000000", 1, "H A T A", "İşlem Yapılamaz !", ""},
      {"ButDevir", "2333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      {"ButDevir", "3333333333000000", 1, "H A T A", "İşlem Yapılamaz !", ""},
      {"ButDevir", "3333333333000000", 0, "", "", "TDevir"},
      {"ButMiz", "1333333333000000", 1, "H A T A", "Bilgi Bulunamadı !", ""},
      {"ButMiz", "2333333333000000", 1, "", "", "TCarParam"},
      {"HesPlanYaz", "1333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      {"HesPlanYaz", "2333333333000000", 1, "", "", "TCariPlanDok"},
      {"SpeedButton4", "2333333333000000", 0, "U Y A R I", "Bu işlem için yetkiniz yok !", ""},
      {"But_KurF", "2333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      {"But_Vade", "2333333333000000", 0, "H A T A", "Bilgi Bulunamadı !", ""},
      // The analyses only read: a closed period does not stop them.
      {"But_KurF", "3333333333000000", 1, "", "", "TKurFPrm"},
      {"But_Vade", "3000000000000000", 0, "", "", "TVadePrm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2 closed %3").arg(c.button, c.rights).arg(c.closed).toStdString());
    Panel panel(c.rights);
    panel.shell.dm->periodClosed = c.closed;
    panel.p->openModeless();
    panel.shell.ui.clear();
    // The handler is called by a name built from the button, so each case's button plus "Click"
    // has to name a slot of the panel.
    QMetaObject::invokeMethod(panel.p, (QString(c.button) + "Click").toLatin1().constData());
    if (*c.said) {
      ASSERT_EQ(panel.shell.ui.messages.size(), 1u);
      EXPECT_EQ(panel.shell.ui.messages[0].caption, c.caption);
      EXPECT_EQ(panel.shell.ui.messages[0].text, QString::fromUtf8(c.said));
    } else {
      EXPECT_TRUE(panel.shell.ui.messages.empty());
    }
    // opened lists the class names of the screens executed during the press.
    EXPECT_EQ(panel.shell.ui.opened, *c.opens ? QStringList{c.opens} : QStringList{});
  }
}

TEST(Panel, TheOpeningButtonShowsTheStoredBalanceWhereverTheStatementStarts) {
  // The opening is dated on the company opening date, before the default window of the last 90
  // days; the statement of that window starts with a later row.
  ASSERT_LT(QDate(2026, 1, 1), QDate::currentDate().addDays(-90));
  struct Case {
    const char* window;
    QDate start;  // invalid: the window the panel opens on
    QDate end;
    bool openingRowClicked;  // else the button
  };
  const Case cases[] = {
      {"from the opening date", QDate(2026, 1, 1), QDate(2026, 1, 31), false},
      {"from the opening date, its row double-clicked", QDate(2026, 1, 1), QDate(2026, 1, 31),
       true},
      {"the default window", QDate(), QDate(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Panel panel;
    // The stored opening is a credit of 150 in EUR; document 7 falls inside the last ten days and
    // so within the default window.
    panel.post(posting("320.001", QDate(2026, 1, 1), "D", 0, 0, 150));
    panel.post(posting("320.001", QDate::currentDate().addDays(-10), "M", 7, 20, 0));
    if (c.start.isValid()) {
      panel.show("320.001", c.start, c.end);
    } else {
      panel.p->openModeless();
      panel.select("320.001");
      // In the default window only document 7 is listed, yet the button still fills the screen
      // from the stored opening.
      ASSERT_EQ(panel.numbers(), QList<qint64>{7});
    }
    bool shown = false;
    panel.shell.ui.onExec("TDevir", [&](QDialog* d) {
      auto* devir = static_cast<TDevir*>(d);
      EXPECT_EQ(devir->EdKod->text(), "320.001");
      EXPECT_EQ(devir->EdTanim->text(), "Hanse Parkett");
      EXPECT_EQ(devir->EdTip->text(), "EUR");
      EXPECT_EQ(devir->EdTarih->text(), "01.01.2026");
      EXPECT_EQ(devir->RadBA->itemIndex(), 1);
      EXPECT_EQ(devir->BRTut->text(), "150,00");
      // Saving the unchanged screen must leave exactly one opening row, with the same date, sides
      // and currency, as the query below checks.
      devir->But_KaydetClick();  // unchanged
      shown = true;
    });
    if (c.openingRowClicked) {
      panel.p->selectRow(0);
      panel.p->DBGrid2DblClick();
    } else {
      panel.p->ButDevirClick();
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(panel.shell.ui.lastText(), "Devir Kaydedildi !");
    QSqlQuery kept = panel.shell.connection().exec(
        "SELECT TARIH, BORC, ALACAK, DVZ FROM tlvkc WHERE EVRAK = 0 AND FIRMAKOD = '320.001'");
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0).toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(kept.value(1).toDouble(), 0);
    EXPECT_EQ(kept.value(2).toDouble(), 150);
    EXPECT_EQ(kept.value(3).toString(), "EUR");
    EXPECT_FALSE(kept.next());

    // An account without an opening is not offered the last one's amount.
    panel.shell.ui.onExec("TDevir", [](QDialog* d) {
      auto* devir = static_cast<TDevir*>(d);
      EXPECT_EQ(devir->EdKod->text(), "120.001");
      EXPECT_EQ(devir->RadBA->itemIndex(), 0);
      EXPECT_EQ(devir->BRTut->text(), "0,00");
    });
    panel.select("120.001");
    panel.p->ButDevirClick();
    // The screen opened once for each account.
    EXPECT_EQ(panel.shell.ui.opened, (QStringList{"TDevir", "TDevir"}));
  }
}

TEST(Panel, TheAccountListKeepsToThePrefixesAndListsEachAccountOnce) {
  Panel panel("3333333333000000", "120;320");
  // Two cards point to 120.001. The list still shows it once, with the contact of the first card
  // inserted, and the prefixes leave out 100.01.
  for (const char* who : {"Ayşe Kaya", "Başka Kart"}) {
    AddressCard c;
    c.KARTON = "120.001";
    c.YETKILI = who;
    accounts::insertCard(panel.shell.connection(), c);
  }
  panel.p->openModeless();
  QStringList codes;
  for (const PanelAccount& a : panel.p->accounts()) codes << a.account.HESAPKOD;
  EXPECT_EQ(codes, (QStringList{"120.001", "320.001"}));
  EXPECT_EQ(panel.p->accounts()[0].YETKILI, "Ayşe Kaya");
  EXPECT_EQ(panel.p->LabelYetkili->text(), "Ayşe Kaya");

  // Double-clicking the list searches an account and moves to it.
  panel.shell.ui.onExec("THesapAra", [](QDialog* d) {
    auto* s = static_cast<THesapAra*>(d);
    s->picker->Edit1->setText("320");
    s->But_OkClick();
  });
  // Double-clicking the account list opens the search, and the account chosen there becomes
  // current in the panel.
  panel.p->DBGrid1DblClick();
  EXPECT_EQ(panel.p->accounts()[panel.p->currentAccount()].account.HESAPKOD, "320.001");
}

TEST(Panel, WhatOtherScreensSaveShowsAtOnceWhileItIsOpen) {
  Panel panel;
  panel.post(posting("120.001", QDate(2026, 1, 11), "M", 11, 11, 0));
  panel.show("120.001", QDate(2026, 1, 1), QDate(2026, 1, 31));
  ASSERT_EQ(panel.numbers(), QList<qint64>{11});

  // From the account search the clerk defines a new account on the card and comes back: the
  // search and the panel list it, and both stay on the account they were on.
  panel.shell.ui.onExec("THesapPlan", [](QDialog* d) {
    auto* card = static_cast<THesapPlan*>(d);
    card->HesKod->setText("120.005");
    card->HesKodExit();
    card->HesAdi->setText("Yeni Müşteri");
    card->Doviz->setCurrentText("YTL");
    card->ButKayClick();
    EXPECT_EQ(card->LabelDurum->text(), "120.005 Kaydedildi.");
    EXPECT_EQ(card->HesKod->text(), "");  // empty for the next account
  });
  QStringList searched;
  panel.shell.ui.onExec("THesapAra", [&](QDialog* d) {
    auto* search = static_cast<THesapAra*>(d);
    search->picker->Edit1->setText("120.001");
    // The button opens the account card hooked above. On return, the search's list already holds
    // 120.005 and its current row is still 120.001.
    search->ButHesPClick();
    for (const Account& a : search->picker->rows()) searched << a.HESAPKOD;
    EXPECT_EQ(search->picker->current().HESAPKOD, "120.001");
  });
  panel.shell.program->searchAccount();
  EXPECT_TRUE(searched.contains("120.005")) << searched.join(' ').toStdString();
  QStringList listed;
  for (const PanelAccount& a : panel.p->accounts()) listed << a.account.HESAPKOD;
  EXPECT_TRUE(listed.contains("120.005")) << listed.join(' ').toStdString();
  EXPECT_EQ(panel.p->accounts()[panel.p->currentAccount()].account.HESAPKOD, "120.001");
  EXPECT_EQ(panel.numbers(), QList<qint64>{11});

  // A voucher saved for the shown account is a row of the statement at once; the clerk's row
  // stays where it was.
  TDekont* d = panel.shell.program->dekont;
  // Enters a voucher with 120.001 as debit and 100.01 as credit, 250 each at rate 1. The number is
  // read after ButYeniClick assigns it and before saving.
  auto enter = [&] {
    d->openModal();
    d->ButYeniClick();
    d->ETarih->setText("15.01.2026");
    d->VTarih->setText("15.01.2026");
    d->BorKod->setText("120.001");
    d->BorTip->setText("YTL");
    d->AlKod->setText("100.01");
    d->AlTip->setText("YTL");
    for (NumberEdit* rate : {d->BrKur, d->ALKur}) rate->setValue(1);
    for (NumberEdit* amount : {d->BRTut, d->ALTut}) amount->setValue(250);
    const qint64 number = d->ENo->text().toLongLong();
    d->ButKaydetClick();
    EXPECT_EQ(panel.shell.ui.lastText(), "Evrak Kaydedildi !");
    return number;
  };
  const qint64 saved = enter();
  // The new voucher is added after document 11 while the current row stays on 11.
  EXPECT_EQ(panel.numbers(), (QList<qint64>{11, saved}));
  EXPECT_EQ(panel.p->rows()[panel.p->currentRow()].EVRAK, 11);

  // Opened again and deleted, it leaves the statement the same way.
  panel.shell.ui.onExec("TEvrak_No", [saved](QDialog* dialog) {
    static_cast<TEvrak_No*>(dialog)->Ev_No->setText(QString::number(saved));
    dialog->accept();
  });
  d->ButAcClick();
  panel.shell.ui.answers = {Answer::Yes};
  d->ButSilClick();
  EXPECT_EQ(panel.numbers(), QList<qint64>{11});

  // A closed panel reads nothing until it is opened again.
  panel.p->close();
  enter();
  // The rows are empty, not merely missing the new voucher: document 11 is gone too.
  EXPECT_TRUE(panel.p->rows().empty());
}
