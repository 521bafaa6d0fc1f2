// The allocation- and dispatch-waiting lists: which lines and depot rows wait, their screens'
// report files byte for byte, and the same lists through tolvek-cli.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/screens/Program.h"
#include "data/CodeValues.h"
#include "documents/Document.h"
#include "documents/WaitingLists.h"
#include "documents/screens/TDepoSevkKontrol.h"
#include "documents/screens/TSevkKontrol.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/Shell.h"

using namespace tolvek;

namespace {

// The date every line and depot row is built from. Depot rows are dispatched two days later.
const QDate kDay(2026, 3, 10);

// Reads an expected report from the tests' source directory. A missing file fails the test, and
// readAll on it yields an empty array.
QByteArray expected(const char* name) {
  QFile f(QStringLiteral(TOLVEK_TESTS_DIR "/documents/expected/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// An absent or unreadable file gives an empty array, so a report that was never written compares
// unequal to a non-empty expected file.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A line dated day days after kDay, priced 100 with VAT 18. For example, line("KCAM50", 10, 1) is
// dated 11.03.2026.
DocumentLine line(const QString& group, double quantity, int day = 0) {
  DocumentLine l;
  l.GrupKodu = group;
  l.Tarih = kDay.addDays(day);
  l.Miktar = quantity;
  l.Fiyat = 100;
  l.Kdv = 18;
  return l;
}

// pieces × perPiece is the row's quantity in the group's unit, so 19.96 pieces of 0.5 make 9.98.
// Sevk is kDay + 2, the approval defaults to "H" and the instruction number to 1.
DocumentDepotRow row(const QString& group, const QString& product, double pieces, double perPiece,
                     const QString& approval = QStringLiteral("H"), qint64 instruction = 1) {
  DocumentDepotRow r;
  r.GrupKodu = group;
  r.UrunKodu = product;
  r.Tarih = kDay;
  r.Sira = instruction;
  r.Miktar = pieces;
  r.BirimMik = perPiece;
  r.Onay = approval;
  r.Sevk = kDay.addDays(2);
  return r;
}

// A document posted as the screens post it; its number is set.
Document post(Connection& c, DocumentSide side, const QString& account,
              std::vector<DocumentLine> lines, std::vector<DocumentDepotRow> depot,
              const QString& kind = {}) {
  // An empty kind keeps whatever kind emptyDocument gives the side.
  Document d = documents::emptyDocument(side, kDay);
  d.header.FIRMAKOD = account;
  d.header.TIP = QStringLiteral("YTL");
  if (!kind.isEmpty()) d.header.T = kind;
  d.lines = std::move(lines);
  d.depot = std::move(depot);
  // applyTotals runs before save, as the screens do it.
  documents::applyTotals(d);
  documents::save(c, d, QStringLiteral("TEST"));
  return d;
}

// Rows of a list as "a|b|…" in the grid's texts.
QStringList rows(const ReportOutput& out) {
  // Each row's cells are joined with '|' in column order from the grid's display texts, so numbers
  // keep their comma decimals.
  QStringList all;
  for (int r = 0; r < out.table.rowCount(); ++r) {
    QStringList cells;
    for (int i = 0; i < static_cast<int>(out.table.columns().size()); ++i) {
      cells << out.table.displayText(r, i);
    }
    all << cells.join('|');
  }
  return all;
}

// Two sales and a purchase: a line within the margin, one just over it, one without depot rows,
// a line half distributed for an account that begins with "Ö", and a purchase partly in depot.
struct Firm {
  // Sale 1: PMESE14 has 19.99 × 0.5 = 9.995 of 10, within the margin. KCAM50 has 19.96 × 0.5 =
  // 9.98, balance 0.020. PCEVIZ has no rows. Sale 2: PMESE14 has 10 × 0.5 + 4 × 0.625 = 7.5 of
  // 12.5, balance 5.
  Firm() {
    Connection& c = shell.connection();
    test::addCompany(c, "Yıldız Parke");
    test::addAccount(c, "120.001", "Akdeniz Yapı", "YTL");
    test::addAccount(c, "ÖZKAN", "Özkan İnşaat", "YTL");
    test::addAccount(c, "320.001", "Hanse Parkett AG", "YTL");
    post(c, DocumentSide::Sale, "120.001",
         {line("PMESE14", 10), line("KCAM50", 10, 1), line("PCEVIZ", 4, 2)},
         {row("PMESE14", "B1200", 19.99, 0.5, "E"), row("KCAM50", "B3000", 19.96, 0.5)});
    post(c, DocumentSide::Sale, "ÖZKAN", {line("PMESE14", 12.5, 3)},
         {row("PMESE14", "B1200", 10, 0.5, "H", 1), row("PMESE14", "B1500", 4, 0.625, "H", 2)});
    post(c, DocumentSide::Purchase, "320.001", {line("PMESE14", 10)},
         {row("PMESE14", "B1200", 4, 0.5)});
  }
  test::Shell shell;
};

}  // namespace

TEST(WaitingLists, TheListsShowWhatWaitsAndTheirFilesAreExact) {
  Firm firm;
  Connection& c = firm.shell.connection();
  // Allocation columns are group, line date, number, account, ordered, in depot and balance.
  // PCEVIZ has no depot rows and the purchase is not a sale, so neither appears.
  EXPECT_EQ(rows(waiting::allocationWaiting(c)),
            QStringList({"KCAM50|11.03.2026|1|120.001|10,000|9,980|0,020",
                         "PMESE14|13.03.2026|2|ÖZKAN|12,500|7,500|5,000"}));
  // Only unapproved rows are listed, so sale 1's approved B1200 row is left out. Toplam is pieces
  // × per piece, e.g. 4 × 0.625 = 2,500, while Adet keeps only the digits it needs.
  EXPECT_EQ(rows(waiting::dispatchWaiting(c)),
            QStringList({"1|10.03.2026|KCAM50|B3000|120.001|19,96|9,980",
                         "2|10.03.2026|PMESE14|B1200|ÖZKAN|10|5,000",
                         "2|10.03.2026|PMESE14|B1500|ÖZKAN|4|2,500"}));

  ASSERT_TRUE(firm.shell.loginAs("3333333333000000"));
  Program& p = *firm.shell.program;
  QTemporaryDir dir;
  struct List {
    void (Program::*show)();
    WaitingListScreen* screen;
    const char* name;
    const char* count;
    const char* label;
    const char* file;
    const char* defaultName;
  };
  // Each entry holds the show call, its screen, window name, count label, heading, expected file
  // and the save name the screen offers.
  const List screens[] = {
      {&Program::showAllocationWaiting, p.sevkKontrol, "TSevkKontrol", "Kayıt Adedi : 2",
       " Bekleyen Siparişler ", "allocation-waiting.html", "depoayirim.xls"},
      {&Program::showDispatchWaiting, p.depoSevkKontrol, "TDepoSevkKontrol", "Kayıt Adedi : 3",
       " Depo Sevk Bekleyen", "dispatch-waiting.html", "deposevk.xls"}};
  for (const List& s : screens) {
    SCOPED_TRACE(s.name);
    (p.*s.show)();
    EXPECT_TRUE(firm.shell.ui.shown.contains(s.name));
    EXPECT_EQ(s.screen->Ed_Adet->text(), s.count);
    EXPECT_EQ(s.screen->Label1->text(), s.label);
    const QString path = dir.filePath(s.defaultName);
    // saveNames answers the save dialog with this path. savedDefaultName records the name the
    // screen offered.
    firm.shell.ui.saveNames = {path};
    s.screen->But_ExcelClick();
    EXPECT_EQ(firm.shell.ui.savedDefaultName, s.defaultName);
    EXPECT_EQ(fileBytes(path), expected(s.file));
    // Saving leaves the first row current.
    EXPECT_EQ(s.screen->currentRow(), 0);

    // The same file from tolvek-cli.
    const QString cliPath = dir.filePath(QStringLiteral("cli-") + s.defaultName);
    // The CLI report name is chosen by the screen's objectName.
    const QString report = s.screen->objectName() == "TSevkKontrol"
                               ? QStringLiteral("allocation-waiting")
                               : QStringLiteral("dispatch-waiting");
    // The CLI opens the same database by name, so it reads the rows Firm posted.
    const auto r = test::runCliOn({"--database", firm.shell.db.name(), "report", report, "--format",
                                   "html", "--output", cliPath});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(fileBytes(cliPath), expected(s.file));
  }
}

TEST(WaitingLists, TolvekCliWritesCsvAndRefusesAPrintedListing) {
  Firm firm;
  const QString db = firm.shell.db.name();
  // Without --format the CLI writes CSV to standard output, with ISO dates and point decimals.
  auto r = test::runCliOn({"--database", db, "report", "allocation-waiting"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out,
            "Ürün Kodu,Tarih,Evrak No,Firma,Sipariş,Depo,Bakiye\n"
            "KCAM50,2026-03-11,1,120.001,10.000,9.980,0.020\n"
            "PMESE14,2026-03-13,2,ÖZKAN,12.500,7.500,5.000\n");
  r = test::runCliOn({"--database", db, "report", "dispatch-waiting"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out,
            "Evrak No,Tarih,Ürün Kodu,Depo Kodu,Firma,Adet,Toplam\n"
            "1,2026-03-10,KCAM50,B3000,120.001,19.96,9.980\n"
            "2,2026-03-10,PMESE14,B1200,ÖZKAN,10,5.000\n"
            "2,2026-03-10,PMESE14,B1500,ÖZKAN,4,2.500\n");
  QTemporaryDir dir;
  for (const char* report : {"allocation-waiting", "dispatch-waiting"}) {
    SCOPED_TRACE(report);
    const QString pdf = dir.filePath("liste.pdf");
    r = test::runCliOn({"--database", db, "report", report, "--format", "pdf", "--output", pdf});
    // PDF is refused with status 2 and a message on standard error, and no file is left behind.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("basılı dökümü yok")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// The allocated quantity is Σ pieces × the stored quantity per piece, against a margin of 0.01;
// only sales of kind "5" with depot rows are considered, whatever the server's mode.
TEST(WaitingLists, AllocationWaitsOnlyForSalesLinesShortOfTheirDepotRowsByTheMargin) {
  struct Case {
    const char* what;
    DocumentSide side;
    const char* kind;
    double pieces;  // of 0.5 each; 0: no depot row
    bool listed;
  };
  const Case cases[] = {
      {"9.995 of 10 is within the margin", DocumentSide::Sale, "5", 19.99, false},
      {"9.98 of 10 waits", DocumentSide::Sale, "5", 19.96, true},
      {"a line without depot rows", DocumentSide::Sale, "5", 0, false},
      {"an order", DocumentSide::Sale, "Z", 4, false},
      {"a purchase", DocumentSide::Purchase, "1", 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::Shell shell;
    Connection& c = shell.connection();
    // The depot row of another group of the same document counts for its own line only.
    std::vector<DocumentDepotRow> depot = {row("KCAM50", "B3000", 40, 0.5)};
    // pieces 0 writes no PMESE14 row, which is the without-depot-rows case.
    if (k.pieces > 0) depot.push_back(row("PMESE14", "B1200", k.pieces, 0.5));
    post(c, k.side, "120.001", {line("KCAM50", 10), line("PMESE14", 10)}, depot, k.kind);
    // Appending ONLY_FULL_GROUP_BY to the session mode makes the listing run under that stricter
    // mode as well.
    c.exec("SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',ONLY_FULL_GROUP_BY')");
    const ReportOutput out = waiting::allocationWaiting(c);
    ASSERT_EQ(out.table.rowCount(), k.listed ? 1 : 0);
    if (k.listed) {
      EXPECT_EQ(out.table.text(0, "Urun"), "PMESE14");
      // 10 − 19.96 × 0.5 = 0.02. KCAM50 has 40 × 0.5 = 20 of 10, so it never waits.
      EXPECT_NEAR(out.table.number(0, "Bakiye"), 0.02, 1e-9);
    }
  }
}

TEST(WaitingLists, ARowWaitsForDispatchUntilItIsApprovedAndThePostRepeated) {
  test::Shell shell;
  Connection& c = shell.connection();
  // The sale's row starts unapproved and waits. The purchase's row of the same group is never
  // listed.
  Document sale = post(c, DocumentSide::Sale, "ŞEN", {line("PMESE14", 10)},
                       {row("PMESE14", "B1200", 20, 0.5, "H")});
  post(c, DocumentSide::Purchase, "320.001", {line("PMESE14", 10)},
       {row("PMESE14", "B1200", 20, 0.5)});
  auto waitingNumbers = [&] {
    QList<qint64> numbers;
    const ReportOutput out = waiting::dispatchWaiting(c);
    for (int r = 0; r < out.table.rowCount(); ++r) {
      numbers << static_cast<qint64>(out.table.number(r, "EvrakNo"));
    }
    return numbers;
  };
  EXPECT_EQ(waitingNumbers(), QList<qint64>{sale.header.EVRAK});

  // Approved on the screen but not posted again: the stored row still waits.
  sale.depot[0].Onay = QStringLiteral("E");
  EXPECT_EQ(waitingNumbers(), QList<qint64>{sale.header.EVRAK});
  // Only saving stores Onay as "E", which takes the row off the list. Saving "H" again puts it
  // back.
  documents::save(c, sale, QStringLiteral("TEST"));
  EXPECT_TRUE(waitingNumbers().isEmpty());
  sale.depot[0].Onay = QStringLiteral("H");
  documents::save(c, sale, QStringLiteral("TEST"));
  EXPECT_EQ(waitingNumbers(), QList<qint64>{sale.header.EVRAK});

  // Rows of no account, of the production sentinel, or with no approval text are not listed.
  for (const QVariant& firm : {QVariant(QString("")), QVariant(kNoAccount)}) {
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, "
        "Cikis, Onay, Sevk) VALUES ('PMESE14', 'B1200', '2026-03-10', 90, 0, :f, 0.5, 0, 3, 'H', "
        "'2026-03-10')",
        {{":f", firm}});
  }
  // A NULL approval on the sale's rows drops them too, so the list ends empty.
  c.exec("UPDATE tlvkd SET Onay = NULL WHERE EvrakNo = :n", {{":n", sale.header.EVRAK}});
  EXPECT_TRUE(waitingNumbers().isEmpty());
}

// On the byte-ordered code column every account beginning with a Turkish capital sorts above the
// sentinel "zzzzz": an upper bound there left them all out.
TEST(WaitingLists, AccountsBeginningWithTurkishCapitalsWaitForDispatch) {
  test::Shell shell;
  Connection& c = shell.connection();
  // The list must give these accounts in the order they were posted, with 120.001 last after all
  // the Turkish capitals.
  const QStringList accounts = {"ÇAM", "ĞA", "İZMİR", "ÖZ", "ŞEN", "ÜNAL", "120.001"};
  for (const QString& a : accounts) {
    post(c, DocumentSide::Sale, a, {line("PMESE14", 1)}, {row("PMESE14", "B1200", 2, 0.5)});
  }
  QStringList listed;
  const ReportOutput out = waiting::dispatchWaiting(c);
  // The Musteri column holds each row's account code.
  for (int r = 0; r < out.table.rowCount(); ++r) listed << out.table.text(r, "Musteri");
  EXPECT_EQ(listed, accounts);
}
