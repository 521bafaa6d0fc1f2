/*
 * Turns document values into display text through fmt::pattern masks that group thousands, so the
 * number of digits after the point in each mask sets its decimals, from none for numbers up to
 * four for unit quantities.
 */
#include "documents/DocumentFormat.h"

#include "data/Format.h"

namespace tolvek::documents::shown {

QString quantity(double v) { return fmt::pattern(v, QStringLiteral("###,###,###,###,##0.000")); }

QString price(double v) { return fmt::pattern(v, QStringLiteral("###,###,###,###,##0.00")); }

QString unitQuantity(double v) {
  return fmt::pattern(v, QStringLiteral("###,###,###,###,##0.0000"));
}

QString number(qint64 v) {
  return fmt::pattern(static_cast<double>(v), QStringLiteral("###,###,###,###,##0"));
}

QString amount(double v) { return fmt::pattern(v, QStringLiteral("###,###,###,###,###.00")); }

}  // namespace tolvek::documents::shown
