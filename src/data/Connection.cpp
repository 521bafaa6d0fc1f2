// QtSql does the talking; this wrapper adds what every caller relies on: strict mode, utf8mb4 on
// the wire, the code-page check before a statement runs, errors that carry the server's text.
#include "data/Connection.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

#include "data/Errors.h"
#include "data/TurkishText.h"

namespace tolvek {

namespace {

QAtomicInt nextConnectionId{0};

// Long enough that a busy clerk never pays for the probe, short enough to catch a server that
// dropped us for inactivity before a write is sent.
constexpr qint64 kIdleProbeMs = 30 * 1000;

int errorCode(const QSqlError& e) { return e.nativeErrorCode().toInt(); }

QString serverText(const QSqlError& e) {
  QString text = e.databaseText();
  if (text.isEmpty()) text = e.driverText();
  if (text.isEmpty()) text = e.text();
  return text.trimmed();
}

bool lost(const QSqlError& e) {
  return DbError(QString(), QString(), errorCode(e)).lostConnection();
}

// Statements that change nothing, and so may be sent again after a lost connection.
bool isRead(const QString& sql) {
  const QString head = sql.trimmed().left(7).toUpper();
  return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW")) ||
         head.startsWith(QLatin1String("DO "));
}

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

ConnectionSettings ConnectionSettings::defaults() {
  ConnectionSettings s;
  s.host = QStringLiteral("127.0.0.1");
  s.port = 3306;
  s.user = QStringLiteral("tolvek");
  s.password = QStringLiteral("tolvek");
  return s;
}

Connection::Connection(const ConnectionSettings& settings)
    : name_(QStringLiteral("tolvek-%1").arg(nextConnectionId.fetchAndAddRelaxed(1))),
      settings_(settings) {
  QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name_);
}

Connection::~Connection() {
  kept_.clear();
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

void Connection::apply(const ConnectionSettings& settings) {
  disconnect();
  settings_ = settings;
}

void Connection::setDatabase(const QString& name) {
  disconnect();
  settings_.database = name;
}

void Connection::disconnect() {
  kept_.clear();
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (db.isOpen()) db.close();
  depth_ = 0;
  doomed_ = false;
}

// The session is gone with whatever unit it had; the next statement opens a new one.
void Connection::forget() { disconnect(); }

bool Connection::isConnected() const { return QSqlDatabase::database(name_, false).isOpen(); }

void Connection::open() {
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (db.isOpen()) return;
  if (!db.isValid()) {
    throw DbError(QStringLiteral("Veritabanı bağlantısı"),
                  QStringLiteral("MySQL sürücüsü (QMYSQL) yüklenemedi; tolvek kurulumunu "
                                 "denetleyin."),
                  QString(), 0);
  }
  db.setHostName(settings_.host);
  db.setPort(settings_.port);
  db.setUserName(settings_.user);
  db.setPassword(settings_.password);
  db.setDatabaseName(settings_.database);
  db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
  if (!db.open()) {
    const QSqlError error = db.lastError();
    const int code = errorCode(error);
    const QString why = serverText(error);
    db.close();
    const QString address = QStringLiteral("%1:%2").arg(settings_.host).arg(settings_.port);
    QString explanation;
    if (code == 1049) {
      explanation = QStringLiteral(
                        "\"%1\" dönem veritabanı %2 sunucusunda yok. Dönem ve firma kodunu "
                        "denetleyin; yeni bir dönem veritabanını yönetici \"tolvek-cli init-db\" "
                        "ile oluşturur.")
                        .arg(settings_.database, address);
    } else if (code == 1045 || code == 1044) {
      explanation = QStringLiteral(
                        "Kullanıcı adı ya da şifre hatalı. %1 sunucusu \"%2\" veritabanı "
                        "kullanıcısının girişini kabul etmedi.")
                        .arg(address, settings_.user);
    } else {
      explanation = QStringLiteral(
                        "Veritabanı sunucusuna bağlanılamadı (%1). Sunucunun çalıştığını, adres "
                        "ve kapı numarasının doğru olduğunu denetleyin.")
                        .arg(address);
    }
    throw DbError(QString(), explanation, why, code ? code : 2003);
  }
  configureSession();
  lastUse_ = now();
}

void Connection::configureSession() {
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  // READ COMMITTED: a save's DELETE of a number nobody has used yet takes no gap lock, so saves
  // of different documents never wait on each other; saves of one number meet on its lock row.
  for (const char* sql : {"SET NAMES utf8mb4",
                          "SET SESSION sql_mode = "
                          "'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
                          "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"}) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) {
      const QSqlError error = q.lastError();
      db.close();
      throw DbError(QStringLiteral("Oturum ayarlanırken"), serverText(error), errorCode(error));
    }
  }
  // On a cluster a node applies what the others committed a moment later: without waiting for
  // it, a clerk would not find the account or the voucher a colleague on another node has just
  // saved. A server that is no cluster node ignores the setting; one that does not know it
  // (1193) has nothing to wait for.
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"))) {
    const QSqlError error = q.lastError();
    if (errorCode(error) != 1193) {
      db.close();
      throw DbError(QStringLiteral("Oturum ayarlanırken"), serverText(error), errorCode(error));
    }
  }
}

