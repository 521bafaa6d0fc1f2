// The account stock movements and the integrity lists, on stock rows written as the stock tables
// hold them: figures, the meeting of lines and accounts by document number, the three lists, their
// screens with their gates and the report file, and the same rows through tolvek-cli.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/TFormMhr.h"
#include "accounts/screens/THesapAra.h"
#include "app/TDM.h"
#include "app/screens/Program.h"
#include "app/screens/TMainForm.h"
#include "data/Connection.h"
#include "stock/AccountStock.h"
#include "stock/Integrity.h"
#include "stock/screens/TAnaStok.h"
#include "stock/screens/TCarStok.h"
#include "stock/screens/TKopMakbuz.h"
#include "stock/screens/TKopukGrup.h"
#include "stock/screens/TKopukStok.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Shell.h"
#include "support/TestServer.h"
#include "ui/Widgets.h"

using namespace tolvek;

namespace {

// Every line, depot row and account row takes this date unless told otherwise, so grid dates read
// 10.03.2026; adding one or two days gives the 11.03 and 12.03 keys in the ordering test.
const QDate kDay(2026, 3, 10);

// A stock line as the documents write it.
struct Line {
  // Cases build lines with braces that fill these fields in declaration order (group, type,
  // number, in, out, price, discount, vat, kalitein, date, firma, sira), so reordering the fields
  // silently changes every case.
  QString group;
  QString type = QStringLiteral("5");
  // EvrakNo, the only column by which a stock line meets its account row in the account stock
  // movements.
  qint64 number = 1;
  double in = 0;
  double out = 0;
  double price = 0;
  // A percentage taken off the price: 20 less 5 shows as 19,00 in the first figures case.
  double discount = 0;
  double vat = 18;
  // With 50 the first figures case keeps its 190,00 Matrah but its VAT falls from 34,20 to 17,10
  // and Tutar from 224,20 to 207,10.
  double kalitein = 0;
  QDate date = kDay;
  QString firma{};  // the line's own account column, which the report does not ask
  // Order within a document; the second KERESTE line of document 2 in the lists test uses 2 so it
  // is a row of its own.
  qint64 sira = 1;
};

// Writes one tlvks row by named binding, with the currency always 'YTL'.
void addLine(Connection& c, const Line& l) {
  c.exec(
      "INSERT INTO tlvks (GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, "
      "Cikis, Indirim, Kdv, Kalitein) VALUES (:g, :t, :tip, :no, :sira, :firma, 'YTL', :f, :gi, "
      ":ci, :i, :kdv, :k)",
      {{":g", l.group},
       {":t", l.date},
       {":tip", l.type},
       {":no", l.number},
       {":sira", l.sira},
       {":firma", l.firma},
       {":f", l.price},
       {":gi", l.in},
       {":ci", l.out},
       {":i", l.discount},
       {":kdv", l.vat},
       {":k", l.kalitein}});
}

// Sira is always 1, Firma empty, Brmik 1, Onay 'E' and Sevk the same day as Tarih, which is why a
// depot list row ends in "E|10.03.2026".
void addDepotRow(Connection& c, const QString& group, const QString& product, qint64 number,
                 double in, double out) {
  c.exec(
      "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, "
      "Onay, Sevk) VALUES (:g, :u, :t, :no, 1, '', 1, :gi, :ci, 'E', :t)",
      {{":g", group}, {":u", product}, {":t", kDay}, {":no", number}, {":gi", in}, {":ci", out}});
}

// A document's account row.
void addHeader(Connection& c, const QString& account, qint64 number, const QString& type = "5") {
  // The amounts 100 and 0 are fixed; only the account, type and number matter to these tests.
  test::addPosting(c, test::posting(account, kDay, type, number, 100, 0));
}

// Rows of a list as "a|b|…" in the grid's texts.
QStringList gridRows(const ReportOutput& out) {
  // Joins only the columns shown in the grid, with '|', so a whole row compares as one string and
  // section() picks fields by position.
  QStringList all;
  const ReportTable& t = out.table;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) {
      if (t.column(c).inGrid()) cells << t.displayText(r, c);
    }
    all << cells.join(u'|');
  }
  return all;
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  // A file that is missing or unreadable gives empty bytes, so the comparison fails instead of
  // throwing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AccountStockIntegrity : public ::testing::Test {
 protected:
  void SetUp() override {
    test::addCompany(c(), "Yıldız Parke");
    // The name holds &, < and >, so the report file test also checks that the title is
    // HTML-escaped.
    test::addAccount(c(), "120.001", "Kaya & <İnşaat>", "YTL");
    test::addAccount(c(), "320.001", "Orman Kereste", "YTL");
  }
  Connection& c() { return shell.connection(); }
  // Most tests log in with this string; the button test then sets each case's string directly on
  // shell.dm->rights.
  bool login(const QString& rights = QStringLiteral("3333333333000000")) {
    return shell.loginAs(rights);
  }
  // The account search finds `code` at its next opening and is left with OK; cancelled when
  // empty.
  void answerSearch(const QString& code) {
    // The code is captured by value because the hook runs later, when the screen opens the search.
    shell.ui.onExec("THesapAra", [code](QDialog* d) {
      if (code.isEmpty()) return;
      auto* search = static_cast<THesapAra*>(d);
      search->picker->Edit1->setText(code);
      search->But_OkClick();
    });
  }
  // Reads an integrity list directly, with no screen involved.
  ReportOutput list(integrity::List l) { return integrity::read(c(), l); }

  test::Shell shell;
};

