// The built tolvek-cli writes a report to its last byte, or says what stopped it and exits 1:
// a full device, a reader gone away, a path that is no file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"

using namespace tolvek;
using test::StandardOutput;

namespace {
// Each test gets its own database with a single YTL account, 100.01, so the chart report has one
// row to write. report() puts the database and "report chart" arguments in front of the options
// given.
struct Chart {
  Chart() { test::addAccount(db.connection(), "100.01", "Merkez Kasa", "YTL"); }
  QStringList report(const QStringList& options) const {
    return QStringList{"--database", db.name(), "report", "chart"} + options;
  }
  test::FreshDatabase db;
};

// Returns the whole file, or an empty array when it cannot be opened, so a missing file never
// matches non-empty expected content.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Each case runs the built program, which must end with status 1 and a standard error equal to the
// one message given, with nothing more. The cases cover a device with no space, a standard output
// that is full or whose reader has closed, a directory, and a path under a missing directory.
TEST(ReportWrite, AnOutputThatCannotBeWrittenIsNamedWithItsReasonAndExitsOne) {
  Chart chart;
  QTemporaryDir dir;
  const QString full = "Dosya yazılamadı: /dev/full: Aygıtta boş yer yok\n";
  const QString stdoutFull = "Standart çıktıya yazılamadı: Aygıtta boş yer yok\n";
  const QString stdoutGone = "Standart çıktıya yazılamadı: Okuyan taraf kapandı (kırık boru)\n";
  struct Case {
    QStringList args;
    StandardOutput output;
    QString said;
  };
  const Case cases[] = {
      {chart.report({"--output", "/dev/full"}), StandardOutput::Captured, full},
      {chart.report({"--format", "html", "--output", "/dev/full"}), StandardOutput::Captured, full},
      {chart.report({"--format", "pdf", "--output", "/dev/full"}), StandardOutput::Captured, full},
      {chart.report({}), StandardOutput::FullDevice, stdoutFull},
      {chart.report({"--format", "html"}), StandardOutput::FullDevice, stdoutFull},
      {chart.report({}), StandardOutput::ClosedPipe, stdoutGone},
      {chart.report({"--output", dir.path()}), StandardOutput::Captured,
       "Dosya yazılamadı: " + dir.path() + ": Bu bir dizin\n"},
      {chart.report({"--format", "pdf", "--output", dir.filePath("yok/r.pdf")}),
       StandardOutput::Captured,
       "Dosya yazılamadı: " + dir.filePath("yok/r.pdf") + ": Böyle bir dosya ya da dizin yok\n"},
      // Output that is not a report's is checked as well, at the end.
      {{"--help"}, StandardOutput::ClosedPipe, stdoutGone},
  };
  for (const Case& c : cases) {
    // The trace names the arguments and the output mode as its enum number, so a failure can be
    // told apart from the other cases in the loop.
    SCOPED_TRACE(c.args.join(' ').toStdString() + " / output " +
                 std::to_string(static_cast<int>(c.output)));
    const auto r = test::runCliProgramOn(c.args, c.output);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(), c.said.toStdString());
  }
}

TEST(ReportWrite, AGoodWriteExitsZeroWithEveryByte) {
  Chart chart;
  QTemporaryDir dir;
  // The in-process run gives the reference text, which the built program must reproduce byte for
  // byte on standard output and in a file.
  const auto inProcess = test::runCliOn(chart.report({}));
  ASSERT_EQ(inProcess.status, 0) << inProcess.err.toStdString();
  ASSERT_TRUE(inProcess.out.contains("100.01,Merkez Kasa")) << inProcess.out.toStdString();

  const auto toStdout = test::runCliProgramOn(chart.report({}));
  EXPECT_EQ(toStdout.status, 0);
  // A good write also leaves standard error empty.
  EXPECT_EQ(toStdout.err.toStdString(), "");
  EXPECT_EQ(toStdout.out.toStdString(), inProcess.out.toStdString());

  const auto toFile = test::runCliProgramOn(chart.report({"--output", dir.filePath("p.csv")}));
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.err.toStdString(), "");
  EXPECT_EQ(fileBytes(dir.filePath("p.csv")).toStdString(), inProcess.out.toStdString());

  const auto pdf =
      test::runCliProgramOn(chart.report({"--format", "pdf", "--output", dir.filePath("p.pdf")}));
  EXPECT_EQ(pdf.status, 0);
  EXPECT_EQ(pdf.err.toStdString(), "");
  // The PDF is checked through its extracted text: one page, with the account name on it.
  const QStringList pages = test::pdfPages(dir.filePath("p.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("Merkez Kasa")) << pages[0].toStdString();
}

// A report refused before its rows (an unknown account) opens nothing: the file named keeps what
// it held, whatever the format.
TEST(ReportWrite, ARefusedReportLeavesTheNamedFileAsItWas) {
  Chart chart;
  QTemporaryDir dir;
  const QString path = dir.filePath("dokum.xls");
  for (const char* format : {"csv", "html", "pdf"}) {
    SCOPED_TRACE(format);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("önceki döküm");
    }
    const auto r =
        test::runCliProgramOn({"--database", chart.db.name(), "report", "statement", "--account",
                               "999.999", "--format", format, "--output", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Hesap kodu bulunamadı")) << r.err.toStdString();
    // Unchanged content, byte for byte, shows the refused report did not even truncate the file.
    EXPECT_EQ(fileBytes(path).toStdString(), "önceki döküm");
  }
}
