/*
 * Turns added rows into multi-row INSERTs. Each value is bound under a positional placeholder and
 * kept in pending_ until the batch reaches rowsPerStatement_ rows or finish() is called. A
 * placeholder's name depends only on its position within the statement, so every batch reuses the
 * cached names. The caller must call finish() after the last add(), or the rows of a partial batch
 * are never written.
 */
#include "data/MultiRowInsert.h"

#include "data/Errors.h"

namespace tolvek {

namespace {
// Bound values per statement: well under the server's limit of 65,535 placeholders, and a
// statement of this size already costs far more to run than its round trip.
constexpr int kValuesPerStatement = 26000;
}  // namespace

// With 12 columns a statement carries 26000 / 12 = 2166 rows; the inner max keeps a zero column
// count from dividing by zero.
MultiRowInsert::MultiRowInsert(Connection& connection, const QString& table,
                               const QStringList& columns, const QString& doing,
                               const QString& tail)
    : connection_(connection),
      head_(QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                .arg(table, columns.join(QStringLiteral(", ")))),
      tail_(tail),
      doing_(doing),
      columns_(static_cast<int>(columns.size())),
      rowsPerStatement_(std::max(1, kValuesPerStatement / std::max(1, columns_))) {}

// Names are made on demand as :v0, :v1 and so on. The returned reference points into
// placeholders_, which a later call may grow, so callers use it at once.
const QString& MultiRowInsert::placeholder(int index) {
  while (static_cast<int>(placeholders_.size()) <= index) {
    placeholders_.push_back(QStringLiteral(":v%1").arg(placeholders_.size()));
  }
  return placeholders_[index];
}

void MultiRowInsert::add(const std::vector<QVariant>& values) {
  if (static_cast<int>(values.size()) != columns_) {
    throw Failure(QStringLiteral("%1: satırda %2 değer var, %3 sütun bekleniyordu.")
                      .arg(doing_)
                      .arg(values.size())
                      .arg(columns_));
  }
  // Row 2 of a three-column table takes :v6, :v7 and :v8.
  const int base = rows_ * columns_;
  for (int i = 0; i < columns_; ++i) pending_.emplace_back(placeholder(base + i), values[i]);
  if (++rows_ == rowsPerStatement_) finish();
}

void MultiRowInsert::finish() {
  if (rows_ == 0) return;
  QString sql = head_;
  sql.reserve(head_.size() + rows_ * columns_ * 8 + tail_.size() + 1);
  for (int r = 0; r < rows_; ++r) {
    sql += r ? QStringLiteral(",(") : QStringLiteral("(");
    for (int c = 0; c < columns_; ++c) {
      if (c) sql += QLatin1Char(',');
      sql += placeholder(r * columns_ + c);
    }
    sql += QLatin1Char(')');
  }
  if (!tail_.isEmpty()) sql += QLatin1Char(' ') + tail_;
  Params values;
  // The batch is taken out and the count reset before running it, so a statement that throws is
  // not sent again by a later finish().
  values.swap(pending_);
  rows_ = 0;
  connection_.exec(sql, values, doing_);
}

}  // namespace tolvek