void Connection::probeIfIdle() {
  if (depth_ > 0 || !isConnected() || now() - lastUse_ < kIdleProbeMs) return;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  if (!q.exec(QStringLiteral("DO 0")) && lost(q.lastError())) forget();
}

QSqlQuery Connection::run(const QString& sql, const Params& params, const QString& doing,
                          bool keep) {
  for (const auto& [name, value] : params) {
    if (value.typeId() == QMetaType::QString) latin5::requireStorable(value.toString());
  }
  probeIfIdle();
  // Reads are prepared anew unless their rows are taken at once: a caller may still be walking
  // the rows of an earlier one.
  const bool cached = !params.empty() && (keep || !isRead(sql));
  for (int attempt = 0;; ++attempt) {
    open();
    bool ok = true;
    QSqlQuery q = cached ? prepared(sql, ok) : QSqlQuery(QSqlDatabase::database(name_, false));
    if (!cached) q.setForwardOnly(true);
    if (ok && params.empty()) {
      ok = q.exec(sql);
    } else if (ok) {
      if (!cached) ok = q.prepare(sql);
      if (ok) {
        for (const auto& [name, value] : params) {
          // Writers store empty text as '', never as NULL, whatever QString held it.
          const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
          q.bindValue(name.startsWith(QChar(':')) ? name : QChar(':') + name,
                      nullText ? QVariant(QStringLiteral("")) : value);
        }
        ok = q.exec();
      }
    }
    lastUse_ = now();
    if (ok) return q;
    const QSqlError error = q.lastError();
    if (lost(error)) {
      // A unit of work dies with its session: its earlier statements are gone, so nothing of it
      // may be sent again. A read outside a unit is sent once more on a new connection.
      const bool resend = attempt == 0 && depth_ == 0 && isRead(sql);
      forget();
      if (resend) continue;
    }
    throw DbError(doing, serverText(error), errorCode(error));
  }
}

QSqlQuery Connection::prepared(const QString& sql, bool& ok) {
  auto it = kept_.constFind(sql);
  if (it != kept_.constEnd()) return *it;
  // Multi-row writes differ in their count of rows, so a long session meets ever new statements.
  // Each kept one holds a statement on the server, whose count over all sessions is limited
  // (max_prepared_stmt_count), and its last values here: past a few dozen they are let go.
  constexpr qsizetype kKept = 64;
  if (kept_.size() >= kKept) kept_.clear();
  QSqlQuery q(QSqlDatabase::database(name_, false));
  q.setForwardOnly(true);
  ok = q.prepare(sql);
  if (ok) kept_.insert(sql, q);
  return q;
}

QSqlQuery Connection::exec(const QString& sql, const Params& params, const QString& doing) {
  return run(sql, params, doing);
}

