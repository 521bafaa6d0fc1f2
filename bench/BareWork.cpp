/*
 * Runs one path's SQL as a bare process: connect opens a QMYSQL connection named "bare" and sets
 * the same session options the program uses, then a mode does its statements and prints a count.
 * connect first splits the arguments into connection options and the mode's words. A wrong number
 * of words or an unreadable file returns 2. A failed open, statement, BEGIN or COMMIT goes through
 * fail, which prints the driver's error and exits with 1. Of the four modes, barePost writes
 * vouchers, and bareStatement, bareReplay and bareOrderedPass only read.
 */
#include "BareWork.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <vector>

#include "stock/Stock.h"
#include "stock/StockCost.h"

namespace tolvek::bench {

namespace {

// The connection options first, the mode's words after them.
struct Bare {
  QSqlDatabase db;
  QStringList words;
  // Kept apart from the connection so that barePost can write it into USER_ID.
  QString user;
};

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(what), qUtf8Printable(error.text()));
  std::exit(1);
}

// args[0] is the mode switch, so reading starts at 1. Each known option takes the next argument as
// its value, and everything else becomes a word in order. For example, "--bare-statement --host h
// 120.001 2026-01-01 2026-12-31" gives three words. A known option at the very end gets an empty
// value.
Bare connect(const QStringList& args) {
  Bare b;
  b.db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bare"));
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const QString value = args.value(i + 1);
    if (a == QLatin1String("--host")) {
      b.db.setHostName(value);
    } else if (a == QLatin1String("--port")) {
      b.db.setPort(value.toInt());
    } else if (a == QLatin1String("--user")) {
      b.db.setUserName(value);
      b.user = value;
    } else if (a == QLatin1String("--password")) {
      b.db.setPassword(value);
    } else if (a == QLatin1String("--database")) {
      b.db.setDatabaseName(value);
    } else {
      b.words << a;
      continue;
    }
    ++i;
  }
  if (!b.db.open()) fail(QStringLiteral("bağlanılamadı"), b.db.lastError());
  // The session as the program sets it: the text on the wire, the mode, the isolation.
  QSqlQuery q(b.db);
  // Each SET must succeed, so the bare session reads and writes with the same character set, mode
  // and isolation as the program.
  for (const char* sql : {"SET NAMES utf8mb4",
                          "SET SESSION sql_mode = "
                          "'STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
                          "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"}) {
    if (!q.exec(QString::fromLatin1(sql))) fail(QString::fromLatin1(sql), q.lastError());
  }
  return b;
}

// Executes an already prepared and bound query, and fails with what as the label.
void run(QSqlQuery& q, const QString& what) {
  if (!q.exec()) fail(what, q.lastError());
}

}  // namespace

int barePost(const QStringList& args) {
  Bare b = connect(args);
  if (b.words.size() != 2) return 2;
  QFile file(b.words[0]);
  if (!file.open(QIODevice::ReadOnly)) return 2;
  qint64 number = b.words[1].toLongLong();
  // Counts the non-blank lines, rewinds the file and moves the start number up by that count times
  // the writer index. For example, 10,000 vouchers from 500,001 for writer 2 start at 520,001.
  if (const int writer = qEnvironmentVariableIntValue("TOLVEK_BENCH_WRITER"); writer > 0) {
    qint64 vouchers = 0;
    while (!file.atEnd()) vouchers += file.readLine().trimmed().isEmpty() ? 0 : 1;
    file.seek(0);
    number += writer * vouchers;
  }
  // Both statements are prepared once and bound again for every voucher.
  QSqlQuery row(b.db), note(b.db);
  if (!row.prepare(QStringLiteral(
          "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
          "VALOR, OK, HESAP) VALUES (?, ?, ?, ?, 1, 'YTL', 1, ?, ?, ?, ?, ?, ?)"))) {
    fail(QStringLiteral("tlvkc"), row.lastError());
  }
  if (!note.prepare(QStringLiteral("INSERT INTO tlvkx (Evrak, Izahat, Izahat2, Izahat3, Izahat4, "
                                   "Izahat5) VALUES (?, ?, ?, ?, ?, ?)"))) {
    fail(QStringLiteral("tlvkx"), note.lastError());
  }
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    if (line.trimmed().isEmpty()) continue;
    // Each non-blank line is one voucher object. Fields it lacks come out as empty strings or 0.
    const QJsonObject v = QJsonDocument::fromJson(line).object();
    const QDate date = QDate::fromString(v.value("ETarih").toString(), Qt::ISODate);
    const QString valueDate = v.value("VTarih").toString();
    // Binds and writes one account row. own is the row's account and other goes into HESAP. An
    // empty VTarih falls back to the document date.
    auto side = [&](const char* own, const char* other, double debit, double credit) {
      row.bindValue(0, v.value(own).toString());
      row.bindValue(1, date);
      row.bindValue(2, v.value("ComETip").toString());
      row.bindValue(3, number);
      row.bindValue(4, debit);
      row.bindValue(5, credit);
      row.bindValue(6, b.user);
      row.bindValue(7, valueDate.isEmpty() ? date : QDate::fromString(valueDate, Qt::ISODate));
      row.bindValue(8, v.value("EdOnay").toString(QStringLiteral("")));
      row.bindValue(9, v.value(other).toString());
      run(row, QStringLiteral("tlvkc"));
    };
    // Each voucher gets its own transaction with the debit row, the explanation and the credit row
    // in that order. All four share the current number.
    if (!b.db.transaction()) fail(QStringLiteral("BEGIN"), b.db.lastError());
    side("BorKod", "AlKod", v.value("BRTut").toDouble(), 0.0);
    const QJsonArray lines = v.value("MakIzahat").toArray();
    note.bindValue(0, number);
    // Fills the five explanation columns from MakIzahat, using an empty string where the array is
    // shorter.
    for (int i = 0; i < 5; ++i) note.bindValue(i + 1, lines.at(i).toString(QStringLiteral("")));
    run(note, QStringLiteral("tlvkx"));
    side("AlKod", "BorKod", 0.0, v.value("ALTut").toDouble());
    if (!b.db.commit()) fail(QStringLiteral("COMMIT"), b.db.lastError());
    // Only vouchers consume a number, so blank lines leave no gaps.
    ++number;
  }
  return 0;
}

