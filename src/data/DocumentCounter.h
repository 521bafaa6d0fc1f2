// The one document number sequence shared by vouchers, purchase, sales, order and production
// documents (tlvkq.SIRA holds the last number given out).
#pragma once

#include <QtGlobal>
#include <functional>

#include "data/DocumentSave.h"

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

// Saves new documents under `count` numbers from the counter: `unit(first)` makes the unit of work
// for the numbers from `first` on, which is saved as new (no rows loaded). Numbers found holding
// rows under the unit's own lock (a counter behind the stored numbers, or an issued number another
// workstation saved a document under meanwhile) move the counter past the highest stored number
// and the unit is made again for the numbers after it. Answers what saveDocument answers.
Fingerprint saveUnderNewNumbers(Connection& connection, qint64 count,
                                const std::function<DocumentSave(qint64 first)>& unit);

// The last number given out (0 when the counter has no row).
qint64 lastNumber(Connection& connection);

}  // namespace tolvek
