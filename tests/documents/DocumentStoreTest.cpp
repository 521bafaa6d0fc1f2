// Purchase and sales documents as the store writes, reads and refuses them.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <thread>

#include "app/TDM.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "documents/Document.h"
#include "support/Builders.h"
#include "support/FreshDatabase.h"

using namespace tolvek;

namespace {

const QDate kDay(2026, 3, 10);

Document purchase() {
  Document d = documents::emptyDocument(DocumentSide::Purchase, kDay);
  d.header.FIRMAKOD = "320.001";
  d.header.TIP = "EUR";
  d.header.BELGE = "A-1234";
  d.header.ILGI = 77;
  // Saved before the document date, it is expected back as kDay once posted.
  d.header.VALOR = kDay.addDays(-3);  // raised to the date when posted
  d.header.IZAHAT = {"Fatura 'Mart'", "ikinci", "", "", "beşinci"};
  d.lines = {{"PMESE14", {}, 0, "EUR", 2, 100, 10, 18, 50, "Meşe"}};
  // These depot rows carry no date, approval or dispatch; the stored rows are expected with the
  // document's date, "E" and that date as dispatch.
  d.depot = {{"PMESE14", "B1200", {}, 0, 3, "", {}, 0.5, "Boy 1200"},
             {"PMESE14", "B1500", {}, 4, 2, "", {}, 0.625, "Boy 1500"}};
  documents::applyTotals(d);
  return d;
}

Document sale() {
  Document d = documents::emptyDocument(DocumentSide::Sale, kDay);
  d.header.FIRMAKOD = "120.001";
  d.header.TIP = "YTL";
  // With account rate 2 and document rate 3, the line of 100 counts as 100 × 3 / 2 = 150 in the
  // account.
  d.header.HESKUR = 2;
  d.header.KUR = 3;
  d.header.Adresg = {"Şantiye", "Blok 'B'", "İzmir"};
  d.header.Ek1 = "İş 42";
  d.lines = {{"KCAM50", kDay.addDays(5), 1, "", 1, 100, 0, 0, 0, "Çam"}};
  // Dispatch dates against the line date kDay + 5: the first is earlier, the second missing, the
  // third later.
  d.depot = {
      {"KCAM50", "B3000", kDay.addDays(5), 1, 4, "E", kDay.addDays(2), 0.015, ""},   // earlier
      {"KCAM50", "B4000", kDay.addDays(5), 1, 2, "H", {}, 0.02, ""},                 // none
      {"KCAM50", "B5000", kDay.addDays(5), 2, 1, "E", kDay.addDays(9), 0.025, ""}};  // later
  documents::applyTotals(d);
  return d;
}

// Joins each result row's columns with '|'; date-time values are cut to ISO dates so stored
// DATETIME columns compare as "2026-03-10".
QStringList rows(Connection& c, const QString& sql) {
  QSqlQuery q = c.exec(sql);
  QStringList out;
  while (q.next()) {
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i) {
      const QVariant v = q.value(i);
      values << (v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate)
                                                    : v.toString());
    }
    out << values.join('|');
  }
  return out;
}

// A fresh database with a company and the two accounts the fixtures use, the EUR supplier and the
// YTL customer.
struct Firm {
  Firm() {
    test::addCompany(db.connection(), "Firma");
    test::addAccount(db.connection(), "320.001", "Hanse Parkett", "EUR");
    test::addAccount(db.connection(), "120.001", "Akdeniz Yapı", "YTL");
  }
  test::FreshDatabase db;
  Connection& c() { return db.connection(); }
};

}  // namespace

TEST(DocumentStore, TotalsOfALineAndOfTwoRates) {
  Document d = purchase();
  // 2 × 100 less the discount of 10 gives 180.
  EXPECT_DOUBLE_EQ(documents::lineAmount(d.lines[0]), 180.0);
  const DocumentTotals t = documents::totals(d);
  EXPECT_NEAR(t.Toplam, 180.0, 1e-9);
  EXPECT_NEAR(t.KdvTut, 16.2, 1e-9);
  EXPECT_NEAR(t.amount, 196.2, 1e-9);                          // both rates 1
  EXPECT_NEAR(documents::totals(sale()).amount, 150.0, 1e-9);  // 100 at 3 in an account at 2
  // 3 × 0,5 + 2 × 0,625 = 1,5 + 1,25 = 2,75 over the product's depot rows.
  EXPECT_NEAR(documents::depotTotal(d, "PMESE14"), 3 * 0.5 + 2 * 0.625, 1e-12);
  EXPECT_DOUBLE_EQ(documents::depotRowTotal(d.depot[1]), 1.25);
}

