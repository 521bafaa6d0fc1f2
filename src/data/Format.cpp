// Numbers are turned into their 15-significant-digit decimal form once, and every rounding works
// on those digits: the same value always shows and rounds the same way on every screen.
#include "data/Format.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/Errors.h"

namespace tolvek::fmt {

namespace {

const QChar kGroup('.');
const QChar kDecimal(',');

// value = (neg ? -1 : 1) × 0.d1d2d3… × 10^point; digits never end in '0'; no digits = zero.
struct Decimal {
  static constexpr int kCapacity = 20;  // 17 shortest digits, or 15 and a carry

  bool negative = false;
  int count = 0;
  int point = 0;
  char digits[kCapacity];

  // The value's decimal form correctly rounded to 15 significant digits (half to even on the
  // exact binary value, as "%.14e" rounds). The shortest form that reads back to the value is
  // cheap to find; when it has at most 15 digits it is that rounding already, since a normal
  // double lies within 1.2e-16 of it, far less than half a step of the fifteenth digit. Longer
  // forms, and the subnormals with their coarser steps, are rounded exactly.
  static Decimal of(double value) {
    Decimal d;
    if (!std::isfinite(value) || value == 0.0) return d;
    char buf[40];
    std::to_chars_result r{buf, {}};
    if (std::isnormal(value)) {
      r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    }
    if (r.ptr == buf || !d.read(buf, r.ptr)) {
      r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
      d.read(buf, r.ptr);
    }
    d.trim();
    return d;
  }

