// bench/run's machinery on the small demo firm, once, so that the tool keeps working: every path
// measured against its bare counterpart, one table, the markdown file. Its figures mean nothing
// here and are not looked at.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/ReportRegistry.h"

using namespace tolvek;

TEST(BenchRun, EveryPathGetsItsRowOfTheTableAndTheFileIsWritten) {
  QTemporaryDir dir;
  const QString markdown = dir.filePath("performance.md");
  QProcess p;
  p.start(QStringLiteral(TOLVEK_BENCHRUN_PROGRAM),
          {"--firm", "small", "--runs", "1", "--vouchers", "8", "--output", markdown});
  ASSERT_TRUE(p.waitForFinished(240000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString() << out.toStdString();

  QFile f(markdown);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains("çekirdek")) << text.toStdString();
  const QStringList lines = text.split('\n');
  QStringList rows;
  for (const QString& l : lines) {
    if (l.startsWith("| ") && !l.startsWith("| Yol") && !l.startsWith("| ---")) rows << l;
  }
  // Every report of the registry, list by list; document open and save; the stock panel; the cost
  // update twice; posting by one writer and by four.
  QStringList expected;
  for (const ReportDefinition* r : reportRegistry()) {
    for (qsizetype i = 0; i < std::max<qsizetype>(1, r->lists.size()); ++i) {
      expected << "| report " + r->name;
    }
  }
  expected << "| evrak açma"
           << "| evrak açıp kaydetme"
           << "| stok paneli"
           << "| maliyet güncelleme, değişiklik yok"
           << "| maliyet güncelleme, geri tarihli"
           << "| post, 1 yazıcı"
           << "| post, 4 yazıcı";
  ASSERT_EQ(rows.size(), expected.size()) << text.toStdString();
  for (qsizetype i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].startsWith(expected[i])) << rows[i].toStdString();
    // Name, rows, ours, bare, ratio, goal, result, peak memory.
    EXPECT_EQ(rows[i].count(" | "), 7) << rows[i].toStdString();
    EXPECT_TRUE(rows[i].contains("| tuttu |") || rows[i].contains("| tutmadı |"))
        << rows[i].toStdString();
    EXPECT_TRUE(rows[i].endsWith(" MB |")) << rows[i].toStdString();
  }
  // The same table on standard output.
  EXPECT_TRUE(out.contains(rows.front())) << out.toStdString();
}