TEST(DocumentStore, APurchaseAndASaleAreStoredInEveryColumnAndReadBack) {
  Firm f;
  Document p = purchase();
  // Saving a new document takes the next number and writes it, with the raised value date, back
  // into p.
  documents::save(f.c(), p, "ayse");
  EXPECT_EQ(p.header.EVRAK, 1);
  EXPECT_EQ(p.header.VALOR, kDay);
  EXPECT_EQ(rows(f.c(),
                 "SELECT FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, "
                 "USER_ID, VALOR, ILGI, BELGE, OK, HESAP FROM tlvkc"),
            QStringList{"320.001|2026-03-10|1|1|1|EUR|1|0|196.2|ayse|2026-03-10|77|A-1234||"});
  // The notes row is keyed by the number; empty notes are stored as empty columns, keeping the
  // fifth in its place.
  EXPECT_EQ(rows(f.c(), "SELECT * FROM tlvkx"), QStringList{"1|Fatura 'Mart'|ikinci|||beşinci"});
  EXPECT_EQ(rows(f.c(),
                 "SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, "
                 "Giris, Cikis, Indirim, Kdv, Kalitein FROM tlvks"),
            QStringList{"PMESE14|2026-03-10|1|1|0|320.001|EUR|100|2|0|10|18|50"});
  EXPECT_EQ(rows(f.c(),
                 "SELECT GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, "
                 "Cikis, Onay, Sevk FROM tlvkd ORDER BY UrunKodu"),
            (QStringList{"PMESE14|B1200|2026-03-10|1|0|320.001|0.5|3|0|E|2026-03-10",
                         "PMESE14|B1500|2026-03-10|1|4|320.001|0.625|2|0|E|2026-03-10"}));
  // A purchase has no delivery address, so no delivery row is written.
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkg").toInt(), 0);

  Document s = sale();
  documents::save(f.c(), s, "mehmet");
  EXPECT_EQ(s.header.EVRAK, 2);
  EXPECT_EQ(rows(f.c(), "SELECT TARIH, T, BORC, ALACAK, VALOR FROM tlvkc WHERE EVRAK = 2"),
            QStringList{"2026-03-10|5|150|0|2026-03-10"});
  EXPECT_EQ(rows(f.c(), "SELECT * FROM tlvkg"), QStringList{"2|Şantiye|Blok 'B'|İzmir|İş 42"});
  // A line keeps its own date; a dispatch date earlier than the row or missing becomes the row's.
  EXPECT_EQ(rows(f.c(), "SELECT Tarih, Giris, Cikis FROM tlvks WHERE EvrakNo = 2"),
            QStringList{"2026-03-15|0|1"});
  EXPECT_EQ(
      rows(f.c(),
           "SELECT UrunKodu, Tarih, Sira, Giris, Cikis, Onay, Sevk FROM tlvkd "
           "WHERE EvrakNo = 2 ORDER BY UrunKodu"),
      (QStringList{"B3000|2026-03-15|1|0|4|E|2026-03-15", "B4000|2026-03-15|1|0|2|H|2026-03-15",
                   "B5000|2026-03-15|2|0|1|E|2026-03-19"}));

  // Read back: the chart's name and currency, the unchanged values, the amount recomputed.
  f.c().exec("UPDATE tlvkc SET ALACAK = 1 WHERE EVRAK = 1");
  const documents::Loaded back = documents::load(f.c(), DocumentSide::Purchase, 1, kDay);
  ASSERT_TRUE(back.found);
  const Document& b = back.document;
  EXPECT_EQ(b.header.TANIM, "Hanse Parkett");
  EXPECT_EQ(b.header.BELGE, "A-1234");
  EXPECT_EQ(b.header.ILGI, 77);
  EXPECT_EQ(b.header.IZAHAT[0], "Fatura 'Mart'");
  EXPECT_NEAR(b.header.amount, 196.2, 1e-9);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_EQ(b.lines[0].Indirim, 10);
  EXPECT_EQ(b.lines[0].Miktar, 2);
  ASSERT_EQ(b.depot.size(), 2u);
  EXPECT_EQ(b.depot[1].Sira, 4);
  const Document s2 = documents::load(f.c(), DocumentSide::Sale, 2, kDay).document;
  EXPECT_EQ(s2.header.Adresg[1], "Blok 'B'");
  // The sale's account has no address card; the address fields stay empty.
  EXPECT_EQ(s2.header.ADRES1, "");  // no address card: nothing of another firm's
  EXPECT_EQ(s2.depot[2].Sevk, kDay.addDays(9));

  // Posting it again under its number replaces its rows, keeping the number.
  Document again = back.document;
  again.lines[0].Miktar = 5;
  // Saved again under number 1, its rows are replaced: one header row and the new quantity 5, with
  // the counter still at 2.
  documents::save(f.c(), again, "ayse");
  EXPECT_EQ(again.header.EVRAK, 1);
  EXPECT_EQ(f.c().scalar("SELECT Giris FROM tlvks WHERE EvrakNo = 1").toDouble(), 5);
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = 1").toInt(), 1);
  EXPECT_EQ(lastNumber(f.c()), 2);
}

