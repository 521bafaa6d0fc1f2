// The one document number sequence shared by vouchers, purchase, sales, order and production
// documents (tlvkq.SIRA holds the last number given out).
#pragma once

#include <QtGlobal>

namespace tolvek {

class Connection;

// Takes the next number in one indivisible step and stores it at once; creates the counter row
// (as number 1) when the table is empty. Workstations taking a number at the same moment get
// distinct numbers, and a number handed out holds no rows: a counter found behind the stored
// numbers moves past the highest of them first. Throws DbError.
qint64 takeNextNumber(Connection& connection);

// Takes `count` consecutive numbers in the same one step and returns the first of them: documents
// written together (the demo firm's year) need no round trip each for their numbers.
qint64 takeNumbers(Connection& connection, qint64 count);

// The last number given out (0 when the counter has no row).
qint64 lastNumber(Connection& connection);

}  // namespace tolvek
