#include "data/LeaveOut.h"

namespace tolvek {

void appendLeaveOut(const LeaveOut& l, const QString& typeColumn, QString& sql, Params& params) {
  auto leave = [&](bool on, const char* comparison, const char* name, const char* type) {
    if (!on) return;
    sql += QStringLiteral(" AND %1 %2 %3")
               .arg(typeColumn, QLatin1String(comparison), QLatin1String(name));
    params.emplace_back(QLatin1String(name), QLatin1String(type));
  };
  // Stock documents carry digits as their type, every other kind a letter.
  leave(l.stock, ">=", ":leaveStock", "A");
  leave(l.cash, "<>", ":leaveCash", "N");
  // Cheques and bills travel on the "Kambiyo Evrak" vouchers.
  leave(l.cheque, "<>", ":leaveCheque", "K");
  leave(l.offset, "<>", ":leaveOffset", "M");
  leave(l.opening, "<>", ":leaveOpening", "D");
}

}  // namespace tolvek
