// Saves meet other workstations here: the lock row, the retries, the lost commit.
#include "data/DocumentSave.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <thread>

#include "data/Connection.h"
#include "data/DatabaseCheckStore.h"
#include "data/Errors.h"
#include "data/MultiRowInsert.h"
#include "data/Schema.h"

namespace tolvek {

namespace {

constexpr int kAttempts = 6;
// A deadlock or a cluster's certification conflict is reported at once, and on a cluster every
// new document of every node meets the one counter row: such a unit may run many more times than
// one that already waited out a lock wait timeout.
constexpr int kQuickAttempts = 16;

bool runAgain(const DbError& e, int attempt) {
  return e.conflict() && attempt < (e.code() == 1205 ? kAttempts : kQuickAttempts);
}

// Lock tables known to be there (or known to be impossible to make), by connection and database,
// so that the check costs one statement per connection, not one per save.
QMutex readyMutex;
QSet<QString> readyTables;
QSet<QString> noLockTable;

QString readyKey(Connection& c) {
  return c.connectionName() + QLatin1Char('/') + c.settings().database;
}

// Databases made before the lock table existed get it on their first save. Without the right to
// create it, saves still run as one unit each; only two saves of one number at the same moment
// are no longer kept apart.
void ensureLockTable(Connection& c) {
  const QString key = readyKey(c);
  {
    QMutexLocker lock(&readyMutex);
    if (readyTables.contains(key) || noLockTable.contains(key)) return;
  }
  bool made = true;
  try {
    c.exec(schema::lockTableStatement(), {}, QStringLiteral("Kilit tablosu hazırlanırken"));
  } catch (const DbError& e) {
    if (e.lostConnection() || e.notConnected()) throw;
    made = false;
  }
  QMutexLocker lock(&readyMutex);
  (made ? readyTables : noLockTable).insert(key);
}

bool lockTableUsable(Connection& c) {
  QMutexLocker lock(&readyMutex);
  return !noLockTable.contains(readyKey(c));
}

void forgetLockTable(Connection& c) {
  QMutexLocker lock(&readyMutex);
  readyTables.remove(readyKey(c));
}

// Units that collided wait a little, a random while, so that they do not collide again.
void pause(int attempt) {
  const int step = std::min(attempt, 8);
  const int ms = 10 * step + static_cast<int>(QRandomGenerator::global()->bounded(20 * step));
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QString outcomeText(bool done, bool removal, bool partly) {
  const QString lost = QStringLiteral(
      "Veritabanı sunucusuyla bağlantı kayıt sırasında koptu. Yeniden bağlanıp bakıldı: ");
  if (!done && partly) {
    // Tables without transactions keep what was written before the cut: "nothing written"
    // would be untrue there.
    return lost + (removal ? QStringLiteral("evrak tamamen silinmemiş; bu veritabanının "
                                            "tabloları işlem desteklemediği için bazı satırları "
                                            "silinmiş olabilir. Yeniden silin.")
                           : QStringLiteral("evrak tam kaydedilmemiş; bu veritabanının tabloları "
                                            "işlem desteklemediği için bazı satırları yazılmış "
                                            "olabilir. Evrakı açıp denetleyin ve yeniden "
                                            "kaydedin."));
  }
  if (removal) {
    return lost + (done ? QStringLiteral("evrak tamamen silinmiş.")
                        : QStringLiteral("evrak silinmemiş, olduğu gibi duruyor. Yeniden silin."));
  }
  return lost + (done ? QStringLiteral("evrak tam olarak kaydedilmiş.")
                      : QStringLiteral("evrak kaydedilmemiş; bu kayıttan hiçbir satır yazılmadı. "
                                       "Yeniden kaydedin."));
}

// The connection went at the commit and no server answers to say what became of the unit: a
// cluster node lost at that moment may have handed the document to the other nodes already.
QString unknownOutcomeText(bool removal) {
  return QStringLiteral(
             "Veritabanı sunucusuyla bağlantı kayıt onaylanırken koptu ve sunucuya yeniden "
             "ulaşılamadı: kaydın %1 bilinmiyor. Sunucu (ya da kümenin başka bir sunucusu) yanıt "
             "verince kaydı açıp bakın, ondan sonra yeniden deneyin.")
      .arg(removal ? QStringLiteral("silinip silinmediği") : QStringLiteral("yazılıp yazılmadığı"));
}

// The loaded rows against the stored ones. Nothing has been written yet, so the unit only has to
// end.
void refuseIfChanged(Connection& c, const DocumentSave& save) {
  QString what;
  if (save.loaded->none()) {
    // A new document or card only needs to know that nothing is stored under it.
    const bool any =
        save.anyStored ? save.anyStored() : Fingerprint::anyRows(c, save.rows, save.doing);
    if (!any) return;
    what = QStringLiteral("%1 siz hazırlarken başka bir iş istasyonunda kaydedilmiş.");
  } else {
    const Fingerprint now = Fingerprint::read(c, save.rows, save.doing);
    if (now == *save.loaded) return;
    what = now.none() ? QStringLiteral("%1 siz açtıktan sonra başka bir iş istasyonunda silinmiş.")
                      : QStringLiteral(
                            "%1 siz açtıktan sonra başka bir iş istasyonunda "
                            "değiştirilmiş.");
  }
  const QString subject = save.subject.isEmpty() ? QStringLiteral("Kayıt") : save.subject;
  throw ChangedElsewhere(what.arg(subject) + QLatin1Char(' ') +
                         (save.removal
                              ? QStringLiteral("Hiçbir şey silinmedi; kaydı yeniden açıp bakın.")
                              : QStringLiteral("Hiçbir şey yazılmadı; kaydı yeniden açın ve "
                                               "değişikliklerinizi yeniden yapın.")));
}

}  // namespace

QString documentLockKey(qint64 number) { return QStringLiteral("evrak:%1").arg(number); }

void lockKeys(Connection& c, const QStringList& keys, const QString& doing) {
  if (!lockTableUsable(c)) return;
  // ON DUPLICATE KEY UPDATE takes the row's exclusive lock whether the row is new or not, so a
  // second unit of the same key waits here until the first commits.
  MultiRowInsert rows(c, QStringLiteral("tlvkk"), {QStringLiteral("KILIT")}, doing,
                      QStringLiteral("ON DUPLICATE KEY UPDATE KILIT = KILIT"));
  for (const QString& key : keys) rows.add({key});
  rows.finish();
}

void retryOnConflict(Connection& c, const std::function<void()>& step) {
  if (c.inTransaction()) {
    step();
    return;
  }
  for (int attempt = 1;; ++attempt) {
    try {
      step();
      return;
    } catch (const DbError& e) {
      if (!runAgain(e, attempt)) throw;
    }
    pause(attempt);
  }
}

Fingerprint saveDocument(Connection& c, const DocumentSave& save) {
  const QStringList keys = QStringList{save.lockKey} + save.otherLockKeys;
  const bool fresh = save.loaded && save.loaded->none();
  const bool readBack = !save.rows.empty() && (save.answersWritten || !fresh);
  // Inside the unit and after the lock: a save that ran between this screen's load and now has
  // committed, and none can start until this unit ends.
  auto writeChecked = [&]() -> std::optional<Fingerprint> {
    lockKeys(c, keys, save.doing);
    if (save.loaded) refuseIfChanged(c, save);
    save.write();
    if (!readBack) return std::nullopt;
    return Fingerprint::read(c, save.rows, save.doing);
  };
  if (c.inTransaction()) return writeChecked().value_or(Fingerprint());
  for (int attempt = 1;; ++attempt) {
    ensureLockTable(c);
    bool committing = false;
    std::optional<Fingerprint> sent;
    try {
      Transaction tx(c, save.doing);
      sent = writeChecked();
      committing = true;
      tx.commit();
      return sent.value_or(Fingerprint());
    } catch (const DbError& e) {
      if (e.code() == 1146 && e.serverMessage().contains(QLatin1String("tlvkk")) &&
          attempt < kAttempts) {
        // The lock table went away under a connection that knew it (a database made again).
        forgetLockTable(c);
        continue;
      }
      if (runAgain(e, attempt)) {
        pause(attempt);
        continue;
      }
      const bool canTell = !save.rows.empty() || save.stored;
      if (e.lostConnection() && canTell) {
        bool whole = false;
        bool partly = false;
        try {
          // Before the unit's end nothing of it stands on tables that take part in a unit;
          // after it, the rows stored are what was sent or what was there before.
          if (save.rows.empty()) {
            whole = save.stored();
          } else if (sent) {
            whole = Fingerprint::read(c, save.rows, save.doing) == *sent;
          } else if (committing && fresh) {
            whole = !Fingerprint::read(c, save.rows, save.doing).none();
          }
          if (!whole) partly = !databasecheck::nonTransactionalTables(c).isEmpty();
        } catch (const Failure&) {
          // Still no server. Lost before the commit, the unit died with its session: the first
          // report says it best.
          if (!committing) throw e;
          throw DbError(save.doing, unknownOutcomeText(save.removal), e.serverMessage(), e.code());
        }
        throw DbError(save.doing, outcomeText(whole, save.removal, partly), e.serverMessage(),
                      e.code());
      }
      if (e.lostConnection() && committing) {
        throw DbError(save.doing, unknownOutcomeText(save.removal), e.serverMessage(), e.code());
      }
      throw;
    }
  }
}

}  // namespace tolvek
