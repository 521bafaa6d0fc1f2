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
// naming the field by `label` and, for a row of a document, its `place` ("3. satır"); nothing
// when it can.
std::optional<QString> textProblem(const QString& table, const QString& column,
                                   const QString& label, const QString& value,
                                   const QString& place = {});

// The first problem of several texts of one table, each named by its column.
std::optional<QString> textsProblem(const QString& table,
                                    const std::vector<std::pair<QString, QString>>& columnValues);

// A row's place as the clerk counts the rows of a grid or a list, from 1: "3. satır",
// "2. depo satırı".
QString rowPlace(std::size_t index, const QString& noun = QStringLiteral("satır"));

// Places joined from the outer to the inner: "3. satır, 2. depo satırı".
QString joinPlaces(const QString& outer, const QString& inner);

// A refusal's words about one field, led by where the field is: `3. satır, "Indirim": text`,
// `"TARIH": text`. So the clerk at a screen and a file posted by `post` hear the same place.
QString aboutField(const QString& place, const QString& field, const QString& text);

// Control characters (NUL, escape, line breaks …) have no place in a one-line field.
std::optional<QChar> firstControlCharacter(const QString& value);

// A date a DATETIME column holds and every screen shows: a real date of the years 1900-9999.
bool storableDate(const QDate& date);

// The largest amount a DOUBLE column keeps to the cent.
inline constexpr double kLargestAmount = 1e13;

}  // namespace tolvek
