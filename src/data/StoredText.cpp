/*
 * Checks a text in a fixed order: control characters, then latin5 storability, then column width.
 * Only the first problem found is reported, naming the field and led by its row place. The place
 * helpers build those lead-ins from 1-based row numbers.
 */
#include "data/StoredText.h"

#include "data/Schema.h"
#include "data/TurkishText.h"

namespace tolvek {

std::optional<QChar> firstControlCharacter(const QString& value) {
  for (QChar c : value) {
    if (c.category() == QChar::Other_Control) return c;
  }
  return std::nullopt;
}

QString rowPlace(std::size_t index, const QString& noun) {
  // Index 2 with the default noun gives "3. satır".
  return QStringLiteral("%1. %2").arg(index + 1).arg(noun);
}

QString joinPlaces(const QString& outer, const QString& inner) {
  if (outer.isEmpty()) return inner;
  if (inner.isEmpty()) return outer;
  return outer + QStringLiteral(", ") + inner;
}

QString aboutField(const QString& place, const QString& field, const QString& text) {
  const QString where =
      joinPlaces(place, field.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(field));
  return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}

std::optional<QString> textProblem(const QString& table, const QString& column,
                                   const QString& label, const QString& value,
                                   const QString& place) {
  const QString lead = place.isEmpty() ? QString() : place + QStringLiteral(", ");
  // A tab is reported as U+0009: the code point in upper-case hex, padded to four digits.
  if (auto c = firstControlCharacter(value)) {
    return lead +
           QStringLiteral("\"%1\" alanında denetim karakteri (U+%2) olamaz.")
               .arg(label,
                    QString::number(c->unicode(), 16).toUpper().rightJustified(4, QChar('0')));
  }
  if (auto c = latin5::firstUnstorable(value)) {
    return lead + QStringLiteral("\"%1\" alanı: %2").arg(label, latin5::unstorableMessage(*c));
  }
  const int width = schema::width(table, column);
  // size() counts UTF-16 units against the declared width; a column with no VARCHAR width gives 0
  // and skips this check.
  if (width > 0 && value.size() > width) {
    return lead + QStringLiteral("\"%1\" en çok %2 karakter olabilir; yazılan %3 karakter.")
                      .arg(label)
                      .arg(width)
                      .arg(value.size());
  }
  return std::nullopt;
}

std::optional<QString> textsProblem(const QString& table,
                                    const std::vector<std::pair<QString, QString>>& columnValues) {
  for (const auto& [column, value] : columnValues) {
    // The column name doubles as the label, and no place is given.
    if (auto p = textProblem(table, column, column, value)) return p;
  }
  return std::nullopt;
}

// Null and invalid dates fail, as do years outside 1900 to 9999.
bool storableDate(const QDate& d) { return d.isValid() && d.year() >= 1900 && d.year() <= 9999; }

}  // namespace tolvek
