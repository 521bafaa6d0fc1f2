// The read-only check of a period database another tool may have made: against the schema's one
// definition, the integrity lists and the document counter.
#pragma once

#include <QStringList>

namespace tolvek {

class Connection;

// One Turkish line per finding, in the schema's table order, then the integrity lists' rows, then
// the counter; empty for a sound database. Throws DbError.
QStringList checkDatabase(Connection& connection);

}  // namespace tolvek
