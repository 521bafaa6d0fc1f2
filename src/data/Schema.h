// The fourteen tables of a period database, and the creation of such a database.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tolvek {

class Connection;

namespace schema {

// How a text column compares: codes byte by byte, names by the Turkish rules.
enum class Text { None, Code, Name };

struct Index {
  QStringList columns;
  bool primary = false;
  bool unique = false;
};

struct Column {
  const char* name;
  const char* type;  // SQL type as declared, e.g. "VARCHAR(12)", "DOUBLE"
  Text text = Text::None;
  // The row key of a table that has no key of its own (see kRowKey).
  bool rowKey = false;
};

// A table whose rows have nothing that tells them apart gets an invisible, numbered primary key
// column last: a cluster replicates deletes and updates of rows without a primary key unreliably,
// and an invisible column is not in SELECT * or in an INSERT without a column list, so other
// tools reading and writing the fourteen tables see them unchanged.
inline constexpr const char* kRowKey = "Kimlik";

// The column's definition as CREATE TABLE and ALTER TABLE take it: type, collation, and for the
// row key its numbering and invisibility.
QString columnDefinition(const Column& column);

// The index's definition in CREATE TABLE ("PRIMARY KEY (...)", "KEY `a_b` (...)").
QString indexDefinition(const Index& index);
// The name the server gives the index: "PRIMARY" or the columns joined by '_'.
QString indexName(const Index& index);

struct Table {
  const char* name;
  std::vector<Column> columns;
  std::vector<Index> indexes;
};

const std::vector<Table>& tables();

// The declared width of a text column, 0 for other columns or unknown names.
int width(const QString& table, const QString& column);

// CREATE TABLE statements of every table, in order.
QStringList createStatements();
QString createStatement(const Table& table);

// The lock rows of document saves (see DocumentSave.h): kept apart from the fourteen tables that
// other tools read, and made on a database's first save when it is missing.
QString lockTableStatement();

// True when a database of that name exists on the server.
bool databaseExists(Connection& connection, const QString& name);

// Creates the database with every table and switches the connection to it. Refuses (InputError)
// a name that is not letters, digits and '_' or that already exists; a database whose tables
// could not all be made is dropped again.
void createDatabase(Connection& connection, const QString& name);

// "tlvkd" + period + firm code, exactly as typed.
QString databaseName(const QString& period, const QString& firmCode);

}  // namespace schema
}  // namespace tolvek
