// Period databases as other tools made them over the years, for the tests of working on them and
// of upgrading them.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "data/Connection.h"

namespace tolvek::test {

// Creates `name` with the schema's tables as a tool without keys makes them: plain CREATE TABLE
// statements, no keys, indexes or row key, MyISAM.
void createWithoutKeys(const QString& name);

// Per table of the connection's database: its row count and a checksum of the values of the
// columns other tools see (the row key left out), independent of row order, engine, integer
// width and collation.
std::map<QString, QString> contentSums(Connection& connection);

}  // namespace tolvek::test