TEST_F(AccountStockIntegrity, FiguresComeFromTheStoredValuesWithTheNetPriceUnrounded) {
  struct Case {
    const char* what;
    Line line;
    const char* row;  // Fiyat|Giriş|Çıkış|Tutar|Matrah|KdvTutar
  };
  // Each row holds the grid fields from Fiyat on. The first case gives 20 less 5 % = 19,00, then
  // 10 × 19,00 = 190,00 Matrah, 18 % of that = 34,20 VAT, and 224,20 Tutar. The order case gives
  // 2,5 × 40 = 100,00 with no VAT.
  const Case cases[] = {
      {"10 pieces at 20.00 less 5 %, VAT 18",
       {"PMESE14", "5", 1, 0, 10, 20, 5, 18, 0},
       "19,00|0,000|10,000|224,20|190,00|34,20"},
      {"the same with half of the VAT kept back",
       {"PMESE14", "5", 2, 0, 10, 20, 5, 18, 50},
       "19,00|0,000|10,000|207,10|190,00|17,10"},
      // 3.33 less 10 % is 2.997: shown as 3,00, multiplied as 2.997 (3.000,00 if rounded first).
      {"a net price of more decimals than it shows",
       {"PMESE14", "1", 3, 1000, 0, 3.33, 10, 18, 0},
       "3,00|1.000,000|0,000|3.536,46|2.997,00|539,46"},
      {"an order with no VAT",
       {"PMESE14", "Z", 4, 2.5, 0, 40, 0, 0, 0},
       "40,00|2,500|0,000|100,00|100,00|0,00"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Rows from earlier cases are cleared so that each case lists exactly its own single row.
    c().exec("DELETE FROM tlvks");
    c().exec("DELETE FROM tlvkc");
    addLine(c(), k.line);
    addHeader(c(), "120.001", k.line.number, k.line.type);
    const ReportOutput out = accountstock::read(c(), "120.001", "120.001 - Kaya İnşaat");
    ASSERT_EQ(gridRows(out).size(), 1);
    // section('|', 4) drops the group, date, number and type that come before Fiyat.
    EXPECT_EQ(gridRows(out)[0].section('|', 4), QString::fromUtf8(k.row));
  }
  // The arguments follow the third case's price, discount, in, out, VAT and kalitein, so the net
  // price is 3.33 × 0.9 = 2.997 and the Matrah is 1000 × 2.997.
  const auto f = accountstock::figures(3.33, 10, 1000, 0, 18, 0);
  // EXPECT_DOUBLE_EQ allows only a few units in the last place, so SFiyat must be the unrounded
  // product.
  EXPECT_DOUBLE_EQ(f.SFiyat, 3.33 * 90 * 0.01);
  EXPECT_DOUBLE_EQ(f.Matrah, 1000 * f.SFiyat);
}

TEST_F(AccountStockIntegrity, LinesMeetTheAccountByDocumentNumberEachOnceInGroupAndDateOrder) {
  // 10: a sale to the account whose lines name another firm.
  addHeader(c(), "120.001", 10);
  // The Firma column names 320.001, yet document 10 is listed for 120.001 because its account row
  // is there.
  addLine(c(), {"PMESE14", "5", 10, 0, 3, 10, 0, 18, 0, kDay.addDays(2), "320.001", 1});
  addLine(c(), {"KERESTE", "5", 10, 0, 4, 10, 0, 18, 0, kDay.addDays(2), "320.001", 2});
  // 11: lines that name the account, of a purchase posted to another one.
  addHeader(c(), "320.001", 11, "1");
  addLine(c(), {"PMESE14", "1", 11, 5, 0, 10, 0, 18, 0, kDay, "120.001"});
  // 12: a document two of whose account rows name the account.
  addHeader(c(), "120.001", 12);
  // A second account row with the same number must not double the line of document 12.
  addHeader(c(), "120.001", 12);
  addLine(c(), {"PMESE14", "5", 12, 0, 7, 10, 0, 18, 0, kDay.addDays(1)});
  // The account's opening row and a stock opening, both under number 0.
  test::addPosting(c(), test::posting("120.001", kDay, "D", 0, 500, 0));
  // The account's "D" row and this stock opening share number 0, but the opening must not be
  // listed.
  addLine(c(), {"PMESE14", "1", 0, 100, 0, 10, 0, 0, 0, kDay});
  // 13: lines whose account row is gone.
  addLine(c(), {"PMESE14", "5", 13, 0, 1, 10, 0, 18, 0, kDay, "120.001"});

  const ReportOutput out = accountstock::read(c(), "120.001", "120.001 - Kaya İnşaat");
  QStringList keys;
  // Keeps group, date, number and type. Documents 11, 0 and 13 are absent, and the rows are sorted
  // by group first: KERESTE comes before both PMESE14 rows, which are ordered by date.
  for (const QString& r : gridRows(out)) keys << r.section('|', 0, 3);
  EXPECT_EQ(keys, (QStringList{"KERESTE|12.03.2026|10|5", "PMESE14|11.03.2026|12|5",
                               "PMESE14|12.03.2026|10|5"}));
  // Document 11's account row is on 320.001, so its one line lists there; the empty title is
  // accepted.
  EXPECT_TRUE(accountstock::read(c(), "320.001", {}).table.rowCount() == 1);
}

TEST_F(AccountStockIntegrity, TheThreeListsFindWhatLostItsPartnerAndASoundDatabaseNone) {
  // A sound firm: a sale with its depot rows, a purchase, a voucher, openings of both kinds.
  addHeader(c(), "120.001", 1);
  addLine(c(), {"PMESE14", "5", 1, 0, 10, 20});
  // The sale's out of 10 is split over two depot rows of 6 and 4, which is sound.
  addDepotRow(c(), "PMESE14", "B1200", 1, 0, 6);
  addDepotRow(c(), "PMESE14", "B1400", 1, 0, 4);
  addHeader(c(), "320.001", 2, "1");
  addLine(c(), {"KERESTE", "1", 2, 8, 0, 30});
  addDepotRow(c(), "KERESTE", "B3000", 2, 8, 0);
  // Voucher 3 has two rows, one per account, which the voucher list accepts.
  test::addPosting(c(), test::posting("120.001", kDay, "M", 3, 0, 50));
  test::addPosting(c(), test::posting("320.001", kDay, "M", 3, 50, 0));
  test::addPosting(c(), test::posting("120.001", kDay, "D", 0, 500, 0));
  addLine(c(), {"PMESE14", "1", 0, 100, 0, 10});
  addDepotRow(c(), "PMESE14", "B1200", 0, 100, 0);
  addDepotRow(c(), "YOKGRUP", "B1200", 0, 5, 0);  // an opening row never lists
  for (integrity::List l :
       {integrity::List::Depot, integrity::List::Groups, integrity::List::Vouchers}) {
    // The list's name is streamed into the failure message, so a failure shows which list broke.
    EXPECT_EQ(list(l).table.rowCount(), 0) << qPrintable(integrity::listName(l));
  }

  // Broken: a depot row whose group line went; a document with two lines of one group keeps its
  // depot row; a purchase whose account row went; a voucher of one row; a number used by two.
  addDepotRow(c(), "PARKE", "B900", 1, 0, 2);
  // Document 2 now has two KERESTE lines, yet its B3000 depot row still has a group line, so the
  // depot list shows only PARKE.
  addLine(c(), {"KERESTE", "1", 2, 2, 0, 30, 0, 18, 0, kDay, {}, 2});
  // Removing the purchase's account row (column EVRAK) sends both of its lines to the groups list,
  // with ins of 8 and 2.
  c().exec("DELETE FROM tlvkc WHERE EVRAK = 2");
  // A voucher of a single row, which lists as "4|1".
  test::addPosting(c(), test::posting("120.001", kDay, "K", 4, 0, 50));
  // Two passes write four rows under number 5, which lists as "5|4", while number 3 with its two
  // rows stays off the list.
  for (int i = 0; i < 2; ++i) {
    test::addPosting(c(), test::posting("120.001", kDay, "N", 5, 0, 50));
    test::addPosting(c(), test::posting("320.001", kDay, "N", 5, 50, 0));
  }
  EXPECT_EQ(gridRows(list(integrity::List::Depot)),
            QStringList{"PARKE|B900|10.03.2026|1|0|2|E|10.03.2026"});
  EXPECT_EQ(gridRows(list(integrity::List::Groups)),
            (QStringList{"KERESTE|10.03.2026|2|1|8|0", "KERESTE|10.03.2026|2|1|2|0"}));
  EXPECT_EQ(gridRows(list(integrity::List::Vouchers)), (QStringList{"4|1", "5|4"}));
}

TEST_F(AccountStockIntegrity, TheToolGivesTheGridAndRefusesWhatTheReportLacks) {
  addHeader(c(), "120.001", 1);
  addLine(c(), {"PMESE14", "5", 1, 0, 10, 20, 5, 18, 0});
  test::addPosting(c(), test::posting("120.001", kDay, "K", 4, 0, 50));
  const QString db = shell.db.name();
  const auto csv =
      test::runCliOn({"--database", db, "report", "account-stock", "--account", "120.001"});
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  EXPECT_EQ(csv.out,
            "Grup Kodu,Tarih,Evrak,Tip,Fiyat,Giriş,Çıkış,Tutar,Matrah,KdvTutar\n"
            "PMESE14,2026-03-10,1,5,19.00,0.000,10.000,224.20,190.00,34.20\n");
  const auto vouchers =
      test::runCliOn({"--database", db, "report", "integrity", "--list", "vouchers"});
  ASSERT_EQ(vouchers.status, 0) << vouchers.err.toStdString();
  // The header keeps the trailing space of "Evrak No ", the same as the screen's grid header.
  EXPECT_EQ(vouchers.out, "Evrak No ,Satır\n4,1\n");

  struct Refused {
    QStringList args;
    int status;
  };
  // An unknown account exits with 1. A file format the report lacks, an unknown list or a missing
  // --list exits with 2. Each leaves stdout empty and writes to stderr.
  const Refused refused[] = {
      {{"account-stock", "--account", "999.999"}, 1},
      {{"account-stock", "--account", "120.001", "--format", "pdf", "--output", "x.pdf"}, 2},
      {{"integrity", "--list", "depot", "--format", "html"}, 2},
      {{"integrity", "--list", "tables"}, 2},
      {{"integrity"}, 2},
  };
  for (const Refused& k : refused) {
    SCOPED_TRACE(k.args.join(' ').toStdString());
    const auto r = test::runCliOn(QStringList{"--database", db, "report"} + k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_FALSE(r.err.isEmpty());
  }
}

TEST_F(AccountStockIntegrity, TheScreenListsTheChosenAccountAndWritesItsFile) {
  ASSERT_TRUE(login());
  addHeader(c(), "120.001", 1);
  addLine(c(), {"PMESE14", "5", 1, 0, 10, 20, 5, 18, 0});
  TCarStok* s = shell.program->carStok;
  // Commands are run by button name, as the main form's buttons would run them.
  shell.program->mainForm->runCommand("ButMusStok");
  EXPECT_EQ(shell.ui.shown, QStringList{"TCarStok"});
  ASSERT_TRUE(s->isVisible());
  EXPECT_EQ(s->windowTitle(), "Cari Hesap / Stok Hareketler");

  // Nothing chosen: the file button does nothing; a cancelled search changes nothing.
  shell.ui.saveNames = {"/dev/null"};
  // With no account chosen, no save name is asked for at all.
  s->But_ExcelClick();
  EXPECT_TRUE(shell.ui.savedDefaultName.isEmpty());
  answerSearch({});
  // SpeedButton2 opens the account search, which answerSearch({}) leaves cancelled.
  s->SpeedButton2->click();
  EXPECT_TRUE(s->FrKod->text().isEmpty());

  // An account without documents lists nothing, and the file button still does nothing.
  answerSearch("320.001");
  // Double-clicking the name field opens the search just as the code field does.
  emit s->FrAd->doubleClicked();
  EXPECT_EQ(s->FrKod->text(), "320.001");
  EXPECT_EQ(s->DBGrid2->model()->rowCount(), 0);
  s->But_ExcelClick();
  EXPECT_TRUE(shell.ui.savedDefaultName.isEmpty());

  answerSearch("120.001");
  emit s->FrKod->doubleClicked();
  ASSERT_EQ(s->DBGrid2->model()->rowCount(), 1);
  EXPECT_EQ(s->DBGrid2->model()->headerData(4, Qt::Horizontal).toString(), "Fiyat");
  // Column 8 is Matrah: 10 × 19,00.
  EXPECT_EQ(s->DBGrid2->model()->index(0, 8).data().toString(), "190,00");

  QTemporaryDir dir;
  // saveNames holds the answer given to the save dialog; savedDefaultName records the name the
  // screen offered.
  shell.ui.saveNames = {dir.filePath("caristok.xls")};
  s->But_ExcelClick();
  EXPECT_EQ(shell.ui.savedDefaultName, "caristokhareket.xls");
  EXPECT_EQ(shell.ui.openedFiles, QStringList{dir.filePath("caristok.xls")});
  // An HTML table written under the .xls name. The title is HTML-escaped, and letters beyond ASCII
  // are written in the charset its meta tag names, not in UTF-8.
  EXPECT_EQ(
      fileBytes(dir.filePath("caristok.xls")),
      QByteArray(
          "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'><head><meta "
          "http-equiv=Content-Type content='text/html; charset=iso-8859-9'></head>"
          "<title>Cari Hesap Stok Hareketleri</title><body><h3>120.001 - Kaya &amp; "
          "&lt;\xddn\xfe"
          "aat&gt;</h3><table border=1><th>Grup Kodu</th><th>Tarih</th>"
          "<th>Evrak</th><th>Tip</th><th>Fiyat</th><th>Giri\xfe</th><th>\xc7\xfd"
          "k\xfd\xfe</th><th>Tutar</th><th>Matrah</th><th>KdvTutar</th><tr><td>PMESE14</td><td "
          "align=center>10.03.2026</td><td align=right>1</td><td align=center>5</td><td "
          "align=right>19,00</td><td align=right>0,000</td><td align=right>10,000</td><td "
          "align=right>224,20</td><td align=right>190,00</td><td align=right>34,20</td>"
          "</tr></table></body>"));

  // A file that cannot be written is said so and is not opened.
  shell.ui.clear();
  // /dev/full opens but rejects writes, so this tests the failed-write path.
  shell.ui.saveNames = {"/dev/full"};
  s->But_ExcelClick();
  ASSERT_EQ(shell.ui.messages.size(), 1u);
  EXPECT_EQ(shell.ui.messages[0].caption, "H A T A");
  EXPECT_EQ(shell.ui.messages[0].text, "Rapor dosyası yazılamadı");
  EXPECT_TRUE(shell.ui.openedFiles.isEmpty());
  EXPECT_TRUE(shell.ui.errors.isEmpty());

  // Shown again while open: to the front as it is. Closed and shown again: emptied.
  shell.program->mainForm->runCommand("ButMusStok");
  // Run again while open, the screen keeps the chosen account and its rows.
  EXPECT_EQ(s->FrKod->text(), "120.001");
  s->close();
  shell.program->mainForm->runCommand("ButMusStok");
  EXPECT_TRUE(s->FrKod->text().isEmpty());
  EXPECT_TRUE(s->FrAd->text().isEmpty());
  EXPECT_EQ(s->DBGrid2->model()->rowCount(), 0);
}

TEST_F(AccountStockIntegrity, EachListButtonOpensItsListOnlyAtItsLevel) {
  struct Case {
    const char* button;
    const char* rights;
    const char* caption;  // empty: allowed
    const char* said;
    const char* opens;  // modal
    const char* shows;  // beside the others
  };
  // For each button, the first case is refused and the second is allowed; the two rights strings
  // differ only in their first character.
  const Case cases[] = {
      {"ButMusStok", "1333333333000000", "H A T A", "Bilgi Bulunamadı !", "", ""},
      {"ButMusStok", "2333333333000000", "", "", "", "TCarStok"},
      {"SpeedButton4@TFormMhr", "2333333333000000", "U Y A R I", "Bu işlem için yetkiniz yok !", "",
       ""},
      {"SpeedButton4@TFormMhr", "3333333333000000", "", "", "", "TKopMakbuz"},
      {"SpeedButton4@TAnaStok", "1333333333000000", "H A T A", "Bu işlemi Yapmaya Yetkiniz Yok !",
       "", ""},
      {"SpeedButton4@TAnaStok", "2333333333000000", "", "", "TKopukStok", ""},
      {"SpeedButton5@TAnaStok", "1333333333000000", "H A T A", "Bu işlemi Yapmaya Yetkiniz Yok !",
       "", ""},
      {"SpeedButton5@TAnaStok", "2333333333000000", "", "", "TKopukGrup", ""},
  };
  ASSERT_TRUE(login());
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.button) + " " + k.rights);
    // Rights are changed in place after the single login, so every case runs under its own string.
    shell.dm->rights = QString::fromLatin1(k.rights);
    shell.ui.clear();
    const QString button = QString::fromLatin1(k.button);
    if (button == "ButMusStok") {
      shell.program->mainForm->runCommand(button);
    } else {
      // "button@panel" names the panel. invokeMethod calls the slot "<button>Click" by name, so
      // these must stay invokable slots.
      QDialog* panel = button.endsWith("TFormMhr") ? static_cast<QDialog*>(shell.program->formMhr)
                                                   : static_cast<QDialog*>(shell.program->anaStok);
      QMetaObject::invokeMethod(panel,
                                (button.section('@', 0, 0) + "Click").toLatin1().constData());
    }
    if (*k.caption) {
      ASSERT_EQ(shell.ui.messages.size(), 1u);
      EXPECT_EQ(shell.ui.messages[0].caption, k.caption);
      EXPECT_EQ(shell.ui.messages[0].text, QString::fromUtf8(k.said));
    } else {
      EXPECT_TRUE(shell.ui.messages.empty()) << shell.ui.texts().join('\n').toStdString();
    }
    // opened records modal dialogs and shown records screens shown beside others; each case
    // expects at most one of them.
    EXPECT_EQ(shell.ui.opened, *k.opens ? QStringList{k.opens} : QStringList{});
    EXPECT_EQ(shell.ui.shown, *k.shows ? QStringList{k.shows} : QStringList{});
    EXPECT_TRUE(shell.ui.errors.isEmpty()) << shell.ui.errors.join('\n').toStdString();
    // Closing the modeless screens keeps one case's screen from carrying into the next case's
    // shown list.
    shell.program->carStok->close();
    shell.program->kopMakbuz->close();
  }
}