int bareStatement(const QStringList& args) {
  Bare b = connect(args);
  if (b.words.size() != 3) return 2;
  QSqlQuery q(b.db);
  // Reading forward-only lets the driver move through the rows without keeping them for scrolling
  // back.
  q.setForwardOnly(true);
  // The row query of the statement as the account store writes it.
  if (!q.prepare(QStringLiteral(
          "SELECT tlvkc.*, tlvkx.IZAHAT, tlvkx.IZAHAT2 FROM tlvkc "
          "LEFT JOIN tlvkx ON tlvkc.EVRAK = tlvkx.EVRAK "
          "WHERE tlvkc.FIRMAKOD = :frkodu AND tlvkc.TARIH >= :tar1 AND tlvkc.TARIH <= :tar2"))) {
    fail(QStringLiteral("hazırlanamadı"), q.lastError());
  }
  q.bindValue(QStringLiteral(":frkodu"), b.words[0]);
  q.bindValue(QStringLiteral(":tar1"), QDate::fromString(b.words[1], Qt::ISODate));
  q.bindValue(QStringLiteral(":tar2"), QDate::fromString(b.words[2], Qt::ISODate));
  run(q, QStringLiteral("hesap dökümü"));
  // Reads every column of every row. It counts both the rows and the non-null values it touched,
  // and prints the two counts.
  const int columns = q.record().count();
  qint64 rows = 0;
  qint64 touched = 0;
  while (q.next()) {
    ++rows;
    for (int i = 0; i < columns; ++i) touched += q.value(i).isNull() ? 0 : 1;
  }
  std::printf("%lld %lld\n", static_cast<long long>(rows), static_cast<long long>(touched));
  return 0;
}

int bareReplay(const QStringList& args) {
  Bare b = connect(args);
  if (b.words.size() != 1) return 2;
  QFile file(b.words[0]);
  if (!file.open(QIODevice::ReadOnly)) return 2;
  // The file must be a JSON array of strings. Each string is sent as it stands.
  const QJsonArray statements = QJsonDocument::fromJson(file.readAll()).array();
  QSqlQuery q(b.db);
  q.setForwardOnly(true);
  qint64 rows = 0;
  for (const QJsonValue& statement : statements) {
    if (!q.exec(statement.toString())) fail(statement.toString().left(200), q.lastError());
    // Only results that return rows are read. Other statements count for nothing.
    if (q.isSelect()) {
      const int columns = q.record().count();
      while (q.next()) {
        for (int i = 0; i < columns; ++i) (void)q.value(i);
        ++rows;
      }
    }
    // Releases the result before the same query object runs the next statement.
    q.finish();
  }
  std::printf("%lld\n", static_cast<long long>(rows));
  return 0;
}

int bareOrderedPass(const QStringList& args) {
  Bare b = connect(args);
  QSqlQuery q(b.db);
  q.setForwardOnly(true);
  // No words are checked here. The rows are ordered by group and then by stock::kHistoryOrder.
  if (!q.exec(QStringLiteral("SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Fiyat, Giris, "
                             "Cikis, Indirim FROM tlvks ORDER BY GrupKodu, ") +
              QLatin1String(stock::kHistoryOrder))) {
    fail(QStringLiteral("sıralı geçiş"), q.lastError());
  }
  // Every row becomes a Movement held in the vector until the count is printed, so this mode also
  // pays for keeping the whole table in memory.
  std::vector<Movement> rows;
  while (q.next()) {
    Movement m;
    m.GrupKodu = q.value(0).toString();
    m.Tarih = q.value(1).toDate();
    m.EvrakTip = q.value(2).toString();
    m.EvrakNo = q.value(3).toLongLong();
    m.Sira = q.value(4).toLongLong();
    m.Fiyat = q.value(5).toDouble();
    m.Giris = q.value(6).toDouble();
    m.Cikis = q.value(7).toDouble();
    m.Indirim = q.value(8).toDouble();
    rows.push_back(std::move(m));
  }
  std::printf("%lld\n", static_cast<long long>(rows.size()));
  return 0;
}

}  // namespace tolvek::bench
