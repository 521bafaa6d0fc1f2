// The production report: the walk over each group's slip rows in history order, worked on small
// firms, and the report through tolvek-cli as CSV and printed listing, never as a report file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/Connection.h"
#include "production/ProductionReport.h"
#include "stock/StockRows.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"

using namespace tolvek;

namespace {

// One slip row to write; the default date falls inside the 31 March cut-off that every case below
// reports to.
struct Row {
  const char* group;
  const char* type;
  qint64 number;
  qint64 sira;
  double price;
  double in;
  double out;
  QDate date = QDate(2026, 3, 2);
};

// Sira is set after the movement is built, so rows of one slip number can carry their own line,
// which case F orders by.
void add(Connection& c, const Row& r) {
  Movement m = test::move(r.type, r.number, r.in, r.out, r.price, 0, r.date);
  m.Sira = r.sira;
  test::addMovement(c, QString::fromLatin1(r.group), m);
}

// Every row of the report as its grid shows it.
QStringList shown(const ReportOutput& out) {
  // Each grid row becomes its cells' display texts joined by '|', so a case compares whole rows,
  // with comma decimals as shown.
  QStringList rows;
  const ReportTable& t = out.table;
  for (int r = 0; r < t.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) cells << t.displayText(r, c);
    rows << cells.join('|');
  }
  return rows;
}

}  // namespace

TEST(ProductionReport, EachGroupWalksItsSlipRowsInHistoryOrder) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  struct Case {
    const char* what;
    std::vector<Row> rows;  // in the order they are written
    QStringList report;     // the groups' rows, then the total row
  };
  // Worked C1: 10 in at 4 makes 40; 5 out at its own price 1 leaves 35 for 5; 5 in at 7 adds 35,
  // so 70 over 10 gives a cost of 7. Worked B1: 10 in at 2, then 15 out is more than 10, so the
  // balance starts again at 0; then 4 in at 5 and 6 in at 10 make 80 over 10, an average of 8, and
  // the balance of 5 shows 40.
  const Case cases[] = {
      // A2's value counts in the total all the same, whatever the row shows.
      {"only consumed, or no more than 0.001 brought in: no row",
       {{"A1", "8", 1, 1, 3, 0, 5}, {"A2", "8", 2, 1, 1000, 0.0005, 0}},
       {"|Genel Toplam|0,000|0,000|0,000|0,00|0,50"}},
      {"consumption above the quantity starts again at 0, later output makes a new average",
       {{"B1", "8", 1, 1, 2, 10, 0},
        {"B1", "8", 2, 1, 2, 0, 15},
        {"B1", "8", 3, 1, 5, 4, 0},
        {"B1", "8", 4, 1, 10, 6, 0}},
       {"B1|Grup B1|20,000|15,000|5,000|8,00|40,00", "|Genel Toplam|0,000|0,000|0,000|0,00|40,00"}},
      {"consumption within the quantity takes its own price out",
       {{"C1", "8", 1, 1, 4, 10, 0}, {"C1", "8", 2, 1, 1, 0, 5}, {"C1", "8", 3, 1, 7, 5, 0}},
       {"C1|Grup C1|15,000|5,000|10,000|7,00|70,00", "|Genel Toplam|0,000|0,000|0,000|0,00|70,00"}},
      {"a negative balance counts in the total, its own amount stays 0; the last group keeps its "
       "cost",
       {{"D1", "8", 1, 1, 10, 2, 0}, {"D1", "8", 2, 1, 10, 0, 5}, {"D2", "8", 3, 1, 4, 10, 0}},
       {"D1|Grup D1|2,000|5,000|-3,000|10,00|0,00", "D2|Grup D2|10,000|0,000|10,000|4,00|40,00",
        "|Genel Toplam|0,000|0,000|0,000|0,00|10,00"}},
      {"purchases, sales, rows after the date and groups without a card stay out",
       {{"E1", "1", 1, 1, 1, 100, 0},
        {"E1", "5", 2, 1, 9, 0, 50},
        {"E1", "8", 3, 1, 6, 10, 0},
        {"E1", "8", 4, 1, 99, 10, 0, QDate(2026, 4, 1)},
        {"E2", "8", 5, 1, 5, 10, 0}},
       {"E1|Grup E1|10,000|0,000|10,000|6,00|60,00", "|Genel Toplam|0,000|0,000|0,000|0,00|60,00"}},
      // Written C, A, B; in history order B (10/1), C (10/2), A (20/1): C empties what B made,
      // A alone sets the cost.
      {"rows of one day by number, then line",
       {{"F1", "8", 10, 2, 2, 0, 10}, {"F1", "8", 20, 1, 6, 10, 0}, {"F1", "8", 10, 1, 2, 10, 0}},
       {"F1|Grup F1|20,000|10,000|10,000|6,00|60,00",
        "|Genel Toplam|0,000|0,000|0,000|0,00|60,00"}},
  };
  // E2 has no card.
  for (const char* g : {"A1", "A2", "B1", "C1", "D1", "D2", "E1", "F1"}) {
    // Groups are written before any rows. E2 is left out so its rows have no card.
    test::addGroup(c, g, QStringLiteral("Grup ") + g);
  }
  // All cases share one database and their rows pile up. Each report runs from the case's letter
  // to that letter plus "Z", so "B" to "BZ" sees B1 and not the earlier A groups.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const Row& r : k.rows) add(c, r);
    const QString letter = QString::fromLatin1(k.rows.front().group).left(1);
    // The 31 March date keeps E1's April row out.
    EXPECT_EQ(shown(production::reportOutput(c, letter, letter + "Z", QDate(2026, 3, 31))),
              k.report);
  }
}

