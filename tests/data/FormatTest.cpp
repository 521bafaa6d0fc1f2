// Number and date forms of every screen and report, in the Turkish locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "data/Errors.h"
#include "data/Format.h"
#include "data/TurkishText.h"

using namespace tolvek;

TEST(Format, DisplayPatterns) {
  struct Case {
    const char* pattern;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"###,###,##0.00", 1234567.891, "1.234.567,89"},
      {"###,###,##0.00", 0, "0,00"},
      {"###,###,##0.00", -1234.5, "-1.234,50"},
      {"###,###,##0.00", 2.675, "2,68"},  // half away from zero on the decimal digits
      {"###,###,##0.00", 1.005, "1,01"},
      {"###,###,##0.00", -2.675, "-2,68"},
      {"###,###,##0.00", 999.995, "1.000,00"},  // the carry runs into the grouping
      {"###,###,##0.00", -0.001, "0,00"},       // no minus on a zero
      {"###,###,###,##0.000", 12.3456, "12,346"},
      {"###,###,###,###,###,###,##0.0000", 38.5, "38,5000"},
      {"###,###,###,###,###,###,##0", 1234567, "1.234.567"},
      {"##0", 1234.4, "1234"},
      {"##0", 0.4, "0"},
      {"###,###,###,###", 0, ""},  // '#' only: zero shows empty
      {"###,###,###,###", 0.4, ""},
      {"###,###,###,###", 117, "117"},
      {"###,###,###,###", 1234567, "1.234.567"},
      {"###,###,###,###", -5, "-5"},
      {"0.00", 1e15, "1000000000000000,00"},
      {"#,##0.##", 1.5, "1,5"},
      {"#,##0.##", 2, "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fmt::pattern(c.value, c.pattern), QString::fromUtf8(c.shown))
        << c.pattern << " " << c.value;
  }
}

TEST(Format, NumberWithPrecisionAndDecimals) {
  EXPECT_EQ(fmt::number(1234567.891, 15, 2), "1.234.567,89");
  EXPECT_EQ(fmt::number(0, 18, 2), "0,00");
  EXPECT_EQ(fmt::number(-1500, 15, 2), "-1.500,00");
  EXPECT_EQ(fmt::number(38.56789, 4, 4), "38,5700");  // 4 significant digits, 4 decimals
  EXPECT_EQ(fmt::number(12.3456, 10, 3), "12,346");
  EXPECT_EQ(fmt::number(123456789, 8, 0), "123.456.789");  // a whole part is never cut
  EXPECT_EQ(fmt::number(0.125, 15, 2), "0,13");
}

TEST(Format, ShortestGeneralForm) {
  EXPECT_EQ(fmt::general(38.5), "38,5");
  EXPECT_EQ(fmt::general(100), "100");
  EXPECT_EQ(fmt::general(0), "0");
  EXPECT_EQ(fmt::general(-0.25), "-0,25");
  EXPECT_EQ(fmt::general(0.1 + 0.2), "0,3");
  EXPECT_EQ(fmt::general(1.0 / 3), "0,333333333333333");
  EXPECT_EQ(fmt::general(1e20), "1E20");
  EXPECT_EQ(fmt::generalPoint(38.5), "38.5");
  EXPECT_EQ(fmt::fixedPoint(25.974, 2), "25.97");
  EXPECT_EQ(fmt::fixedPoint(-3, 2), "-3.00");
}

