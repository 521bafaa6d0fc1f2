// Units of work on a shared server: nesting, isolation, lost connections and the one save helper.
#include <gtest/gtest.h>

#include "data/Connection.h"
#include "data/DocumentSave.h"
#include "data/Errors.h"
#include "data/Fingerprint.h"
#include "support/FreshDatabase.h"
#include "support/OldDatabase.h"
#include "support/TestServer.h"

using namespace tolvek;

namespace {
int rows(Connection& c) { return c.scalar("SELECT COUNT(*) FROM tlvkh").toInt(); }

void addAccount(Connection& c, const QString& code) {
  c.exec("INSERT INTO tlvkh (HESAPKOD, TANIM) VALUES (:k, 'X')", {{":k", code}});
}

// Ends `victim`'s session from another one, as a server restart or a network cut would.
void cut(Connection& victim, const ConnectionSettings& settings) {
  Connection killer(settings);
  killer.exec(QStringLiteral("KILL CONNECTION %1").arg(victim.sessionId()));
}
}  // namespace

TEST(Units, InnerUnitsJoinTheOutermostWhichAloneCommits) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  // An inner unit's commit leaves its rows to the outer unit: the outer failure takes them too.
  try {
    Transaction outer(c, "dış");
    addAccount(c, "100");
    {
      Transaction inner(c, "iç");
      addAccount(c, "101");
      inner.commit();
    }
    EXPECT_TRUE(c.inTransaction());
    addAccount(c, "100");
    outer.commit();
    FAIL() << "the duplicate must fail";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), 1062);
  }
  EXPECT_EQ(rows(c), 0);

  // An inner unit left uncommitted (an early return) dooms the whole unit.
  try {
    Transaction outer(c, "dış");
    addAccount(c, "200");
    { Transaction inner(c, "iç"); }
    outer.commit();
    FAIL() << "the outer commit must refuse";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.text().contains("hiçbir şey yazılmadı")) << e.text().toStdString();
  }
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(rows(c), 0);
}

TEST(Units, SessionsReadCommitted) {
  test::FreshDatabase db;
  EXPECT_EQ(db.connection().scalar("SELECT @@SESSION.tx_isolation").toString(), "READ-COMMITTED");
}

TEST(Units, AfterALostConnectionOnlyReadsAreSentAgain) {
  test::FreshDatabase db;
  Connection c(db.settings());
  cut(c, db.settings());
  EXPECT_EQ(c.scalar("SELECT 7").toInt(), 7);

  cut(c, db.settings());
  try {
    addAccount(c, "100");
    FAIL() << "a write on a lost connection must not be sent again";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.lostConnection()) << e.code();
    EXPECT_TRUE(e.text().contains("bağlantı koptu")) << e.text().toStdString();
  }
  EXPECT_EQ(rows(db.connection()), 0);
  addAccount(c, "100");  // the next statement opens a new session
  EXPECT_EQ(rows(db.connection()), 1);
}

TEST(Units, ConnectionLostAtTheCommitSaysWhatBecameOfTheDocument) {
  test::FreshDatabase db;
  Connection c(db.settings());
  const DocumentSave save{documentLockKey(5), "Evrak 5 kaydedilirken",
                          [&] {
                            addAccount(c, "100");
                            cut(c, db.settings());
                          },
                          [&] { return rows(c) == 1; }};
  try {
    saveDocument(c, save);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.lostConnection());
    EXPECT_TRUE(e.text().startsWith("Evrak 5 kaydedilirken: ")) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains("evrak kaydedilmemiş")) << e.text().toStdString();
  }
  EXPECT_EQ(rows(db.connection()), 0);
  EXPECT_FALSE(c.inTransaction());
}

