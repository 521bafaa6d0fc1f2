// The connection wrapper: transactions, the code-page refusal, NULL reads, server errors.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "data/Connection.h"
#include "data/Errors.h"
#include "data/NextRow.h"
#include "support/FreshDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;

namespace {
// Counts the rows of tlvkh through scalar; the tests use it to show that a rolled-back or refused
// write left nothing behind.
int accounts(Connection& c) { return c.scalar("SELECT COUNT(*) FROM tlvkh").toInt(); }
}  // namespace

TEST(Connection, ATransactionThatFailsHalfWayLeavesNothing) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  try {
    // The second insert repeats code 100, so exec throws before commit; tx is destroyed during
    // unwinding and rolls back the first insert as well.
    Transaction tx(c, "iki hesap yazılırken");
    c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES (:k, :t)", {{":k", "100"}, {":t", "KASA"}});
    c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES (:k, :t)",
           {{":k", "100"}, {":t", "TEKRAR"}});
    tx.commit();
    FAIL() << "the duplicate code must fail";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.serverMessage().contains("Duplicate entry")) << e.text().toStdString();
  }
  EXPECT_EQ(accounts(c), 0);
  // After the rollback the connection is no longer inside a unit, so later statements run on their
  // own.
  EXPECT_FALSE(c.inTransaction());

  // A refusal raised between statements rolls back just the same.
  try {
    // The '200' row goes in, then exec refuses the text holding "€" with an InputError. Because
    // the unit is left uncommitted, the '200' row is rolled back too.
    Transaction tx(c, "yazılırken");
    c.exec("INSERT INTO tlvkh (HESAPKOD) VALUES ('200')");
    c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES ('201', :t)",
           {{":t", QString("Fiyat 5 €")}});
    tx.commit();
  } catch (const InputError&) {
  }
  EXPECT_EQ(accounts(c), 0);
}

TEST(Connection, TextLatin5CannotHoldIsRefusedNamingTheCharacter) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  struct Case {
    QString text;
    QString named;
  };
  // Each case pairs a text with how the refusal names its first character that Latin-5 cannot
  // hold. Three expect the character in quotes; the third expects a code-point name instead.
  for (const Case& k :
       {Case{"Fiyat 5 €", "\"€\""}, Case{"Москва", "\"М\""},
        Case{QString::fromUtf8("Selam \xF0\x9F\x98\x80"), "U+1F600"}, Case{"Ðiş", "\"Ð\""}}) {
    try {
      c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES ('1', :t)", {{":t", k.text}});
      ADD_FAILURE() << "accepted " << k.text.toStdString();
    } catch (const InputError& e) {
      EXPECT_TRUE(e.text().contains(k.named)) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains("kaydedilemez")) << e.text().toStdString();
    }
  }
  // Every case was refused, so not one of the four inserts left a row.
  EXPECT_EQ(accounts(c), 0);

  const QString turkish = "ĞÜŞİÖÇ ğüşıöç âîû 'x' \"y\"";
  // The Turkish letters and both kinds of quote are bound as a parameter, and the SELECT must
  // return them unchanged.
  c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES ('1', :t)", {{":t", turkish}});
  EXPECT_EQ(c.scalar("SELECT TANIM FROM tlvkh").toString(), turkish);
  // Stored as single bytes, not as UTF-8.
  EXPECT_EQ(c.scalar("SELECT LENGTH(TANIM) FROM tlvkh").toInt(), turkish.size());
}

TEST(Connection, NullReadsAsEmptyTextAndZero) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("INSERT INTO tlvkh (HESAPKOD) VALUES ('100')");
  // The raw QSqlQuery shows that the stored value is NULL. The col helpers then turn that NULL
  // into an empty string and into 0.
  QSqlQuery q = c.exec("SELECT TANIM, LIMITB FROM tlvkh");
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(q.value(0).isNull());
  EXPECT_EQ(col::text(q, "TANIM"), "");
  EXPECT_EQ(col::number(q, "LIMITB"), 0.0);
}

TEST(Connection, StrictModeRefusesWhatWouldBeCutShort) {
  test::FreshDatabase db;
  // The 13-character code is longer than HESAPKOD holds. Under strict mode the server refuses it
  // with a DbError instead of cutting it short, so no row is kept.
  EXPECT_THROW(db.connection().exec("INSERT INTO tlvkh (HESAPKOD) VALUES (:k)",
                                    {{":k", QString("1234567890123")}}),
               DbError);
  EXPECT_EQ(accounts(db.connection()), 0);
}

// Each failure opens with a Turkish sentence that says what happened; the server's words follow.
TEST(Connection, ServerErrorsCarryTheServerMessage) {
  auto server = test::TestServer::instance().settings();

  // Each case copies the shared settings and changes one field, so only that field can cause the
  // failure.
  ConnectionSettings wrongPassword = server;
  wrongPassword.password = "yanlis";
  Connection a(wrongPassword);
  try {
    a.exec("SELECT 1");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.serverMessage().contains("Access denied")) << e.text().toStdString();
    EXPECT_TRUE(e.text().startsWith("Kullanıcı adı ya da şifre hatalı.")) << e.text().toStdString();
    // notConnected marks a failure to open a session, as opposed to a failure inside one.
    EXPECT_TRUE(e.notConnected());
  }

  ConnectionSettings nowhere = server;
  // The open is expected to fail here, and the message must name the host and port that were
  // tried.
  nowhere.port = 1;
  Connection b(nowhere);
  try {
    b.open();
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.text().startsWith("Veritabanı sunucusuna bağlanılamadı (127.0.0.1:1)"))
        << e.text().toStdString();
  }

  // Settings with an empty password must still connect and run a statement.
  Connection empty(test::TestServer::instance().emptyPasswordSettings());
  EXPECT_EQ(empty.scalar("SELECT 7").toInt(), 7);

  ConnectionSettings missing = server;
  missing.database = "tlvkd_yok";
  Connection d(missing);
  try {
    d.exec("SELECT 1");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.serverMessage().contains("Unknown database")) << e.text().toStdString();
    EXPECT_TRUE(e.text().startsWith("\"tlvkd_yok\" dönem veritabanı")) << e.text().toStdString();
    // Besides the server's words, the message names the command that creates the period database.
    EXPECT_TRUE(e.text().contains("tolvek-cli init-db")) << e.text().toStdString();
  }
}