// Every form starts from the value's 15 significant digits, rounded as "%.14e" rounds the exact
// binary value. These are the values where a cheaper way to those digits goes wrong: halves and
// the 0.005 steps that binary cannot hold, ties at the 16th digit, long fractions, the largest
// and the smallest magnitudes.
TEST(Format, TrickyValuesInEveryForm) {
  struct Case {
    double value;
    const char* fixed2;   // fixedPoint(v, 2), for CSV
    const char* amount;   // the amount pattern of the report file
    const char* printed;  // number(v, 15, 2), for the printed statement
    const char* general;  // generalPoint(v)
  };
  const Case cases[] = {
      {0.5, "0.50", "0,50", "0,50", "0.5"},
      {2.5, "2.50", "2,50", "2,50", "2.5"},
      {-2.5, "-2.50", "-2,50", "-2,50", "-2.5"},
      {0.005, "0.01", "0,01", "0,01", "0.005"},
      {0.015, "0.02", "0,02", "0,02", "0.015"},
      {0.025, "0.03", "0,03", "0,03", "0.025"},
      {0.045, "0.05", "0,05", "0,05", "0.045"},
      {1.005, "1.01", "1,01", "1,01", "1.005"},
      {-1.005, "-1.01", "-1,01", "-1,01", "-1.005"},
      {2.675, "2.68", "2,68", "2,68", "2.675"},
      {8.325, "8.33", "8,33", "8,33", "8.325"},
      {1.115, "1.12", "1,12", "1,12", "1.115"},
      {4.35, "4.35", "4,35", "4,35", "4.35"},
      {0.0049999999999999, "0.00", "0,00", "0,00", "0.0049999999999999"},
      {10000.25, "10000.25", "10.000,25", "10.000,25", "10000.25"},
      {-10000.25, "-10000.25", "-10.000,25", "-10.000,25", "-10000.25"},
      {999999999999.995, "1000000000000.00", "1.000.000.000.000,00", "1.000.000.000.000,00",
       "999999999999.995"},
      {123456789012.345, "123456789012.35", "123.456.789.012,35", "123.456.789.012,35",
       "123456789012.345"},
      {1e13, "10000000000000.00", "10.000.000.000.000,00", "10.000.000.000.000,00",
       "10000000000000"},
      {-1e13, "-10000000000000.00", "-10.000.000.000.000,00", "-10.000.000.000.000,00",
       "-10000000000000"},
      // Sixteen digits ending in 5: a tie at the 16th digit goes to the even 15th.
      {1000000000000005.0, "1000000000000000.00", "1.000.000.000.000.000,00",
       "1.000.000.000.000.000,00", "1E15"},
      {1000000000000015.0, "1000000000000020.00", "1.000.000.000.000.020,00",
       "1.000.000.000.000.020,00", "1.00000000000002E15"},
      {1234567890123456789.0, "1234567890123460000.00", "1.234.567.890.123.460.000,00",
       "1.234.567.890.123.460.000,00", "1.23456789012346E18"},
      {0.1 + 0.2, "0.30", "0,30", "0,30", "0.3"},
      {1.0 / 3, "0.33", "0,33", "0,33", "0.333333333333333"},
      {-0.0, "0.00", "0,00", "0,00", "0"},
      {1e-7, "0.00", "0,00", "0,00", "1E-7"},
      // A subnormal: its shortest form is one digit, its 15 digits are not.
      {5e-324, "0.00", "0,00", "0,00", "4.94065645841247E-324"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    EXPECT_EQ(fmt::fixedPoint(c.value, 2).toStdString(), c.fixed2);
    EXPECT_EQ(fmt::pattern(c.value, "###,###,###,###,###,###,##0.00").toStdString(), c.amount);
    EXPECT_EQ(fmt::number(c.value, 15, 2).toStdString(), c.printed);
    EXPECT_EQ(fmt::generalPoint(c.value).toStdString(), c.general);
  }
}

// The 15 digits agree with the C library's "%.14e" over many values: amounts in cents and in
// rate steps, values just beside a half cent, ties at the 16th digit and arbitrary doubles.
TEST(Format, FifteenDigitsAgreeWithTheCLibrary) {
  std::mt19937_64 random(20260105);
  std::uniform_int_distribution<long long> units(-100000000000LL, 100000000000LL);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    values.push_back(units(random) / 100.0);
    values.push_back(units(random) / 10000.0);
    const double half = units(random) / 100.0 + 0.005;
    values.push_back(std::nextafter(half, 1e300));
    values.push_back(std::nextafter(half, -1e300));
    values.push_back(
        static_cast<double>(1000000000000000LL + (units(random) & 0xFFFFFFFFFLL) * 10 + 5));
    const quint64 bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
  }
  int wrong = 0;
  for (double v : values) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.14e", v);
    // Both are decimal forms of at most 15 digits: equal numbers read back to equal doubles.
    if (fmt::generalPoint(v).toDouble() != std::strtod(printed, nullptr) && ++wrong <= 5) {
      ADD_FAILURE() << printed << " shown as " << fmt::generalPoint(v).toStdString();
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Format, RoundingToStoredDecimals) {
  EXPECT_DOUBLE_EQ(fmt::roundTo(25.974025974, 2), 25.97);
  EXPECT_DOUBLE_EQ(fmt::roundTo(38.123456, 4), 38.1235);
  EXPECT_DOUBLE_EQ(fmt::roundTo(2.675, 2), 2.68);
  EXPECT_DOUBLE_EQ(fmt::roundTo(-2.675, 2), -2.68);
  EXPECT_DOUBLE_EQ(fmt::roundTo(0.004, 2), 0.0);
}

TEST(Format, DatesInTheShortForm) {
  EXPECT_EQ(fmt::shortDate(QDate(2026, 1, 5)), "05.01.2026");
  EXPECT_EQ(fmt::shortDate(QDate()), "");
  EXPECT_EQ(fmt::shortDateTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0))), "05.01.2026");
  EXPECT_EQ(fmt::shortDateTime(QDateTime(QDate(2026, 1, 5), QTime(9, 30))), "05.01.2026 09:30:00");
  // The forms are put together by hand; they stay what QDate's own formatting gives.
  const QTime evening(23, 59, 58);
  for (const QDate& first : {QDate(1999, 12, 1), QDate(999, 12, 25), QDate(9999, 12, 25)}) {
    for (QDate d = first; d < first.addDays(40); d = d.addDays(1)) {
      SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
      EXPECT_EQ(fmt::shortDate(d), d.toString("dd.MM.yyyy"));
      EXPECT_EQ(fmt::isoDate(d), d.toString(Qt::ISODate));
      EXPECT_EQ(fmt::shortDateTime(QDateTime(d, evening, Qt::UTC)),
                QDateTime(d, evening, Qt::UTC).toString("dd.MM.yyyy HH:mm:ss"));
    }
  }
  EXPECT_EQ(fmt::parseShortDate("5.1.2026"), QDate(2026, 1, 5));
  EXPECT_EQ(fmt::parseShortDate(" 31.12.26 "), QDate(2026, 12, 31));
  EXPECT_EQ(fmt::parseShortDate("01/02/1999"), QDate(1999, 2, 1));
  for (const char* bad : {"", "31.02.2026", "2026-01-05", "bugün"}) {
    EXPECT_THROW(fmt::parseShortDate(QString::fromUtf8(bad)), ConversionError) << bad;
  }
}

