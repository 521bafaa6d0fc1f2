/*
 * Builds report columns through factories that set each type's defaults, and keeps rows as vectors
 * of QVariant indexed like the columns. Cells are reached by index, or by a column name looked up
 * by a linear scan on each call. formatted turns a cell into the grid's or the file's text from
 * its column's type and pattern.
 */
#include "reports/ReportTable.h"

#include "data/Format.h"
#include "data/TurkishText.h"

namespace tolvek {

ReportColumn ReportColumn::text(QString name, int width, QString caption, QString fileCaption,
                                Align cell) {
  ReportColumn c;
  c.name = std::move(name);
  c.width = width;
  c.caption = std::move(caption);
  c.fileCaption = std::move(fileCaption);
  c.cellAlign = cell;
  return c;
}

ReportColumn ReportColumn::number(QString name, QString displayFormat, QString caption,
                                  QString fileCaption, QString editFormat) {
  ReportColumn c;
  c.name = std::move(name);
  c.type = Type::Float;
  c.displayFormat = std::move(displayFormat);
  c.editFormat = std::move(editFormat);
  c.caption = std::move(caption);
  c.fileCaption = std::move(fileCaption);
  c.cellAlign = Align::Right;
  return c;
}

ReportColumn ReportColumn::date(QString name, QString caption, QString fileCaption) {
  ReportColumn c;
  c.name = std::move(name);
  c.type = Type::Date;
  c.width = 10;
  c.caption = std::move(caption);
  c.fileCaption = std::move(fileCaption);
  c.cellAlign = Align::Center;
  return c;
}

ReportColumn ReportColumn::generalNumber(QString name, QString caption, QString fileCaption) {
  ReportColumn c = number(std::move(name), {}, std::move(caption), std::move(fileCaption));
  c.general = true;
  return c;
}

int ReportColumn::fileDecimals() const {
  if (general) return -1;
  const QString& p = filePattern();
  const qsizetype dot = p.indexOf(QLatin1Char('.'));
  // Counts the characters after the first '.': "###,##0.00" gives 2, and a pattern with no point,
  // the empty one included, gives 0.
  return dot < 0 ? 0 : static_cast<int>(p.size() - dot - 1);
}

ReportTable::ReportTable(std::vector<ReportColumn> columns, QString keyColumn)
    : columns_(std::move(columns)) {
  // An empty key column name, or one not among the columns, falls back to column 0, so
  // searchAtLeast always has a column to read.
  if (!keyColumn.isEmpty()) key_ = std::max(0, columnIndex(keyColumn));
}

int ReportTable::columnIndex(const QString& name) const {
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    if (columns_[i].name == name) return i;
  }
  return -1;
}

void ReportTable::keepRows(const std::function<bool(int row)>& keep) {
  std::vector<std::vector<QVariant>> kept;
  kept.reserve(rows_.size());
  for (int r = 0; r < rowCount(); ++r) {
    // keep is called with each original index in turn, after the kept rows before it have been
    // moved out, so it should read only row r or later rows.
    if (keep(r)) kept.push_back(std::move(rows_[r]));
  }
  rows_ = std::move(kept);
}

// Each cell starts with a value of its column's type, so a number cell that is never set reads as
// 0 rather than null.
int ReportTable::addRow() {
  std::vector<QVariant> row;
  row.reserve(columns_.size());
  for (const ReportColumn& c : columns_) {
    switch (c.type) {
      case ReportColumn::Type::Text:
        row.emplace_back(QString());
        break;
      case ReportColumn::Type::Float:
        row.emplace_back(0.0);
        break;
      case ReportColumn::Type::Date:
        row.emplace_back(QDate());
        break;
    }
  }
  rows_.push_back(std::move(row));
  return rowCount() - 1;
}

void ReportTable::set(int row, const QString& column, const QVariant& value) {
  const int c = columnIndex(column);
  Q_ASSERT_X(c >= 0, "ReportTable::set", qPrintable(column));
  // In a build without assertions, an unknown column name leaves the row unchanged.
  if (c >= 0) rows_[row][c] = value;
}

QVariant ReportTable::value(int row, const QString& column) const {
  const int c = columnIndex(column);
  // An unknown name gives a null QVariant, which text and number read as an empty string and 0.
  return c < 0 ? QVariant() : rows_[row][c];
}

QString ReportTable::formatted(int row, int column, const QString& pattern) const {
  const QVariant& v = rows_[row][column];
  if (v.isNull()) return {};  // a cell left blank on purpose (a total row's empty columns)
  switch (columns_[column].type) {
    case ReportColumn::Type::Text:
      if (v.typeId() == QMetaType::QDate) return fmt::shortDate(v.toDate());
      return v.toString();
    case ReportColumn::Type::Float:
      if (columns_[column].general) return fmt::general(v.toDouble());
      return fmt::pattern(v.toDouble(), pattern);
    case ReportColumn::Type::Date:
      return fmt::shortDate(v.toDate());
  }
  return {};
}

QString ReportTable::displayText(int row, int column) const {
  return formatted(row, column, columns_[column].displayFormat);
}

QString ReportTable::fileText(int row, int column) const {
  return formatted(row, column, columns_[column].filePattern());
}

int ReportTable::searchAtLeast(const QString& text) const {
  if (rows_.empty()) return -1;
  for (int r = 0; r < rowCount(); ++r) {
    // Each key is read as a string and compared in row order; the first one that is not below text
    // is the answer.
    if (latin5::compare(rows_[r][key_].toString(), text) >= 0) return r;
  }
  return rowCount() - 1;
}

}  // namespace tolvek
