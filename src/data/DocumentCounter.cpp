#include "data/DocumentCounter.h"

#include <QString>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Errors.h"

namespace tolvek {

namespace {
const QString kDoing = QStringLiteral("Yeni evrak numarası alınırken");

// The increment and the read-back happen in one UPDATE: the row lock serialises workstations and
// LAST_INSERT_ID keeps this connection's value whatever the others do afterwards.
bool bump(Connection& c, qint64 count) {
  return c.execCount(QStringLiteral("UPDATE tlvkq SET SIRA = LAST_INSERT_ID(COALESCE(SIRA, 0) + "
                                    ":count) LIMIT 1"),
                     {{QStringLiteral(":count"), count}}, kDoing) > 0;
}

qint64 readBack(Connection& c) {
  return c.scalar(QStringLiteral("SELECT LAST_INSERT_ID()"), {}, kDoing).toLongLong();
}
}  // namespace

qint64 takeNextNumber(Connection& c) { return takeNumbers(c, 1); }

qint64 takeNumbers(Connection& c, qint64 count) {
  qint64 number = 0;
  // Every new document of every workstation meets this one row: a collision with another
  // workstation's unit is run again rather than shown.
  retryOnConflict(c, [&] {
    if (bump(c, count)) {
      number = readBack(c);
      return;
    }
    // An empty counter: the counter's own lock row keeps two workstations from both creating the
    // row (a named lock would do, but a cluster refuses those).
    saveDocument(
        c, {QStringLiteral("sayac"),
            kDoing,
            [&] {
              if (!bump(c, count)) {
                c.exec(QStringLiteral("INSERT INTO tlvkq (SIRA) VALUES (LAST_INSERT_ID(:count))"),
                       {{QStringLiteral(":count"), count}}, kDoing);
              }
              number = readBack(c);
            },
            {}});
  });
  return number - count + 1;
}

qint64 lastNumber(Connection& c) {
  return static_cast<qint64>(c.scalar(QStringLiteral("SELECT SIRA FROM tlvkq LIMIT 1"), {},
                                      QStringLiteral("Evrak sayacı okunurken"))
                                 .toDouble());
}

}  // namespace tolvek
