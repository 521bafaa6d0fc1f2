// Many rows of one table written with few statements: multi-row INSERTs of bound values.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "data/Connection.h"

namespace tolvek {

// Collects rows and writes them many to a statement, so that a writer of a thousand rows pays a
// few round trips instead of a thousand. The rows reach the table in the order they were added.
class MultiRowInsert {
 public:
  // `tail` follows the lists of values (an ON DUPLICATE KEY clause); `doing` names the work in
  // the error of a failed statement.
  MultiRowInsert(Connection& connection, const QString& table, const QStringList& columns,
                 const QString& doing, const QString& tail = {});

  // One row, its values in the order of the columns; a statement's worth of rows is written at
  // once.
  void add(const std::vector<QVariant>& values);
  // Writes the rows not written yet; nothing when there are none.
  void finish();

 private:
  const QString& placeholder(int index);

  Connection& connection_;
  QString head_;
  QString tail_;
  QString doing_;
  int columns_;
  int rowsPerStatement_;
  int rows_ = 0;
  Params pending_;
  std::vector<QString> placeholders_;
};

}  // namespace tolvek
