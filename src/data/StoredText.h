// Whether a typed text can be stored in its column as it is: checked before anything is written
// or a document number is taken, so that a refusal costs nothing.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tolvek {

// The Turkish reason why `value` cannot be stored in `table`.`column` unchanged (a control
// character, a character outside the Turkish code page, more characters than the column holds),
// naming the field by `label` as the clerk knows it; nothing when it can.
std::optional<QString> textProblem(const QString& table, const QString& column,
                                   const QString& label, const QString& value);

// The first problem of several texts of one table, each named by its column.
std::optional<QString> textsProblem(const QString& table,
                                    const std::vector<std::pair<QString, QString>>& columnValues);

// Control characters (NUL, escape, line breaks …) have no place in a one-line field.
std::optional<QChar> firstControlCharacter(const QString& value);

// A date a DATETIME column holds and every screen shows: a real date of the years 1900-9999.
bool storableDate(const QDate& date);

// The largest amount a DOUBLE column keeps to the cent.
inline constexpr double kLargestAmount = 1e13;

}  // namespace tolvek