TEST(DocumentStore, LoadingAnUnissuedAnEmptyOrAnotherKindsNumber) {
  Firm f;
  Document s = sale();
  documents::save(f.c(), s, "x");  // number 1
  // Number 2 is issued by the counter but nothing is saved under it.
  takeNextNumber(f.c());           // number 2, issued and empty
  // Number 3 is above the last issued number and is refused.
  auto above = documents::load(f.c(), DocumentSide::Purchase, 3, kDay);
  EXPECT_EQ(above.refusal->text, "Evrak No Geçersiz !");
  auto empty = documents::load(f.c(), DocumentSide::Sale, 2, kDay);
  EXPECT_FALSE(empty.refusal);
  EXPECT_FALSE(empty.found);
  EXPECT_EQ(empty.document.header.EVRAK, 2);
  // An issued but empty number loads as a new document of the asked side, kind "5" for a sale,
  // without a refusal.
  EXPECT_EQ(empty.document.header.T, "5");
  auto other = documents::load(f.c(), DocumentSide::Purchase, 1, kDay);
  // Number 1 is a sale; asked for as a purchase it is refused as used elsewhere.
  EXPECT_EQ(other.refusal->text, "Bu Evrak Nosu Farklı bir Kayıtta Kullanılıyor !");
}

TEST(DocumentStore, SaveRefusalsOfEachSide) {
  struct Case {
    const char* what;
    DocumentSide side;
    const char* rights;
    bool closed;
    bool locked;
    const char* said;  // "" when silent
  };
  // Each rights string differs from the full one in one character: the first drops to 2 for the
  // locked cases, the second to 1 for the purchase reader and the fourth to 1 for the sale reader.
  const Case cases[] = {
      {"purchase, closed", DocumentSide::Purchase, "3333333333000000", true, false,
       "Dönem Kapatıldı. Bu işlemi için yetkiniz yok !"},
      {"purchase, locked", DocumentSide::Purchase, "2333333333000000", false, true,
       "Evrak Kilitli. Bu işlemi için yetkiniz yok !"},
      {"purchase, reader", DocumentSide::Purchase, "3133333333000000", false, false,
       "Bu işlemi için yetkiniz yok !"},
      {"sale, closed", DocumentSide::Sale, "3333333333000000", true, false, ""},
      {"sale, locked", DocumentSide::Sale, "2333333333000000", false, true, ""},
      {"sale, reader", DocumentSide::Sale, "3331333333000000", false, false,
       "Bu işlemi için yetkiniz yok !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDM dm;
    dm.rights = c.rights;
    dm.periodClosed = c.closed;
    const Document d = c.side == DocumentSide::Purchase ? purchase() : sale();
    const auto refused = documents::checkSave(d, dm, c.locked);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, QString::fromUtf8(c.said));
    // A refusal is silent exactly when it carries no text, as for the closed and locked sales.
    EXPECT_EQ(refused->silent, *c.said == 0);
  }
  TDM dm;
  dm.rights = "3333333333000000";
  // A user of level 3 posts a locked document; without an account, a kind or a line, silence.
  EXPECT_FALSE(documents::checkSave(purchase(), dm, true));
  Document noAccount = sale();
  noAccount.header.FIRMAKOD.clear();
  Document wrongKind = sale();
  wrongKind.header.T = "1";
  Document noLine = purchase();
  noLine.lines.clear();
  for (const Document& d : {noAccount, wrongKind, noLine}) {
    const auto refused = documents::checkSave(d, dm, false);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->silent);
  }
  Document euro = purchase();
  euro.header.IZAHAT[1] = "100 €";
  // A euro sign in a note is refused with a message, not silently.
  EXPECT_FALSE(documents::checkSave(euro, dm, false)->silent);
}

