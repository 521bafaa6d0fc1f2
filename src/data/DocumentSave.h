// The one way a document (voucher, purchase, sales, production slip, opening) is written or
// deleted: one unit of work that first locks the document's number, run again whole when it meets
// another workstation's unit, and honest about a connection lost at the commit.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "data/Fingerprint.h"

namespace tolvek {

class Connection;

struct DocumentSave {
  // What the unit locks before it writes: two units of one key run one after the other, units
  // of different keys never wait on each other. See documentLockKey().
  QString lockKey;
  // What is being done, for messages ("Dekont 117 kaydedilirken").
  QString doing;
  // Every statement of the save: deletes of the number's rows, inserts.
  std::function<void()> write;
  // After a connection lost at the commit, for a unit without `rows`: reads the database again
  // and answers whether the document stands there whole as `write` wrote it. Optional.
  std::function<bool()> stored{};
  // A delete: `stored` then answers whether the document is gone.
  bool removal = false;
  // A unit that writes several new documents at once: the keys of the others, locked in the same
  // statement as `lockKey`.
  QStringList otherLockKeys = {};
  // Every row the document or card owns. The unit reads their fingerprint again after its lock
  // and compares it with `loaded`, and reads it once more after `write`: after a connection lost
  // at the commit, what is stored is compared with that, which is what was sent.
  std::vector<RowSet> rows = {};
  // What the screen loaded of `rows` (no rows, for a new document or card). When the rows stored
  // differ, nothing is written and ChangedElsewhere is thrown. Absent: a deliberate replacement
  // of whatever is stored (post under a number).
  std::optional<Fingerprint> loaded = {};
  // The document or card in the refusal, e.g. "117 numaralı evrak".
  QString subject = {};
  // Whether the caller keeps the fingerprint of what the unit wrote (a screen does; post and the
  // writers of many documents do not). A new document's unit then reads nothing back: its rows
  // were none under the lock, so after a connection lost at the commit their being there at all
  // says that the unit, all or nothing, was stored.
  bool answersWritten = true;
  // For a unit with no rows loaded: whether anything is stored under it, when the caller has a
  // cheaper way to ask than reading `rows` (the counter knows the numbers it just handed out).
  std::function<bool()> anyStored = {};
};

// The lock key of a document number; numbers are unique across document kinds.
QString documentLockKey(qint64 number);

// Runs the save as one unit of work. A deadlock or lock-wait timeout (a cluster's certification
// conflict, or a node refusing for a moment, too) rolls the unit back and runs it again, several
// times, before it is thrown. Inside a unit already open on the connection the save joins it and
// the outermost unit owns the retries. A connection lost at the commit is thrown with a Turkish
// sentence that says whether the document is stored whole or not stored at all (when `stored` is
// given and a server answers), or that no server was left to tell. Answers the fingerprint of
// `rows` as the unit left them (no rows without `rows`), which is what the screen has loaded
// from then on.
Fingerprint saveDocument(Connection& connection, const DocumentSave& save);

// Runs `step` (a statement or a unit of its own, such as the counter's update) again after a
// deadlock or lock-wait timeout (or a cluster's conflict), several times, before it is thrown.
// Inside a unit already open on the connection a conflict has undone the whole unit, so it goes to
// the outermost save instead.
void retryOnConflict(Connection& connection, const std::function<void()>& step);

// Takes the lock rows of `keys`, in the order given and with as few statements as will do, inside
// the connection's open unit of work.
void lockKeys(Connection& connection, const QStringList& keys, const QString& doing);

}  // namespace tolvek