TEST(Format, TurkishNumbersAreRead) {
  EXPECT_DOUBLE_EQ(fmt::parseNumber("38,5"), 38.5);
  EXPECT_DOUBLE_EQ(fmt::parseNumber("1.234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(fmt::parseNumber("-5"), -5);
  EXPECT_EQ(fmt::parseWhole("117"), 117);
  EXPECT_EQ(fmt::parseWhole("-5"), -5);
  for (const char* bad : {"", "abc", "12a", "1,2,3"}) {
    EXPECT_THROW(fmt::parseNumber(bad), ConversionError) << bad;
  }
}

TEST(TurkishText, CodesUpperCaseByTheTurkishRules) {
  EXPECT_EQ(turkishCodeUpper("istanbul"), "İSTANBUL");
  EXPECT_EQ(turkishCodeUpper("ıspanak çöğüş qwx"), "ıSPANAK ÇÖĞÜŞ QWX");
  EXPECT_EQ(codeInput("120,01a"), "120.01A");
  EXPECT_EQ(codeInput("ABC-1"), "ABC-1");
}

TEST(TurkishText, CodesCompareInCodePageByteOrder) {
  // In ISO-8859-9 Ğ (0xD0) sorts before Ü (0xDC), and İ (0xDD) after it; UTF-16 order differs.
  EXPECT_LT(latin5::compare("Ğ", "Ü"), 0);
  EXPECT_GT(latin5::compare("İ", "Ü"), 0);
  EXPECT_LT(latin5::compare("A1", "B"), 0);
  EXPECT_GT(latin5::compare("C2", "B"), 0);
  EXPECT_EQ(latin5::compare("120", "120"), 0);
  EXPECT_LT(latin5::compare("12", "120"), 0);
  EXPECT_EQ(latin5::encode("ĞŞİğşı"), QByteArray("\xD0\xDE\xDD\xF0\xFE\xFD"));
  EXPECT_EQ(latin5::decode(QByteArray("\xD0\xDE\xDD\xF0\xFE\xFD")), "ĞŞİğşı");
}