TEST(ProductionReport, ToolWritesCsvAndTheListingButNoReportFile) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addGroup(c, "LAMEL", "Meşe lamel");
  test::addGroup(c, "PARKE", "Meşe parke, 'A' kalite");
  test::addGroup(c, "ZEYTIN", "Zeytin parke");
  // LAMEL: 1200 in, 400 out at 2.5 gives 800 × 2.5 = 2000. PARKE: 1234.4 × 9.25 = 11418.20. The
  // total is 13418.20.
  add(c, {"LAMEL", "8", 1, 1, 2.5, 1200, 0});
  add(c, {"LAMEL", "8", 2, 1, 2.5, 0, 400});
  add(c, {"PARKE", "8", 2, 2, 9.25, 1234.4, 0});
  // ZEYTIN is dated after --date2, so it is missing from every output below.
  add(c, {"ZEYTIN", "8", 3, 1, 20, 10, 0, QDate(2026, 6, 1)});
  QTemporaryDir dir;
  const QStringList base = {"--database", db.name(), "report",
                            "production", "--date2", "2026-03-31"};

  auto r = test::runCliOn(base);
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The CSV uses dot decimals and quotes the name that holds a comma; the total row leaves its
  // code empty.
  EXPECT_EQ(r.out.toStdString(),
            "Ürün Kodu,Adı,Giriş,Çıkış,Bakiye,Maliyet,Tutar\n"
            "LAMEL,Meşe lamel,1200.000,400.000,800.000,2.50,2000.00\n"
            "PARKE,\"Meşe parke, 'A' kalite\",1234.400,0.000,1234.400,9.25,11418.20\n"
            ",Genel Toplam,0.000,0.000,0.000,0.00,13418.20\n");
  // "m" to "pz" takes PARKE but leaves out LAMEL, which sorts before "m".
  r = test::runCliOn(base + QStringList{"--from", "m", "--to", "pz"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("\nPARKE,")) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains("LAMEL")) << r.out.toStdString();

  const QString pdf = dir.filePath("envanter.pdf");
  r = test::runCliOn(base + QStringList{"--format", "pdf", "--output", pdf});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList pages = test::pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  // With no --from or --to given, the heading shows the range as "00 - ZZZ". The listing writes
  // numbers with dot thousands and comma decimals.
  for (const char* text : {"00 - ZZZ Hesapları İmalat Çıkış Raporu Tarih: 31.03.2026 Sayfa : 1",
                           "Stok Kodu", "Maliyet", "LAMEL", "1.200,00", "11.418,20", "13.418,20"}) {
    EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(text))) << text;
  }

  const QString html = dir.filePath("envanter.xls");
  r = test::runCliOn(base + QStringList{"--format", "html", "--output", html});
  // The html format is refused with status 2 and the error text, and no file is left at the path.
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.contains("production raporunun rapor dosyası yok")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(html));
}
