// The statement as tolvek-cli writes it from its rows as they arrive: the printed listing reads as
// it always did, page by page, and stored dates and times come out as they are stored.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ctime>

#include "data/Connection.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"
#include "support/Pdf.h"

using namespace tolvek;

namespace {

struct Firm {
  Firm() {
    test::addCompany(c(), "Yıldız Parke");
    test::addAccount(c(), "120.001", "Akdeniz Yapı", "YTL", "MUS");
  }
  Connection& c() { return db.connection(); }
  // A row at a time of day; the builders store dates at midnight.
  void at(qint64 number, int seconds) {
    c().exec("UPDATE tlvkc SET TARIH = TARIH + INTERVAL :s SECOND WHERE EVRAK = :n",
             {{":s", seconds}, {":n", number}});
  }
  QStringList report(const QStringList& options) const {
    return QStringList{"--database", db.name(), "report", "statement", "--account", "120.001"} +
           options;
  }
  test::FreshDatabase db;
};

QStringList expectedPages(const char* name) {
  QFile f(QStringLiteral(TOLVEK_TESTS_DIR "/reports/expected/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  QStringList pages = QString::fromUtf8(f.readAll()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The process's time zone for one test.
struct TimeZone {
  explicit TimeZone(const char* rule) : old(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", rule);
    tzset();
  }
  ~TimeZone() {
    had ? qputenv("TZ", old) : qunsetenv("TZ");
    tzset();
  }
  QByteArray old;
  bool had;
};

}  // namespace

// An earlier movement, then seventy rows over three pages: euro rows at rates of four decimals,
// rows at a time of day, two sales with their goods, explanations with Turkish letters and
// markup characters. The expected text is what the listing printed before it was drawn from
// glyph runs and streamed rows.
TEST(StatementListing, ReadsAsItDidPageByPage) {
  Firm firm;
  test::addPosting(firm.c(), test::posting("120.001", QDate(2026, 1, 2), "D", 0, 1500, 0));
  for (int i = 1; i <= 70; ++i) {
    test::Posting p = test::posting("120.001", QDate(2026, 2, 1).addDays(i / 3), i % 2 ? "M" : "N",
                                    100 + i, i % 2 ? 1000.5 * i : 0, i % 2 ? 0 : 250.25 * i);
    if (i % 5 == 0) {
      p.currency = "EUR";
      p.rate = 38.5 + i / 10000.0;
    }
    if (i == 20 || i == 45) p.type = "5";
    test::addPosting(firm.c(), p);
    test::addExplanation(firm.c(), 100 + i, QString("Ödeme %1 <ş&ğ>").arg(i), "İade çeki");
    if (i % 7 == 0) firm.at(100 + i, 3600 * (i % 24) + 61);
  }
  for (qint64 sale : {120, 145}) {
    for (int line = 1; line <= 3; ++line) {
      firm.c().exec(
          "INSERT INTO tlvks (GrupKodu, EvrakNo, Fiyat, Giris, Cikis, Indirim, Kdv, Kalitein) "
          "VALUES (:g, :n, :f, 0, :m, 5, 18, 0)",
          {{":g", QString("PARKE%1").arg(line)},
           {":n", sale},
           {":f", 100.25 * line},
           {":m", 1.5 * line}});
    }
  }
  QTemporaryDir dir;
  const auto r =
      test::runCliOn(firm.report({"--date1", "2026-02-01", "--date2", "2026-03-31", "--format",
                                  "pdf", "--output", dir.filePath("s.pdf")}));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList pages = test::pdfPages(dir.filePath("s.pdf"));
  const QStringList expected = expectedPages("statement-listing.txt");
  ASSERT_EQ(pages.size(), expected.size());
  for (int i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].toStdString(), expected[i].toStdString()) << "page " << i + 1;
  }
}

// The server's DATETIME values have no zone. Read as local times, one in the hour that clocks
// skip in spring left its row without a date on paper; a time zone must not touch them at all.
TEST(StatementListing, TimesInTheHourClocksSkipStayAsStored) {
  const TimeZone eastEurope("EET-2EEST,M3.5.0/3,M10.5.0/4");  // 29.03.2026 03:00 is 04:00
  Firm firm;
  test::addPosting(firm.c(), test::posting("120.001", QDate(2026, 3, 29), "M", 1, 10, 0));
  firm.at(1, 3 * 3600 + 30 * 60);
  test::addPosting(firm.c(), test::posting("120.001", QDate(2026, 3, 28), "M", 2, 20, 0));
  firm.at(2, 23 * 3600 + 30 * 60);
  const QStringList period = {"--date1", "2026-03-01", "--date2", "2026-03-31"};

  QTemporaryDir dir;
  ASSERT_EQ(test::runCliOn(firm.report(period + QStringList{"--format", "pdf", "--output",
                                                            dir.filePath("s.pdf")}))
                .status,
            0);
  const QStringList pages = test::pdfPages(dir.filePath("s.pdf"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains("29.03.2026 03:30:00")) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains("28.03.2026 23:30:00")) << pages[0].toStdString();

  const QString csv = test::runCliOn(firm.report(period)).out;
  EXPECT_TRUE(csv.contains(",M,2026-03-29,1,")) << csv.toStdString();
  EXPECT_TRUE(csv.contains(",M,2026-03-28,2,")) << csv.toStdString();
}
