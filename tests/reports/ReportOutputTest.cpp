// The report mechanism: row table, report file, CSV, printed listing, search and the screen.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTableView>
#include <QTemporaryDir>

#include "data/Errors.h"
#include "data/TurkishText.h"
#include "reports/Report.h"
#include "reports/ReportFile.h"
#include "reports/ReportModel.h"
#include "reports/ReportStream.h"
#include "reports/screens/TReportForm.h"
#include "support/Pdf.h"
#include "support/Shell.h"
#include "ui/Ui.h"

using namespace tolvek;

namespace {

// Tests the report pieces from the row table outward: ReportTable and its search by code,
// reportfile's HTML and CSV output and its write errors, and ReportStream's chunked encoding. It
// then covers ReportModel, printed listings, and the TReportForm screen driven through the shell.
// sampleTable is keyed by KOD and holds two rows. Their texts need escaping (quotes, percent,
// angle brackets, ampersand), and they mix empty and filled number and date cells. expected()
// reads stored bytes from the tests directory, so the HTML is checked byte for byte. sampleReport
// wraps a fixed table whose compute never reads the database. The screen tests steer dialogs by
// setting the shell's save names, print choices and desktop flag before each click.
ReportTable sampleTable() {
  ReportTable t(
      {ReportColumn::text("KOD", 12, "Kod", "Kod"), ReportColumn::text("ADI", 40, "Adı", "Adı"),
       [] {
         // Center alignment is given to the cells here and to the header below, so the file output
         // must carry both.
         auto c = ReportColumn::text("DVZ", 3, "Dvz", "Dvz", Align::Center);
         c.headerAlign = Align::Center;
         return c;
       }(),
       [] {
         auto c = ReportColumn::number("TUTAR", "###,###,##0.00", "Tutar", "Tutar");
         c.headerAlign = Align::Right;
         return c;
       }(),
       [] {
         auto c = ReportColumn::number("ADET", "###,###,###,###", "Adet", "Adet");
         c.headerAlign = Align::Right;
         return c;
       }(),
       [] {
         auto c = ReportColumn::date("TARIH", "Tarih", "Tarih");
         c.headerAlign = Align::Center;
         return c;
       }()},
      "KOD");
  int r = t.addRow();
  t.set(r, "KOD", "A1");
  t.set(r, "ADI", "Ağaç \"Özel\" %10 <b>");
  t.set(r, "DVZ", "USD");
  t.set(r, "TUTAR", 1234.5);
  t.set(r, "TARIH", QDate(2026, 1, 5));
  r = t.addRow();
  t.set(r, "KOD", "C2");
  t.set(r, "ADI", "Şirket & Ortak");
  t.set(r, "DVZ", "YTL");
  // The CSV test expects this amount written as 2.68, and the model shows amounts with two
  // decimals.
  t.set(r, "TUTAR", 2.675);
  // ADET is set only on the second row. The first row's empty ADET is written as 0 in the CSV and
  // shows as an empty cell in the model.
  t.set(r, "ADET", 12.0);
  return t;
}

// This label is both what compute returns and what the screen must show in Label1.
const QString kLabel = "01.01.2026 - 31.12.2026 A1 -ZZZ <hepsi>";

QByteArray expected(const char* name) {
  // A missing expected file fails the test with its name and then yields empty bytes.
  QFile f(QStringLiteral(TOLVEK_TESTS_DIR "/reports/expected/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be read gives empty bytes, so the comparison fails instead of throwing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A report over a fixed table, for the screen.
ReportDefinition sampleReport(ReportTable table) {
  ReportDefinition d;
  d.name = "deneme";
  d.screen = "TDeneme";
  d.caption = "Deneme";
  d.title = "Deneme Dökümü";
  d.heading = "DENEME DÖKÜMÜ";
  d.defaultFileName = "deneme.xls";
  d.listing.jobTitle = "Deneme";
  d.listing.captions = {{"Kod", 1}, {"Tutar", 40, Align::Right}};
  d.listing.fields = {{"KOD", 1}, {"TUTAR", 40, Align::Right, 0, 15, 2}};
  // compute copies the table and ignores its argument, so every call returns the same two rows and
  // kLabel. The three trailing members are left empty.
  d.compute = [table](TDM&) { return ReportOutput{table, kLabel, {}, {}, {}}; };
  return d;
}

// `rows` rows R001… printed in `layout`, as pages of text.
QStringList printed(ListingLayout layout, int rows, const QString& dir) {
  ReportTable t(
      {ReportColumn::text("KOD", 10, "Kod"), ReportColumn::number("TUTAR", "0.00", "Tutar")});
  for (int i = 1; i <= rows; ++i) {
    const int r = t.addRow();
    t.set(r, "KOD", QString("R%1").arg(i, 3, 10, QChar('0')));
    t.set(r, "TUTAR", i * 1000.5);
  }
  ListingSpec listing;
  listing.layout = layout;
  listing.captions = {{"KOD", 3}, {"TUTAR", 40, Align::Right}};
  listing.fields = {{"KOD", 3}, {"TUTAR", 40, Align::Right, 0, 15, 2}};
  if (layout == ListingLayout::CharacterCell) {
    listing.lineLimit = 74;
    listing.linesPerRow = 2;
    listing.rowRule = true;
  }
  // The path carries the layout and the row count, so cases in the same directory do not overwrite
  // each other.
  const QString path = dir + QString("/listing-%1-%2.pdf").arg(int(layout)).arg(rows);
  {
    QPdfWriter pdf(path);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printListing(pdf, listing, t, "Deneme Listesi");
  }
  return test::pdfPages(path);
}

}  // namespace

TEST(ReportFile, IsByteExactWithEscapedValuesInTheTurkishCodePage) {
  const ReportTable t = sampleTable();
  QTemporaryDir dir;
  reportfile::write(dir.filePath("small.xls"),
                    reportfile::html(t, "Deneme Dökümü", "DENEME DÖKÜMÜ", kLabel));
  EXPECT_EQ(fileBytes(dir.filePath("small.xls")), expected("small.html"));

  ReportTable empty = t;
  // clear() keeps the columns and drops the rows, so the second file has the header and no data
  // rows.
  empty.clear();
  reportfile::write(dir.filePath("empty.xls"),
                    reportfile::html(empty, "Deneme Dökümü", "DENEME DÖKÜMÜ", kLabel));
  EXPECT_EQ(fileBytes(dir.filePath("empty.xls")), expected("empty.html"));
}

// The header comes from the captions. A value holding quotes is quoted with its quotes doubled,
// while "Şirket & Ortak" needs no quoting. 1234.5 is written ungrouped as 1234.50, and an empty
// date gives an empty last field.
TEST(ReportFile, CsvHasACaptionLinePointDecimalsAndIsoDates) {
  EXPECT_EQ(QString::fromUtf8(reportfile::csv(sampleTable())),
            "Kod,Adı,Dvz,Tutar,Adet,Tarih\n"
            "A1,\"Ağaç \"\"Özel\"\" %10 <b>\",USD,1234.50,0,2026-01-05\n"
            "C2,Şirket & Ortak,YTL,2.68,12,\n");
}

// The text must name the path and the system's reason in Turkish. /dev/full opens but fails on
// write for lack of space, the second path has no parent directory, and the third is a directory.
TEST(ReportFile, AFileThatCannotBeWrittenIsNamedWithTheReasonInTurkish) {
  QTemporaryDir dir;
  struct Case {
    QString path;
    QString reason;
  };
  const Case cases[] = {
      {"/dev/full", "Aygıtta boş yer yok"},
      {dir.filePath("yok/x.xls"), "Böyle bir dosya ya da dizin yok"},
      {dir.path(), "Bu bir dizin"},
  };
  for (const Case& c : cases) {
    // Without a throw, the case is a failure, and the unwritten path is reported.
    try {
      reportfile::write(c.path, "x");
      ADD_FAILURE() << "written: " << c.path.toStdString();
    } catch (const Failure& e) {
      EXPECT_EQ(e.text().toStdString(),
                (QString("Dosya yazılamadı: ") + c.path + ": " + c.reason).toStdString());
    }
  }
}

// A long report goes out a chunk at a time: its bytes are those of the whole text encoded at
// once, even where a chunk ends inside a character of two UTF-16 units.
TEST(ReportStream, ChunksEncodeAsTheWholeText) {
  QString whole;
  // The text grows past 150000 characters. Every seventh row adds an emoji of two UTF-16 units, so
  // the pieces below often end between the halves of a character.
  for (int i = 0; whole.size() < 150000; ++i) {
    whole += QString("<tr><td>%1</td><td>Şahin & Oğlu İç Ticaret ğüşıöç</td>").arg(i);
    if (i % 7 == 0) whole += QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
  }
  for (const auto encoding : {ReportStream::Encoding::Latin5, ReportStream::Encoding::Utf8}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int opened = 0;
    // The opener counts its calls. The output device must be requested only once, however many
    // chunks follow.
    ReportStream out(encoding, [&]() -> QIODevice& {
      ++opened;
      return buffer;
    });
    // Every piece ends between the two halves of a character, so every chunk does.
    qsizetype at = 0;
    // Each piece ends just after a high surrogate, so the low surrogate begins the next piece.
    // rowDone after each piece lets a chunk end there.
    for (qsizetype i = 0; i < whole.size(); ++i) {
      if (!whole[i].isHighSurrogate()) continue;
      out << QStringView(whole).sliced(at, i + 1 - at);
      out.rowDone();
      at = i + 1;
    }
    // The text after the last high surrogate goes out last, and finish() flushes it.
    out << QStringView(whole).sliced(at);
    out.finish();
    EXPECT_EQ(opened, 1);
    // The bytes must equal the whole text encoded in one go, in Latin-5 and in UTF-8, so no half
    // character is lost or replaced at a chunk edge.
    EXPECT_EQ(bytes,
              encoding == ReportStream::Encoding::Latin5 ? latin5::encode(whole) : whole.toUtf8());
  }
}

// Nothing is opened before a chunk is ready: a writer that fails early leaves the output alone.
TEST(ReportStream, OpensTheOutputOnlyWithTheFirstChunk) {
  int opened = 0;
  QBuffer buffer;
  {
    ReportStream out(ReportStream::Encoding::Utf8, [&]() -> QIODevice& {
      ++opened;
      return buffer;
    });
    // The stream is destroyed after one row without finish(), so the opener is never called.
    out << QStringLiteral("<!DOCTYPE HTML>");
    out.rowDone();
  }
  EXPECT_EQ(opened, 0);
}

TEST(ReportTable, SearchStopsAtTheFirstCodeAtLeastTheTypedText) {
  const ReportTable t = sampleTable();
  // The codes are A1 and C2. "B" stops at C2, the first code not below it, on row 1. "A" and "A1"
  // both stop on row 0.
  EXPECT_EQ(t.searchAtLeast("B"), 1);
  EXPECT_EQ(t.searchAtLeast("A1"), 0);
  EXPECT_EQ(t.searchAtLeast("A"), 0);
  EXPECT_EQ(t.searchAtLeast("Z"), 1);  // none qualifies: the scan ends at the last row
  // A table with the same columns and no rows returns -1.
  EXPECT_EQ(ReportTable(t.columns()).searchAtLeast("A"), -1);
}

TEST(ReportModel, IsAConsistentModelInTheDisplayFormats) {
  ReportModel model;
  // In fatal mode the tester aborts on any inconsistency the model reports, including during the
  // setTable calls below.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setTable(sampleTable());
  ASSERT_EQ(model.columnCount(), 6);
  EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Tutar");
  // The display role groups with a dot and uses a decimal comma, while the CSV uses a point. An
  // empty number shows as "", and a date shows as dd.MM.yyyy.
  EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "1.234,50");
  EXPECT_EQ(model.data(model.index(0, 4), Qt::DisplayRole).toString(), "");
  EXPECT_EQ(model.data(model.index(0, 5), Qt::DisplayRole).toString(), "05.01.2026");
  model.setTable(ReportTable());
  EXPECT_EQ(model.rowCount(), 0);
}

// The last two rows never open a new page; any earlier row past the limit does.
TEST(Listing, PageBreaksAndTheLastTwoRows) {
  QTemporaryDir dir;
  struct Case {
    ListingLayout layout;
    int rows;
    int pages;
    QString firstOnPage2;
  };
  // On PageGrid, 80 rows fit a page. With 82 rows, rows 81 and 82 are the last two and stay on
  // page one, while with 83 row 81 starts page two. On CharacterCell the limit is 35 rows, so 37
  // rows fit one page and 38 move R036 over.
  const Case cases[] = {
      {ListingLayout::PageGrid, 82, 1, ""},      // rows 81 and 82 print below the limit
      {ListingLayout::PageGrid, 83, 2, "R081"},  // row 81 is not among the last two
      {ListingLayout::PageGrid, 200, 3, "R081"},     {ListingLayout::CharacterCell, 37, 1, ""},
      {ListingLayout::CharacterCell, 38, 2, "R036"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("layout %1, %2 rows").arg(int(c.layout)).arg(c.rows).toStdString());
    const QStringList pages = printed(c.layout, c.rows, dir.path());
    ASSERT_EQ(pages.size(), c.pages);
    // Whatever the count, the last row always prints on the last page.
    EXPECT_EQ(test::pageOf(pages, QString("R%1").arg(c.rows, 3, 10, QChar('0'))), c.pages - 1);
    EXPECT_TRUE(pages[0].contains("Deneme Listesi Sayfa : 1"));
    if (!c.firstOnPage2.isEmpty()) {
      EXPECT_TRUE(pages[1].contains("Deneme Listesi Sayfa : 2"));
      // The row just before the first row of page two must still be on page one. For example, R080
      // comes before R081.
      const QString before =
          QString("R%1").arg(c.firstOnPage2.mid(1).toInt() - 1, 3, 10, QChar('0'));
      EXPECT_EQ(test::pageOf(pages, before), 0);
      EXPECT_EQ(test::pageOf(pages, c.firstOnPage2), 1);
    }
  }
  // Numbers are grouped with two decimals, right-aligned.
  const QStringList pages = printed(ListingLayout::PageGrid, 2, dir.path());
  EXPECT_TRUE(pages[0].contains("2.001,00")) << pages[0].toStdString();
}

TEST(ReportScreen, ComputesOnShowSearchesAndDiscardsOnClose) {
  test::Shell shell;
  const ReportDefinition report = sampleReport(sampleTable());
  TReportForm* f = shell.program->reportScreen(report);
  // Asking again with the same definition returns the same form.
  EXPECT_EQ(shell.program->reportScreen(report), f);
  // The report is computed when the screen opens, which fills the label and the grid.
  f->openModeless();
  EXPECT_EQ(f->Label1->text(), kLabel);
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(f->currentRow(), 0);
  // Typing searches at once. "B" moves to C2 on row 1, and "Z" finds nothing and stays on the last
  // row.
  f->Edit1->setText("b");  // upper-cased as typed
  EXPECT_EQ(f->Edit1->text(), "B");
  EXPECT_EQ(f->currentRow(), 1);
  f->Edit1->setText("Z");
  EXPECT_EQ(f->currentRow(), 1);
  // Closing discards the rows, so a later opening computes again.
  f->close();
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
}

TEST(ReportScreen, TheReportFileIsWrittenOpenedAndTheDirectoryKept) {
  test::Shell shell;
  const ReportDefinition report = sampleReport(sampleTable());
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  QTemporaryDir dir, elsewhere;
  const QString start = QDir::currentPath();

  // Cancelled (or an empty name): nothing written, the directory as it was.
  shell.ui.saveDialogMovesTo = elsewhere.path();
  f->But_ExcelClick();
  EXPECT_EQ(QDir::currentPath(), start);
  EXPECT_EQ(shell.ui.savedDefaultName, "deneme.xls");
  EXPECT_EQ(shell.ui.savedSuffix, "xls");
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  EXPECT_TRUE(shell.ui.openedFiles.isEmpty());

  shell.ui.saveNames = {dir.filePath("rapor.xls")};
  // Row 1 is selected first, and after the export the current row is 0 again.
  f->selectRow(1);
  f->But_ExcelClick();
  EXPECT_EQ(QDir::currentPath(), start);
  // The written file matches the same expected bytes as the direct reportfile test, because the
  // title, heading and label are the same.
  EXPECT_EQ(fileBytes(dir.filePath("rapor.xls")), expected("small.html"));
  EXPECT_EQ(shell.ui.openedFiles, QStringList{dir.filePath("rapor.xls")});
  EXPECT_EQ(f->currentRow(), 0);

  // A file that cannot be written goes to the general error report and is not opened.
  shell.ui.saveNames = {"/dev/full"};
  EXPECT_FALSE(reportErrors(shell.ui, [&] { f->But_ExcelClick(); }));
  EXPECT_EQ(shell.ui.errors, QStringList{"Dosya yazılamadı: /dev/full: Aygıtta boş yer yok"});
  EXPECT_EQ(shell.ui.openedFiles, QStringList{dir.filePath("rapor.xls")});
  EXPECT_EQ(QDir::currentPath(), start);
}

TEST(ReportScreen, TheSaveDialogStartsInTheFolderLastUsedAndNeverInTheProgramsOwn) {
  // The desktop's documents folder of this test, as the user's folder settings name it.
  QTemporaryDir home;
  // The guard puts XDG_CONFIG_HOME back, or unsets it, when the test ends, so later tests see the
  // old settings.
  struct ConfigHome {
    QByteArray was = qgetenv("XDG_CONFIG_HOME");
    ~ConfigHome() { was.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", was); }
  } restore;
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  const QString documents = home.filePath("Belgeler");
  QDir().mkpath(documents);
  QFile dirs(home.filePath("user-dirs.dirs"));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  // user-dirs.dirs in the redirected config folder names Belgeler as the documents folder.
  dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
  dirs.close();

  test::Shell shell;
  const ReportDefinition report = sampleReport(sampleTable());
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  QTemporaryDir elsewhere;
  const QString gone = elsewhere.filePath("silinecek");
  QDir().mkpath(gone);

  // Where each dialog opens, the clerk then picking `answer` (empty: cancelling).
  auto startsIn = [&](const QString& answer) {
    shell.ui.saveNames = {answer};
    f->But_ExcelClick();
    EXPECT_NE(shell.ui.savedFolder, QDir::currentPath());
    return shell.ui.savedFolder;
  };
  EXPECT_EQ(startsIn({}), documents);  // the first time: the documents folder
  EXPECT_EQ(startsIn(elsewhere.filePath("a.xls")), documents);  // a cancel changed nothing
  // This dialog opens in the folder of the previous answer, a.xls in elsewhere. Picking gone/b.xls
  // makes gone the start of the next two dialogs.
  EXPECT_EQ(startsIn(gone + "/b.xls"), elsewhere.path());       // the folder last written to
  EXPECT_EQ(startsIn({}), gone);
  EXPECT_EQ(startsIn({}), gone);
  QDir(gone).removeRecursively();
  // Once gone is removed, the dialog falls back to the documents folder.
  EXPECT_EQ(startsIn({}), documents);  // a folder since removed: the documents folder again
}

TEST(ReportScreen, WithoutAProgramForTheFileTheClerkIsToldWhereItIs) {
  test::Shell shell;
  const ReportDefinition report = sampleReport(sampleTable());
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  QTemporaryDir dir;
  for (bool opens : {true, false}) {
    shell.ui.clear();
    shell.ui.desktopOpensFiles = opens;
    shell.ui.saveNames = {dir.filePath("rapor.xls")};
    f->But_ExcelClick();
    // Both loops expect the file in the opened files list, since the clear above empties it.
    // Opening is tried whether or not the desktop can open the file.
    EXPECT_EQ(shell.ui.openedFiles, QStringList{dir.filePath("rapor.xls")});
    if (opens) {
      EXPECT_TRUE(shell.ui.messages.empty());
      continue;
    }
    // When the desktop cannot open the file, one "B İ L G İ" message names its path.
    ASSERT_EQ(shell.ui.messages.size(), 1u);
    EXPECT_EQ(shell.ui.messages[0].caption, "B İ L G İ");
    EXPECT_TRUE(shell.ui.messages[0].text.contains(dir.filePath("rapor.xls")))
        << shell.ui.messages[0].text.toStdString();
  }
}

TEST(ReportScreen, ACancelledPrintDialogPrintsNothing) {
  test::Shell shell;
  QTemporaryDir dir;
  const ReportDefinition report = sampleReport(sampleTable());
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  shell.ui.previewPdf = dir.filePath("print.pdf");
  // With no print choice queued the print dialog is cancelled, so no PDF is made.
  f->ButYazClick();
  EXPECT_FALSE(QFile::exists(dir.filePath("print.pdf")));
  // With the choice accepted, the listing goes to the preview PDF as one page holding the second
  // row's code.
  shell.ui.printChoices = {true};
  f->ButYazClick();
  const QStringList pages = test::pdfPages(dir.filePath("print.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("C2"));
}

TEST(ReportScreen, AFailingQueryGoesToTheGeneralReportAndTheScreenStaysEmpty) {
  test::Shell shell;
  ReportDefinition report = sampleReport(sampleTable());
  // The query throws before any table exists. One error is reported, and the grid stays empty.
  report.compute = [](TDM&) -> ReportOutput {
    throw DbError("Rapor okunurken", "Table 'x' doesn't exist");
  };
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  EXPECT_EQ(shell.ui.errors.size(), 1);
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
}

TEST(ReportScreen, AnErrorWhileRowsAreBuiltIsReportedAndNoShortReportShows) {
  test::Shell shell;
  ReportDefinition report = sampleReport(sampleTable());
  report.compute = [](TDM&) -> ReportOutput {
    // A partial table with one extra row is built and then thrown away. Neither it nor kLabel may
    // reach the grid or the label.
    ReportOutput half{sampleTable(), kLabel, {}, {}, {}};
    half.table.addRow();
    throw DbError("Rapor satırları okunurken", "Lost connection to server during query");
  };
  TReportForm* f = shell.program->reportScreen(report);
  f->openModeless();
  ASSERT_EQ(shell.ui.errors.size(), 1);
  EXPECT_TRUE(shell.ui.errors[0].contains("Lost connection")) << shell.ui.errors[0].toStdString();
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
  EXPECT_TRUE(f->Label1->text().isEmpty());
}
