#include "data/DocumentCounter.h"

#include <QSqlQuery>
#include <QString>
#include <optional>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Errors.h"

namespace tolvek {

namespace {
const QString kDoing = QStringLiteral("Yeni evrak numarası alınırken");

qint64 readBack(Connection& c) {
  return c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()"), {}, kDoing).toLongLong();
}

// The increment and the read-back happen in one UPDATE: the row lock serialises workstations and
// LAST_INSERT_ID keeps this connection's value whatever the others do afterwards. The client
// hands that value back with the UPDATE's answer, so no second round trip reads it. Answers the
// last number of the block, nothing when the counter has no row.
std::optional<qint64> bump(Connection& c, qint64 count) {
  // One number at a time is the common case: a statement without parameters goes to the server in
  // one round trip, a prepared one in two.
  QSqlQuery q =
      count == 1
          ? c.exec(QStringLiteral("UPDATE tlvkq SET SIRA = LAST_INSERT_ID(COALESCE(SIRA, 0) + 1) "
                                  "LIMIT 1"),
                   {}, kDoing)
          : c.exec(QStringLiteral("UPDATE tlvkq SET SIRA = LAST_INSERT_ID(COALESCE(SIRA, 0) + "
                                  ":count) LIMIT 1"),
                   {{QStringLiteral(":count"), count}}, kDoing);
  if (q.numRowsAffected() <= 0) return std::nullopt;
  const QVariant id = q.lastInsertId();
  return id.isValid() ? id.toLongLong() : readBack(c);
}
}  // namespace

qint64 takeNextNumber(Connection& c) { return takeNumbers(c, 1); }

qint64 takeNumbers(Connection& c, qint64 count) {
  qint64 last = 0;
  // Every new document of every workstation meets this one row: a collision with another
  // workstation's unit is run again rather than shown.
  retryOnConflict(c, [&] {
    if (const auto taken = bump(c, count)) {
      last = *taken;
      return;
    }
    // An empty counter: the counter's own lock row keeps two workstations from both creating the
    // row (a named lock would do, but a cluster refuses those).
    saveDocument(c, {QStringLiteral("sayac"),
                     kDoing,
                     [&] {
                       if (const auto taken = bump(c, count)) {
                         last = *taken;
                         return;
                       }
                       // The row key's own number would stand in LAST_INSERT_ID here, and the
                       // lock row already keeps this insert the only one.
                       c.exec(QStringLiteral("INSERT INTO tlvkq (SIRA) VALUES (:count)"),
                              {{QStringLiteral(":count"), count}}, kDoing);
                       last = count;
                     },
                     {}});
  });
  return last - count + 1;
}

qint64 lastNumber(Connection& c) {
  return static_cast<qint64>(c.scalar(QStringLiteral("SELECT SIRA FROM tlvkq LIMIT 1"), {},
                                      QStringLiteral("Evrak sayacı okunurken"))
                                 .toDouble());
}

}  // namespace tolvek
