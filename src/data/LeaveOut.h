// The kinds of account transactions a report may leave out, and their one condition.
#pragma once

#include <QString>

#include "data/Connection.h"

namespace tolvek {

struct LeaveOut {
  bool stock = false;    // stock documents: their type is a digit
  bool cash = false;     // 'N'
  bool cheque = false;   // 'K', cheques and bills
  bool offset = false;   // 'M'
  bool opening = false;  // 'D'
};

// Appends to `sql` the conditions that leave the chosen kinds out of the rows whose transaction
// type is `typeColumn`, their values bound through `params`.
void appendLeaveOut(const LeaveOut& leaveOut, const QString& typeColumn, QString& sql,
                    Params& params);

}  // namespace tolvek
