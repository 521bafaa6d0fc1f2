#include "data/DocumentCounter.h"

#include <QSqlQuery>
#include <QString>
#include <optional>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Errors.h"
#include "data/Fingerprint.h"

namespace tolvek {

namespace {
const QString kDoing = QStringLiteral("Yeni evrak numarası alınırken");

// The session keeps the last number it was handed in a variable of its own, set by the very
// statement that hands it out: a unit of work asks about its new number without sending it again,
// and no insert in between changes it as one changes LAST_INSERT_ID(). A session opened anew has
// it NULL, which reads as a number to be taken again.
const QString kLast = QStringLiteral("@tolvek_son_evrak");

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
          ? c.exec(QStringLiteral("UPDATE tlvkq SET SIRA = (%1 := LAST_INSERT_ID(COALESCE(SIRA, "
                                  "0) + 1)) LIMIT 1")
                       .arg(kLast),
                   {}, kDoing)
          : c.exec(QStringLiteral("UPDATE tlvkq SET SIRA = (%1 := LAST_INSERT_ID(COALESCE(SIRA, "
                                  "0) + :count)) LIMIT 1")
                       .arg(kLast),
                   {{QStringLiteral(":count"), count}}, kDoing);
  if (q.numRowsAffected() <= 0) return std::nullopt;
  const QVariant id = q.lastInsertId();
  return id.isValid() ? id.toLongLong() : readBack(c);
}

// Whether any of the `count` numbers the session was handed last holds rows in a table a document
// number owns rows in; so too when the session does not know them. One number, the common case,
// asks without a value: one round trip.
bool held(Connection& c, qint64 count) {
  QStringList tests = {kLast + QStringLiteral(" IS NULL")};
  for (const RowSet& s : documentRows(0)) {
    tests << QStringLiteral("EXISTS (SELECT 1 FROM `%1` WHERE `%2` %3)")
                 .arg(s.table, s.match.front().column,
                      count == 1 ? QStringLiteral("= %1").arg(kLast)
                                 : QStringLiteral("BETWEEN %1 - :before AND %1").arg(kLast));
  }
  Params params;
  if (count > 1) params.emplace_back(QStringLiteral(":before"), count - 1);
  return c
      .scalar(QStringLiteral("SELECT %1").arg(tests.join(QStringLiteral(" OR "))), params, kDoing)
      .toBool();
}

// The highest number any document table holds.
qint64 highestStored(Connection& c) {
  QStringList highest;
  for (const RowSet& s : documentRows(0)) {
    highest << QStringLiteral("(SELECT COALESCE(MAX(`%1`), 0) FROM `%2`)")
                   .arg(s.match.front().column, s.table);
  }
  return c
      .scalar(QStringLiteral("SELECT GREATEST(%1)").arg(highest.join(QStringLiteral(", "))), {},
              kDoing)
      .toLongLong();
}

// Moves the counter past `stored` (never back: another workstation may have moved it further
// meanwhile) and takes `count` numbers after it, in one statement like bump().
qint64 bumpPast(Connection& c, qint64 stored, qint64 count) {
  QSqlQuery q =
      c.exec(QStringLiteral("UPDATE tlvkq SET SIRA = (%1 := LAST_INSERT_ID(GREATEST(COALESCE("
                            "SIRA, 0), :stored) + :count)) LIMIT 1")
                 .arg(kLast),
             {{QStringLiteral(":stored"), stored}, {QStringLiteral(":count"), count}}, kDoing);
  const QVariant id = q.lastInsertId();
  return id.isValid() ? id.toLongLong() : readBack(c);
}

// The counter's own step: the last number of a block of `count` taken, the row made when the
// table has none.
qint64 takeFromCounter(Connection& c, qint64 count) {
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
                       c.exec(QStringLiteral("SET %1 = :count").arg(kLast),
                              {{QStringLiteral(":count"), count}}, kDoing);
                       last = count;
                     },
                     {}});
  });
  return last;
}
}  // namespace

qint64 takeNextNumber(Connection& c) { return takeNumbers(c, 1); }

qint64 takeNumbers(Connection& c, qint64 count) {
  qint64 last = takeFromCounter(c, count);
  // A counter behind the numbers stored (an older database, a restore, a hand edit) would hand
  // out a number that already holds a document: the save would then replace it or stand beside
  // it. The counter moves past the highest stored number once; each step is one statement on the
  // counter's row, so workstations doing the same at once still get distinct numbers, on tables
  // with or without units of work.
  while (held(c, count)) {
    const qint64 stored = highestStored(c);
    retryOnConflict(c, [&] { last = bumpPast(c, stored, count); });
  }
  return last - count + 1;
}

Fingerprint saveUnderNewNumbers(Connection& c, qint64 count,
                                const std::function<DocumentSave(qint64 first)>& unit) {
  qint64 last = takeFromCounter(c, count);
  // The unit's own check of its numbers, under its lock, is the one that counts: a check when the
  // numbers are taken would cost every new document a round trip more for the same answer.
  for (int attempt = 1;; ++attempt) {
    DocumentSave save = unit(last - count + 1);
    save.loaded = Fingerprint();
    save.anyStored = [&c, count] { return held(c, count); };
    try {
      return saveDocument(c, save);
    } catch (const ChangedElsewhere&) {
      if (attempt >= 3) throw;
    }
    const qint64 stored = highestStored(c);
    retryOnConflict(c, [&] { last = bumpPast(c, stored, count); });
  }
}

qint64 lastNumber(Connection& c) {
  return static_cast<qint64>(c.scalar(QStringLiteral("SELECT SIRA FROM tlvkq LIMIT 1"), {},
                                      QStringLiteral("Evrak sayacı okunurken"))
                                 .toDouble());
}

}  // namespace tolvek
