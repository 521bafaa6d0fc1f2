// The integrity lists: rows that have lost the rows they belong with, so that a clerk finds the
// documents an interrupted posting or a change made outside the program left broken. Read only.
#pragma once

#include <optional>

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace integrity {

enum class List {
  Depot,     // depot rows with no group line of their group and number
  Groups,    // group lines with no account row of their number
  Vouchers,  // voucher numbers with other than two account rows
};

// The value of `--list` for each list, and back; nothing for an unknown name.
QString listName(List list);
std::optional<List> listNamed(const QString& name);

// Depot rows of a document (number above 0) with no group line of that group in it, each once; by
// group, product and date. Columns GrupKodu, UrunKodu, Tarih, EvrakNo, Giris, Cikis, Onay, Sevk.
ReportOutput depotRows(Connection& connection);
// Group lines of a document (number above 0) with no account row; by number. Columns GrupKodu,
// Tarih, EvrakNo, Tip, Giris, Cikis.
ReportOutput groupLines(Connection& connection);
// Voucher numbers (kinds K to N) whose account rows are not exactly two; by number. Columns
// EVRAK, ADET.
ReportOutput vouchers(Connection& connection);

ReportOutput read(Connection& connection, List list);
// The columns of a list, for a grid with nothing listed yet.
ReportTable columns(List list);

}  // namespace integrity

// The three lists as one report of the registry: the session's report list names which.
const ReportDefinition& integrityReport();

}  // namespace tolvek