// What a cluster answers when another node's unit won (a deadlock, an error during COMMIT) or when
// the node is between two views of the cluster: the whole unit runs again; when it keeps being
// refused, the clerk hears in Turkish that nothing was written.
TEST(Units, ACollisionIsRunAgainWholeThenToldInTurkish) {
  struct Case {
    int code;
    const char* said;
  };
  const Case cases[] = {
      {1213, "çakıştı"},
      {1205, "çakıştı"},
      {1180, "çakıştı"},
      {1047, "başka bir sunucusuna"},
  };
  test::FreshDatabase db;
  Connection& c = db.connection();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    c.exec("DELETE FROM tlvkh");
    int runs = 0;
    auto refusedOnce = [&] {
      addAccount(c, "100");
      if (++runs == 1) throw DbError("Evrak 5 kaydedilirken", "refused", k.code);
    };
    saveDocument(c, {documentLockKey(5), "Evrak 5 kaydedilirken", refusedOnce});
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(rows(c), 1);

    auto alwaysRefused = [&] {
      addAccount(c, "200");
      throw DbError("Evrak 6 kaydedilirken", "refused", k.code);
    };
    try {
      saveDocument(c, {documentLockKey(6), "Evrak 6 kaydedilirken", alwaysRefused});
      FAIL() << "a unit refused every time must be reported";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.text().contains(QString::fromUtf8(k.said))) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains("yazılmadı")) << e.text().toStdString();
    }
    EXPECT_EQ(rows(c), 1);
    EXPECT_FALSE(c.inTransaction());
  }
}

TEST(Units, ConnectionLostOnTablesWithoutTransactionsDoesNotClaimNothingWasWritten) {
  const QString name = QStringLiteral("tlvkdkopuk");
  test::createWithoutKeys(name);
  const ConnectionSettings settings = test::TestServer::instance().settings(name);
  Connection c(settings);
  const DocumentSave save{documentLockKey(5), "Evrak 5 kaydedilirken",
                          [&] {
                            addAccount(c, "100");
                            cut(c, settings);
                            addAccount(c, "200");
                          },
                          [&] { return rows(c) == 2; }};
  try {
    saveDocument(c, save);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.lostConnection());
    EXPECT_TRUE(e.text().contains("bazı satırları yazılmış olabilir")) << e.text().toStdString();
    EXPECT_FALSE(e.text().contains("hiçbir satır")) << e.text().toStdString();
  }
  Connection reader(settings);
  EXPECT_EQ(rows(reader), 1);  // what the table kept of the cut save
}

// A document saved again with as many rows as it had, the connection lost after its rows went out:
// counting rows would call it stored whole; the rows stored are the old ones and the clerk must
// hear that it was not saved.
TEST(Units, ConnectionLostOnASameShapeResaveIsToldTheDocumentWasNotSaved) {
  test::FreshDatabase db;
  Connection c(db.settings());
  auto posting = [&](double amount) {
    c.exec("INSERT INTO tlvkc (FIRMAKOD, T, EVRAK, BORC) VALUES ('100.01', 'M', 5, :b)",
           {{":b", amount}});
  };
  DocumentSave first{documentLockKey(5), "Evrak 5 kaydedilirken", [&] {
                       posting(100);
                       posting(200);
                     }};
  first.rows = documentRows(5);
  first.loaded = Fingerprint();
  const Fingerprint loaded = saveDocument(c, first);
  EXPECT_EQ(loaded.rows(), 2);

  DocumentSave again{documentLockKey(5), "Evrak 5 kaydedilirken", [&] {
                       c.exec("DELETE FROM tlvkc WHERE EVRAK = 5");
                       posting(300);
                       posting(400);
                       cut(c, db.settings());
                     }};
  again.rows = documentRows(5);
  again.loaded = loaded;
  try {
    saveDocument(c, again);
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(e.lostConnection());
    EXPECT_TRUE(e.text().contains("evrak kaydedilmemiş")) << e.text().toStdString();
  }
  EXPECT_EQ(db.connection().scalar("SELECT SUM(BORC) FROM tlvkc").toDouble(), 300);
}