  // Takes "-d.ddde±x"; false when the mantissa holds more than 15 digits.
  bool read(const char* p, const char* end) {
    negative = *p == '-';
    if (negative) ++p;
    count = 0;
    for (; p < end && *p != 'e'; ++p) {
      if (*p < '0' || *p > '9') continue;
      if (count == 15) return false;
      digits[count++] = *p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    point = exponent + 1;
    return true;
  }

  bool isZero() const { return count == 0; }

  char at(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

  void trim() {
    while (count > 0 && digits[count - 1] == '0') --count;
    int lead = 0;
    while (lead < count && digits[lead] == '0') ++lead;
    if (lead > 0) {
      std::copy(digits + lead, digits + count, digits);
      count -= lead;
      point -= lead;
    }
    if (count == 0) point = 0;
  }

  // Keeps `keep` leading digits, rounding half away from zero.
  void keepDigits(int keep) {
    if (keep >= count) return;
    if (keep < 0) {
      count = 0;
      trim();
      return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        std::copy_backward(digits, digits + count, digits + count + 1);
        digits[0] = '1';
        ++count;
        ++point;
      }
    }
    trim();
  }

  void roundDecimals(int decimals) { keepDigits(point + decimals); }
};

// The whole part (at least `minWhole` digits, grouped in threes when asked), then the decimal mark
// and `decimals` fraction digits, of which trailing zeros beyond `minDecimals` are left out.
QString render(const Decimal& d, int minWhole, bool group, int decimals, int minDecimals,
               QChar decimalMark) {
  const int whole = std::max(std::max(d.point, 0), minWhole);
  int fraction = decimals;
  while (fraction > minDecimals && d.at(d.point + fraction - 1) == '0') --fraction;
  const bool minus = d.negative && !d.isZero() && (whole > 0 || fraction > 0);
  const int groups = group && whole > 0 ? (whole - 1) / 3 : 0;
  QString out(int(minus) + whole + groups + (fraction > 0 ? 1 + fraction : 0), Qt::Uninitialized);
  QChar* o = out.data();
  if (minus) *o++ = QLatin1Char('-');
  const int first = d.point - whole;  // the digit index of the first whole digit
  for (int i = 0; i < whole; ++i) {
    if (groups > 0 && i > 0 && (whole - i) % 3 == 0) *o++ = kGroup;
    *o++ = QLatin1Char(d.at(first + i));
  }
  if (fraction > 0) {
    *o++ = decimalMark;
    for (int i = 0; i < fraction; ++i) *o++ = QLatin1Char(d.at(d.point + i));
  }
  return out;
}

QString generalWith(double value, QChar decimalMark) {
  const Decimal d = Decimal::of(value);
  if (d.isZero()) return QStringLiteral("0");
  const int exponent = d.point - 1;
  if (exponent < -5 || exponent >= 15) {
    QString mantissa = QString(QLatin1Char(d.digits[0]));
    if (d.count > 1) {
      mantissa += decimalMark + QString::fromLatin1(d.digits + 1, d.count - 1);
    }
    return (d.negative ? QStringLiteral("-") : QString()) + mantissa + QStringLiteral("E") +
           QString::number(exponent);
  }
  const int decimals = std::max(0, d.count - d.point);
  return render(d, 1, false, decimals, 0, decimalMark);
}

[[noreturn]] void notANumber(const QString& text) {
  throw ConversionError(QStringLiteral("'%1' geçerli bir sayı değil").arg(text));
}

}  // namespace

QString pattern(double value, const QString& pat) {
  // Only the digit placeholders and their separators matter; the first section is the pattern.
  bool group = false;
  bool seenZero = false;
  bool inFraction = false;
  int minWhole = 0;
  int decimals = 0;
  int minDecimals = 0;
  for (const QChar c : pat) {
    const char16_t u = c.unicode();
    if (u == u';') break;
    if (inFraction) {
      if (u == u'0') {
        ++decimals;
        minDecimals = decimals;
      } else if (u == u'#') {
        ++decimals;
      }
    } else if (u == u'.') {
      inFraction = true;
    } else if (u == u',') {
      group = true;
    } else if (u == u'0' || u == u'#') {
      seenZero = seenZero || u == u'0';
      if (seenZero) ++minWhole;
    }
  }
  Decimal d = Decimal::of(value);
  d.roundDecimals(decimals);
  return render(d, minWhole, group, decimals, minDecimals, kDecimal);
}

QString number(double value, int precision, int decimals) {
  Decimal d = Decimal::of(value);
  if (d.point <= precision) d.keepDigits(precision);
  d.roundDecimals(decimals);
  return render(d, 1, true, decimals, decimals, kDecimal);
}

QString general(double value) { return generalWith(value, kDecimal); }
QString generalPoint(double value) { return generalWith(value, QChar('.')); }

QString fixedPoint(double value, int decimals) {
  Decimal d = Decimal::of(value);
  d.roundDecimals(decimals);
  return render(d, 1, false, decimals, decimals, QChar('.'));
}

namespace {
double toDouble(const Decimal& d) {
  if (d.isZero()) return 0.0;
  char text[Decimal::kCapacity + 24];
  char* p = text;
  if (d.negative) *p++ = '-';
  *p++ = '0';
  *p++ = '.';
  p = std::copy(d.digits, d.digits + d.count, p);
  *p++ = 'e';
  p = std::to_chars(p, text + sizeof text - 1, d.point).ptr;
  *p = '\0';
  return std::strtod(text, nullptr);
}
}  // namespace

double roundTo(double value, int decimals) {
  Decimal d = Decimal::of(value);
  d.roundDecimals(decimals);
  return toDouble(d);
}

double roundShown(double value, int precision, int decimals) {
  Decimal d = Decimal::of(value);
  if (d.point <= precision) d.keepDigits(precision);
  d.roundDecimals(decimals);
  return toDouble(d);
}

namespace {
// Day, month and a four-digit year at fixed places, as "dd.MM.yyyy" and Qt::ISODate give them;
// other years go through QDate's own formatting.
bool fourDigitYear(const QDate& date) { return date.year() >= 1000 && date.year() <= 9999; }

void putDigits(QChar*& out, int value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = QLatin1Char(char('0' + value % 10));
  out += count;
}
}  // namespace

QString shortDate(const QDate& date) {
  if (!date.isValid()) return QString();
  if (!fourDigitYear(date)) return date.toString(QStringLiteral("dd.MM.yyyy"));
  QString out(10, Qt::Uninitialized);
  QChar* o = out.data();
  putDigits(o, date.day(), 2);
  *o++ = QLatin1Char('.');
  putDigits(o, date.month(), 2);
  *o++ = QLatin1Char('.');
  putDigits(o, date.year(), 4);
  return out;
}

QString shortDateTime(const QDateTime& when) {
  if (!when.isValid()) return QString();
  const QTime time = when.time();
  if (time == QTime(0, 0)) return shortDate(when.date());
  if (!fourDigitYear(when.date())) return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
  QString out = shortDate(when.date());
  out.resize(19);
  QChar* o = out.data() + 10;
  *o++ = QLatin1Char(' ');
  putDigits(o, time.hour(), 2);
  *o++ = QLatin1Char(':');
  putDigits(o, time.minute(), 2);
  *o++ = QLatin1Char(':');
  putDigits(o, time.second(), 2);
  return out;
}

QString isoDate(const QDate& date) {
  if (!date.isValid()) return QString();
  if (!fourDigitYear(date)) return date.toString(Qt::ISODate);
  QString out(10, Qt::Uninitialized);
  QChar* o = out.data();
  putDigits(o, date.year(), 4);
  *o++ = QLatin1Char('-');
  putDigits(o, date.month(), 2);
  *o++ = QLatin1Char('-');
  putDigits(o, date.day(), 2);
  return out;
}

QDate parseShortDate(const QString& text) {
  static const QRegularExpression form(
      QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  QDate date;
  if (m.hasMatch()) {
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
    date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
  }
  if (!date.isValid()) {
    throw ConversionError(QStringLiteral("'%1' geçerli bir tarih değil").arg(text));
  }
  return date;
}

TypedNumber readNumber(const QString& text) {
  static const QRegularExpression typable(QStringLiteral("^-?[0-9.,]*[0-9][0-9.,]*$"));
  static const QRegularExpression grouped(QStringLiteral("^-?[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
  static const QRegularExpression plain(QStringLiteral("^-?[0-9]*$"));
  static const QRegularExpression keypad(QStringLiteral("^-?[0-9]*\\.[0-9]*$"));
  const QString t = text.trimmed();
  if (!typable.match(t).hasMatch()) notANumber(text);
  const qsizetype comma = t.indexOf(kDecimal);
  if (comma >= 0 && t.indexOf(kDecimal, comma + 1) >= 0) {
    throw ConversionError(
        QStringLiteral("'%1' geçerli bir sayı değil: ondalık virgülü bir kez yazılır.").arg(text));
  }
  QString whole = comma >= 0 ? t.left(comma) : t;
  QString fraction = comma >= 0 ? t.mid(comma + 1) : QString();
  if (whole.contains(kGroup)) {
    if (comma < 0 && whole.count(kGroup) == 1 && grouped.match(whole).hasMatch()) {
      throw ConversionError(
          QStringLiteral("'%1' iki türlü okunabilir: binlik ayırıcı nokta, ondalık ayırıcı "
                         "virgüldür. %2 ya da %3 yazın.")
              .arg(text, t + QStringLiteral(",00"), QString(t).replace(kGroup, kDecimal)));
    }
    if (grouped.match(whole).hasMatch()) {
      whole.remove(kGroup);
    } else if (comma < 0 && keypad.match(whole).hasMatch()) {
      fraction = whole.section(kGroup, 1);
      whole = whole.section(kGroup, 0, 0);
    } else {
      throw ConversionError(
          QStringLiteral("'%1' geçerli bir sayı değil: binlik ayırıcı nokta, rakamları üçerli "
                         "gruplar (1.234.567,89).")
              .arg(text));
    }
  }
  if (!plain.match(whole).hasMatch() || fraction.contains(kGroup)) notANumber(text);
  bool ok = false;
  const double v = (whole + QChar('.') + fraction).toDouble(&ok);
  if (!ok || !std::isfinite(v)) notANumber(text);
  return {v, static_cast<int>(fraction.size())};
}

double parseNumber(const QString& text) { return readNumber(text).value; }

qint64 parseWhole(const QString& text) {
  const double v = parseNumber(text);
  if (std::fabs(v) > 9.0e18) notANumber(text);
  return static_cast<qint64>(v);
}

}  // namespace tolvek::fmt