qint64 Connection::execCount(const QString& sql, const Params& params, const QString& doing) {
  QSqlQuery q = run(sql, params, doing);
  return q.numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const Params& params, const QString& doing) {
  const QVariantList row = firstRow(sql, params, doing);
  return row.isEmpty() ? QVariant() : row.front();
}

QVariantList Connection::firstRow(const QString& sql, const Params& params, const QString& doing) {
  // The row is taken whole and the rest let go before anyone else runs the statement, so its
  // prepared form can be kept like a write's: a read made for every save (a fingerprint, the
  // counter's check) is then one round trip, not a parse and two.
  QSqlQuery q = run(sql, params, doing, true);
  QVariantList row;
  if (q.next()) {
    for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
  }
  q.finish();
  return row;
}

qint64 Connection::sessionId() {
  return scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

void Connection::begin(const QString& doing) {
  if (depth_ > 0) {
    ++depth_;
    return;
  }
  probeIfIdle();
  for (int attempt = 0;; ++attempt) {
    open();
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.transaction()) break;
    const QSqlError error = db.lastError();
    // Nothing has been done yet, so a lost connection may be opened again here.
    if (lost(error)) {
      forget();
      if (attempt == 0) continue;
    }
    throw DbError(doing, serverText(error), errorCode(error));
  }
  depth_ = 1;
  doomed_ = false;
  transactionDoing_ = doing;
  lastUse_ = now();
}

void Connection::commit() {
  if (depth_ == 0) {
    // The session, and the unit with it, was lost under a caller that carried on.
    throw DbError(transactionDoing_, QString(), 2013);
  }
  if (depth_ > 1) {
    --depth_;
    return;
  }
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (doomed_) {
    depth_ = 0;
    doomed_ = false;
    if (db.isOpen()) db.rollback();
    throw DbError(transactionDoing_,
                  QStringLiteral("İşlemin bir parçası tamamlanamadığı için hiçbir şey yazılmadı."),
                  QString(), 0);
  }
  depth_ = 0;
  const bool ok = db.commit();
  lastUse_ = now();
  if (!ok) {
    const QSqlError error = db.lastError();
    if (lost(error)) forget();
    throw DbError(transactionDoing_, serverText(error), errorCode(error));
  }
}

void Connection::rollback() {
  if (depth_ == 0) return;
  if (depth_ > 1) {
    --depth_;
    doomed_ = true;
    return;
  }
  depth_ = 0;
  doomed_ = false;
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  if (db.isOpen()) db.rollback();
}

Transaction::Transaction(Connection& connection, const QString& doing) : connection_(connection) {
  connection_.begin(doing);
}

Transaction::~Transaction() {
  if (!done_) connection_.rollback();
}

void Transaction::commit() {
  done_ = true;
  connection_.commit();
}

namespace col {

QString text(const QSqlQuery& q, int index) {
  const QVariant v = q.value(index);
  return v.isNull() ? QString() : v.toString();
}
QString text(const QSqlQuery& q, const QString& name) { return text(q, q.record().indexOf(name)); }
double number(const QSqlQuery& q, int index) {
  const QVariant v = q.value(index);
  return v.isNull() ? 0.0 : v.toDouble();
}
double number(const QSqlQuery& q, const QString& name) {
  return number(q, q.record().indexOf(name));
}
qint64 whole(const QSqlQuery& q, int index) {
  const QVariant v = q.value(index);
  return v.isNull() ? 0 : v.toLongLong();
}
qint64 whole(const QSqlQuery& q, const QString& name) { return whole(q, q.record().indexOf(name)); }
QDate date(const QSqlQuery& q, int index) {
  const QVariant v = q.value(index);
  if (v.isNull()) return QDate();
  return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}
QDate date(const QSqlQuery& q, const QString& name) { return date(q, q.record().indexOf(name)); }
QDateTime dateTime(const QSqlQuery& q, const QString& name) {
  const QVariant v = q.value(q.record().indexOf(name));
  return v.isNull() ? QDateTime() : v.toDateTime();
}

}  // namespace col

}  // namespace tolvek
