// The firm the benchmark measures on: a year of a busy firm's vouchers, written in bulk.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace tolvek {
class Connection;
}

namespace tolvek::bench {

struct ScatteredFirm {
  QDate first{2026, 1, 1};
  QDate last{2026, 12, 31};
  qint64 rows = 0;        // of tlvkc
  qint64 lastNumber = 0;  // the counter after the fill
  QString busy;           // the account with a twentieth of the rows
  qint64 busyRows = 0;
  QString small;  // the account with a tenth of the busy one's rows
  qint64 smallRows = 0;
  QStringList accounts;  // the 200 accounts, the busy and the small one first
};

// Fills an empty period database with a firm of about `rows` rows of tlvkc: 200 accounts of the
// local currency, 150 of them with an opening row, and vouchers evenly over the year between
// two accounts. A twentieth of the voucher rows belong to the busy account and a two-hundredth to
// the small one, scattered among the others' rows in the order they were written, as a year of
// posting leaves them. Written through the stores (cards, openings, vouchers in bulk), so the rows
// are those the program writes. The same `rows` give the same firm.
ScatteredFirm fillScatteredFirm(Connection& connection, qint64 rows);

}  // namespace tolvek::bench