TEST_F(AccountStockIntegrity, TheVoucherListComesToTheFrontAsItIsAndIsRebuiltOnlyWhenShownAnew) {
  ASSERT_TRUE(login());
  test::addPosting(c(), test::posting("120.001", kDay, "K", 4, 0, 50));
  TKopMakbuz* m = shell.program->kopMakbuz;
  shell.program->formMhr->SpeedButton4Click();
  ASSERT_TRUE(m->isVisible());
  // Only voucher 4 has a single row.
  EXPECT_EQ(gridRows(m->output()), QStringList{"4|1"});
  EXPECT_EQ(m->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Evrak No ");

  test::addPosting(c(), test::posting("120.001", kDay, "L", 6, 0, 50));
  shell.program->formMhr->SpeedButton4Click();
  // Voucher 6 was added while the list was open; pressing the button again brings it forward
  // without rereading, so 6 is missing.
  EXPECT_EQ(gridRows(m->output()), QStringList{"4|1"});
  // BitBtn1 closes the list, so the next showing rebuilds it and lists 6.
  m->BitBtn1->click();
  EXPECT_FALSE(m->isVisible());
  shell.program->formMhr->SpeedButton4Click();
  EXPECT_EQ(gridRows(m->output()), (QStringList{"4|1", "6|1"}));

  // The modal lists build at each showing and are left empty when closed.
  addLine(c(), {"PMESE14", "5", 9, 0, 1, 10});
  // The list is checked while the modal dialog is open, then the dialog closes itself through
  // BitBtn1.
  shell.ui.onExec("TKopukGrup", [&](QDialog* d) {
    EXPECT_EQ(gridRows(static_cast<TKopukGrup*>(d)->output()),
              QStringList{"PMESE14|10.03.2026|9|5|0|1"});
    static_cast<TKopukGrup*>(d)->BitBtn1->click();
  });
  shell.program->anaStok->SpeedButton5Click();
  // Once closed, the modal list holds no rows.
  EXPECT_EQ(shell.program->kopukGrup->output().table.rowCount(), 0);
}

}  // namespace