TEST(Connection, ApplyDropsTheConnectionAndTheNextStatementReopens) {
  test::FreshDatabase db;
  Connection c(db.settings());
  c.exec("SELECT 1");
  EXPECT_TRUE(c.isConnected());
  // apply closes the session. The next scalar reopens it, and the checks show the new session gets
  // the same database and a strict sql_mode.
  c.apply(db.settings());
  EXPECT_FALSE(c.isConnected());
  EXPECT_EQ(c.scalar("SELECT DATABASE()").toString(), db.name());
  EXPECT_EQ(c.scalar("SELECT @@SESSION.sql_mode").toString().contains("STRICT_ALL_TABLES"), true);
}

// A report walks its rows with nextRow: the end of the rows is false, a cursor that stopped on an
// error raises it instead of passing for the end.
TEST(Connection, NextRowTellsTheEndOfTheRowsFromAFailedRead) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  c.exec("INSERT INTO tlvkh (HESAPKOD) VALUES ('100'), ('101')");
  QSqlQuery rows = c.exec("SELECT HESAPKOD FROM tlvkh ORDER BY HESAPKOD");
  QStringList read;
  while (nextRow(rows, "hesaplar okunurken")) read << col::text(rows, 0);
  EXPECT_EQ(read, (QStringList{"100", "101"}));

  // The query is built straight on the connection's QSqlDatabase, so the failed exec returns false
  // instead of throwing. nextRow must then tell that state apart from the end of the rows.
  QSqlQuery failed(QSqlDatabase::database(c.connectionName()));
  failed.setForwardOnly(true);
  EXPECT_FALSE(failed.exec("SELECT HESAPKOD FROM tlvk_yok"));
  try {
    nextRow(failed, "hesaplar okunurken");
    FAIL() << "a failed read must not end the rows quietly";
  } catch (const DbError& e) {
    EXPECT_EQ(e.doing(), "hesaplar okunurken");
    EXPECT_TRUE(e.serverMessage().contains("tlvk_yok")) << e.text().toStdString();
  }
  // A query that never ran has no rows to end either.
  QSqlQuery idle(QSqlDatabase::database(c.connectionName()));
  // A query that was never executed is active on no result, so nextRow raises rather than
  // returning false.
  EXPECT_THROW(nextRow(idle), DbError);
}

TEST(Connection, RowsThatStopOnAServerErrorAreAnErrorNotAShortList) {
  test::FreshDatabase db;
  // The subquery gives two rows from the 501st row on: the server fails half way through.
  const QString sql = QStringLiteral(
      "SELECT o.seq, (SELECT i.seq FROM seq_1_to_2 i WHERE i.seq = 1 OR o.seq > :from) "
      "FROM seq_1_to_1000 o ORDER BY o.seq");
  // The same SQL is run twice. First :from is bound as a parameter (prepared); then, with empty
  // Params, 500 is written into the text. Both paths must surface the error the server raises
  // part-way through the result.
  for (const Params& params : {Params{{":from", 500}}, Params{}}) {
    SCOPED_TRACE(params.empty() ? "sent as text" : "prepared");
    int rows = 0;
    const QString text = params.empty() ? QString(sql).replace(":from", "500") : sql;
    EXPECT_THROW(
        {
          QSqlQuery q = db.connection().exec(text, params, "okunurken");
          while (nextRow(q, "okunurken")) ++rows;
        },
        DbError);
    // Fewer than 1000 rows were counted before the throw, which shows the read stopped early and
    // did not finish quietly.
    EXPECT_LT(rows, 1000);
  }
}

// A session that writes many differently shaped statements (a day of documents of every length)
// keeps only a few of them prepared on the server: the server's statements are limited over all
// sessions, and a full server refuses every new one.
TEST(Connection, ASessionKeepsOnlyAFewOfItsWritesPrepared) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  // Reads the server-wide prepared statement count; -1 means the status row was missing.
  auto prepared = [&] {
    QSqlQuery q = c.exec("SHOW GLOBAL STATUS LIKE 'Prepared_stmt_count'");
    return q.next() ? q.value(1).toInt() : -1;
  };
  const int before = prepared();
  // Each pass adds one more row, so all 300 INSERTs have different placeholder lists. Together
  // they write 1+2+…+300 = 45150 rows, while the server's count may grow by at most 64.
  for (int rows = 1; rows <= 300; ++rows) {
    QString sql = "INSERT INTO tlvkx (Evrak, Izahat) VALUES ";
    Params values;
    for (int r = 0; r < rows; ++r) {
      sql += QString(r ? ",(:n%1, :t%1)" : "(:n%1, :t%1)").arg(r);
      values.emplace_back(QString(":n%1").arg(r), rows * 1000 + r);
      values.emplace_back(QString(":t%1").arg(r), QString("satır %1").arg(r));
    }
    c.exec(sql, values);
  }
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tlvkx").toInt(), 300 * 301 / 2);
  EXPECT_LE(prepared() - before, 64);
}