TEST(DocumentStore, ASaveFailingAtItsLastInsertLeavesTheOldDocument) {
  Firm f;
  Document p = purchase();
  documents::save(f.c(), p, "x");
  // The trigger raises an error only for the depot row coded BOZUK, so the save fails at its last
  // insert.
  f.c().exec(
      "CREATE TRIGGER kirik BEFORE INSERT ON tlvkd FOR EACH ROW "
      "IF NEW.UrunKodu = 'BOZUK' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bozuk'; END IF");
  Document changed = p;
  changed.lines[0].Miktar = 9;
  changed.depot.push_back({"PMESE14", "BOZUK", {}, 0, 1, "", {}, 1, ""});
  EXPECT_THROW(documents::save(f.c(), changed, "x"), DbError);
  // The failed save is rolled back: the old quantity 2, two depot rows and one header row remain.
  EXPECT_EQ(f.c().scalar("SELECT Giris FROM tlvks WHERE EvrakNo = 1").toDouble(), 2);
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkd WHERE EvrakNo = 1").toInt(), 2);
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = 1").toInt(), 1);
}

TEST(DocumentStore, TwoWorkstationsSavingAtOnce) {
  Firm f;
  const ConnectionSettings settings = f.db.settings();
  // Runs work on two threads, each with its own connection; a Failure thrown in a thread is kept
  // in that thread's slot and both slots must stay empty.
  auto together = [&](const std::function<void(Connection&, int)>& work) {
    std::vector<std::thread> threads;
    std::vector<std::string> failures(2);
    for (int w = 0; w < 2; ++w) {
      threads.emplace_back([&, w] {
        Connection c(settings);
        try {
          work(c, w);
        } catch (const Failure& e) {
          failures[w] = e.text().toStdString();
        }
      });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
  };
  // New documents: each stored whole under its own number.
  together([](Connection& c, int w) {
    for (int i = 0; i < 20; ++i) {
      Document d = w ? sale() : purchase();
      documents::save(c, d, "x");
    }
  });
  EXPECT_EQ(f.c().scalar("SELECT COUNT(DISTINCT EVRAK) FROM tlvkc").toInt(), 40);
  // Purchases carry 2 depot rows and sales 3, so 20 × 2 + 20 × 3 = 100.
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkd").toInt(), 20 * 2 + 20 * 3);
  // One number from both: the rows are one document's, never a mix.
  takeNextNumber(f.c());
  const qint64 n = lastNumber(f.c());
  together([n](Connection& c, int w) {
    for (int i = 0; i < 20; ++i) {
      Document d = purchase();
      d.header.EVRAK = n;
      d.lines[0].Fiyat = 100 + w;
      // Workstation 0 saves price 100 with 2 depot rows, workstation 1 price 101 with 1, so the
      // stored rows show whose save they came from.
      d.depot.resize(w ? 1 : 2);
      documents::save(c, d, QStringLiteral("w%1").arg(w));
    }
  });
  const QString who =
      f.c().scalar("SELECT USER_ID FROM tlvkc WHERE EVRAK = :n", {{":n", n}}).toString();
  // The user on the single header row names the last saver; the price and the depot count must be
  // that same workstation's.
  const int w = who == "w1" ? 1 : 0;
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkc WHERE EVRAK = :n", {{":n", n}}).toInt(), 1);
  EXPECT_EQ(f.c().scalar("SELECT Fiyat FROM tlvks WHERE EvrakNo = :n", {{":n", n}}).toDouble(),
            100 + w);
  EXPECT_EQ(f.c().scalar("SELECT COUNT(*) FROM tlvkd WHERE EvrakNo = :n", {{":n", n}}).toInt(),
            w ? 1 : 2);
}

TEST(DocumentStore, DeletingRemovesEveryTable) {
  Firm f;
  Document s = sale();
  documents::save(f.c(), s, "x");
  documents::remove(f.c(), s.header.EVRAK);
  // Removing the sale must leave no row in the header, notes, delivery, line or depot table.
  for (const char* table : {"tlvkc", "tlvkx", "tlvkg", "tlvks", "tlvkd"}) {
    EXPECT_EQ(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0)
        << table;
  }
}
