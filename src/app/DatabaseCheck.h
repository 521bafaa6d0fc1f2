// The check of a period database another tool may have made, against the schema's one definition,
// the integrity lists and the document counter; and what upgrading it to the schema would change.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "data/Schema.h"

namespace tolvek {

class Connection;

namespace dbcheck {

// A schema column the stored table lacks or holds otherwise.
struct ColumnChange {
  const schema::Column* column = nullptr;
  bool missing = false;
  QString storedType;       // as the server reports it
  QString storedCollation;  // empty for columns that are not text
  bool typeDiffers = false;
  bool collationDiffers = false;
};

// Rows a key about to be added would refuse, with what the clerk should decide.
struct KeyBreak {
  const schema::Index* index = nullptr;
  QString finding;   // the one line check-db prints
  QStringList rows;  // the rows themselves, for upgrade-db's refusal
};

// Rows whose value a column's new type or character set could not hold unchanged.
struct ValueBreak {
  QString finding;
  QStringList rows;
};

// One schema table as stored, and what brings it to the schema.
struct TableState {
  const schema::Table* table = nullptr;
  bool missing = false;
  QString engine;     // stored engine when it is not InnoDB
  QString collation;  // stored table collation when it is not ours
  std::vector<ColumnChange> columns;
  std::vector<const schema::Index*> indexes;  // keys and indexes to add
  QStringList indexesInTheWay;                // stored indexes of a name the schema uses otherwise
  std::vector<KeyBreak> keyBreaks;
  std::vector<ValueBreak> valueBreaks;
  bool needsChange() const {
    return missing || !engine.isEmpty() || !collation.isEmpty() || !columns.empty() ||
           !indexes.empty();
  }
};

struct Inspection {
  std::vector<TableState> tables;  // in the schema's order
  // False when a table or a column the lists and the counter read is missing.
  bool readable = true;
  // The counter and the highest stored document number with where it is; set when the counter
  // is behind it.
  std::optional<qint64> counter;
  qint64 highestNumber = 0;
  QString highestWhere;
  bool lockTableMissing = false;
  bool refused() const;
};

// Reads the database as it is; changes nothing. Throws DbError.
Inspection inspect(Connection& connection);

// The finding lines of one table, in check-db's order.
QStringList findings(const TableState& state);

}  // namespace dbcheck

// One Turkish line per finding, in the schema's table order, then the integrity lists' rows, then
// the counter; empty for a sound database. Throws DbError.
QStringList checkDatabase(Connection& connection);

}  // namespace tolvek
