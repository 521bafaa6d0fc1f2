// Two workstations on one document or card: a save or a delete over rows another workstation
// changed since they were read is refused, nothing written; a number held for a new document and
// used meanwhile is refused the same way.
#include <QTest>
#include <functional>

#include "../stock/StockRows.h"
#include "DocumentDesk.h"
#include "accounts/Account.h"
#include "accounts/screens/THesapPlan.h"
#include "app/Company.h"
#include "data/DocumentCounter.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "stock/StockOpening.h"
#include "support/CliRunner.h"
#include "vouchers/Voucher.h"

using namespace tolvek;
using test::DocumentDesk;

namespace {

const QDate kToday(2026, 3, 10);

// Every stored row of the tables a save can touch, to show that a refused one wrote nothing.
QStringList everything(Connection& c) {
  QStringList out;
  for (const char* table :
       {"tlvka", "tlvkb", "tlvkc", "tlvkd", "tlvkg", "tlvkh", "tlvkp", "tlvks", "tlvku", "tlvkx"}) {
    out << test::rowsOf(c, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
  }
  out.sort();
  return out;
}

}  // namespace

// What a screen read, another workstation changed, and this workstation's save over it: for every
// document and card a screen loads. The other workstation's change is a plain statement: any
// program may have made it.
TEST(OtherWorkstation, ASaveOrDeleteOverRowsChangedSinceTheyWereReadIsRefusedWritingNothing) {
  test::FreshDatabase db;
  Connection& mine = db.connection();
  test::addCompany(mine, "Yıldız Parke");
  const auto posted = test::postJson(db.name(), R"([
    {"kind": "account", "HESAPKOD": "120.001", "TANIM": "Akdeniz Yapı", "TIP": "YTL"},
    {"kind": "account", "HESAPKOD": "100.01", "TANIM": "Kasa", "TIP": "YTL"},
    {"kind": "opening", "FIRMAKOD": "120.001", "BORC": 500},
    {"kind": "machine", "MakKodu": "PLN", "MakAdi": "Planya", "MakFiyat": 1},
    {"kind": "group", "GrupKodu": "KERESTE", "Tanim": "Kereste"},
    {"kind": "group", "GrupKodu": "LAMEL", "Tanim": "Lamel"},
    {"kind": "product", "GrupKodu": "KERESTE", "UrunKodu": "K0001", "Tanim": "Boy 2 m",
     "BirimMik": 0.5},
    {"kind": "product", "GrupKodu": "LAMEL", "UrunKodu": "L0001", "Tanim": "Lamel 40",
     "BirimMik": 0.1},
    {"kind": "stock-opening", "GrKodu": "KERESTE", "GFiyat": 8, "GToplam": 50,
     "lines": [{"DepKodu": "K0001", "MevAd": 100}]},
    {"kind": "voucher", "ETarih": "2026-02-01", "BorKod": "100.01", "BRTut": 100,
     "AlKod": "120.001"},
    {"kind": "purchase", "FIRMAKOD": "120.001", "TARIH": "2026-02-01",
     "lines": [{"GrupKodu": "KERESTE", "Fiyat": 8, "Miktar": 5,
                "depot": [{"UrunKodu": "K0001", "Miktar": 10}]}]},
    {"kind": "production", "ETarih": "2026-02-03", "CTarih": "2026-02-03", "GTarih": "2026-02-04",
     "Makine": "PLN",
     "CikG": [{"GrupKodu": "KERESTE", "lines": [{"UrunKodu": "K0001", "Cikis": 20}]}],
     "GirG": [{"GrupKodu": "LAMEL", "lines": [{"UrunKodu": "L0001", "Giris": 100}]}]}
  ])");
  ASSERT_EQ(posted.status, 0) << posted.err.toStdString();
  ASSERT_TRUE(posted.out.endsWith("voucher 1\npurchase 2\nproduction 3\n"))
      << posted.out.toStdString();
  Connection theirs(db.settings());

  // `read` reads as a screen does and keeps what the save needs; `save` saves over it from this
  // workstation; `change` is the other workstation's statement in between.
  struct Case {
    const char* name;
    std::function<std::function<void()>()> read;
    QStringList change;
    const char* said;
  };
  const Case cases[] = {
      {"voucher",
       [&] {
         auto l = vouchers::load(mine, 1);
         return [&, l] {
           Voucher v = *l.voucher;
           v.debit.amount = v.credit.amount = 150;
           vouchers::save(mine, v, "BEN", l.fingerprint);
         };
       },
       {"UPDATE tlvkx SET Izahat = 'onlar' WHERE Evrak = 1"},
       "değiştirilmiş"},
      {"voucher deleted",
       [&] {
         auto l = vouchers::load(mine, 1);
         return [&, l] { vouchers::remove(mine, 1, l.fingerprint); };
       },
       {"UPDATE tlvkc SET BORC = 99 WHERE EVRAK = 1 AND BORC > 0"},
       "değiştirilmiş"},
      {"purchase",
       [&] {
         auto l = documents::load(mine, DocumentSide::Purchase, 2, kToday);
         return [&, l]() mutable {
           l.document.lines[0].Fiyat = 9;
           documents::save(mine, l.document, "BEN", l.fingerprint);
         };
       },
       {"UPDATE tlvkd SET Giris = 12 WHERE EvrakNo = 2"},
       "değiştirilmiş"},
      {"purchase deleted",
       [&] {
         auto l = documents::load(mine, DocumentSide::Purchase, 2, kToday);
         return [&, l] { documents::remove(mine, 2, l.fingerprint); };
       },
       {"UPDATE tlvkc SET BELGE = 'F-2' WHERE EVRAK = 2"},
       "değiştirilmiş"},
      {"purchase gone",
       [&] {
         auto l = documents::load(mine, DocumentSide::Purchase, 2, kToday);
         return [&, l]() mutable { documents::save(mine, l.document, "BEN", l.fingerprint); };
       },
       {"DELETE FROM tlvkc WHERE EVRAK = 2", "DELETE FROM tlvkx WHERE Evrak = 2",
        "DELETE FROM tlvks WHERE EvrakNo = 2", "DELETE FROM tlvkd WHERE EvrakNo = 2"},
       "silinmiş"},
      {"slip repriced",
       [&] {
         auto l = production::loadSlip(mine, 3, Slip{}, kToday);
         return
             [&, l]() mutable { production::saveSlip(mine, l.slip, "BEN", "YTL", l.fingerprint); };
       },
       {"UPDATE tlvks SET Fiyat = Fiyat + 1 WHERE EvrakNo = 3"},
       "değiştirilmiş"},
      {"account card",
       [&] {
         const Fingerprint f = accounts::cardFingerprint(mine, "120.001");
         return [&, f] {
           Account a = *accounts::find(mine, "120.001");
           a.TANIM = "Benim Adım";
           accounts::save(mine, a, f);
         };
       },
       {"UPDATE tlvkh SET LIMITB = 1000 WHERE HESAPKOD = '120.001'"},
       "değiştirilmiş"},
      {"new account card",
       [&] {
         const Fingerprint f = accounts::cardFingerprint(mine, "120.002");
         return [&, f] { accounts::save(mine, {"120.002", "YTL", "", "Benim", "", 0, 0}, f); };
       },
       {"INSERT INTO tlvkh (HESAPKOD, TIP, TANIM) VALUES ('120.002', 'YTL', 'Onların')"},
       "hazırlarken"},
      {"group card",
       [&] {
         const Fingerprint f = stock::groupFingerprint(mine, "LAMEL");
         return [&, f] {
           Group g = *stock::findGroup(mine, "LAMEL");
           g.KDV = 8;
           stock::saveGroup(mine, g, f);
         };
       },
       {"UPDATE tlvku SET Tanim = 'Lamel 40' WHERE GrupKodu = 'LAMEL'"},
       "değiştirilmiş"},
      {"product card",
       [&] {
         const Fingerprint f = stock::productFingerprint(mine, "LAMEL", "L0001");
         return [&, f] { stock::saveProduct(mine, {"LAMEL", "L0001", "Lamel 41", 41, 0.1}, f); };
       },
       {"UPDATE tlvkp SET BirimMik = 0.2 WHERE UrunKodu = 'L0001'"},
       "değiştirilmiş"},
      {"machine",
       [&] {
         const Fingerprint f = production::machineFingerprints(mine).at("PLN");
         return [&, f] { production::saveMachine(mine, {"PLN", "Planya 2", 2}, f); };
       },
       {"UPDATE tlvkb SET MakFiyat = 3 WHERE MakKodu = 'PLN'"},
       "değiştirilmiş"},
      {"machine deleted",
       [&] {
         const Fingerprint f = production::machineFingerprints(mine).at("PLN");
         return [&, f] { production::removeMachine(mine, "PLN", f); };
       },
       {"UPDATE tlvkb SET MakAdi = 'Planya 3' WHERE MakKodu = 'PLN'"},
       "değiştirilmiş"},
      {"company",
       [&] {
         const Fingerprint f = company::fingerprint(mine);
         return [&, f] {
           Company c = *company::load(mine);
           c.SEHIR = "İzmir";
           company::save(mine, c, f);
         };
       },
       {"UPDATE tlvka SET TELEFON1 = '555'"},
       "değiştirilmiş"},
      {"account opening",
       [&] {
         const Fingerprint f = accounts::openingFingerprint(mine, "120.001");
         return [&, f] {
           accounts::OpeningBalance o = *accounts::opening(mine, "120.001");
           o.amount = 700;
           accounts::saveOpening(mine, o, "BEN", f);
         };
       },
       {"UPDATE tlvkc SET BORC = 600 WHERE EVRAK = 0"},
       "değiştirilmiş"},
      {"stock opening",
       [&] {
         const Fingerprint f = stock::openingFingerprint(mine, "KERESTE");
         return [&, f] {
           StockOpening o = stock::storedOpening(mine, "KERESTE");
           o.GFiyat = 9;
           stock::saveOpening(mine, o, f);
         };
       },
       {"UPDATE tlvkd SET Giris = 90 WHERE EvrakNo = 0"},
       "değiştirilmiş"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto save = k.read();
    for (const QString& sql : k.change) theirs.exec(sql);
    const QStringList before = everything(theirs);
    try {
      save();
      ADD_FAILURE() << "the save over another workstation's change must be refused";
    } catch (const ChangedElsewhere& e) {
      EXPECT_TRUE(e.text().contains(QString::fromUtf8(k.said))) << e.text().toStdString();
      EXPECT_TRUE(e.text().contains("başka bir iş istasyonunda")) << e.text().toStdString();
    }
    EXPECT_EQ(everything(theirs), before);
    EXPECT_FALSE(mine.inTransaction());
  }

  // Read again, the save goes through: what was refused was only the stale view. What it wrote
  // is what the screen has read from then on.
  const auto l = vouchers::load(mine, 1);
  const Fingerprint written = vouchers::save(mine, *l.voucher, "BEN", l.fingerprint);
  EXPECT_EQ(written, vouchers::load(mine, 1).fingerprint);
  EXPECT_NE(written, l.fingerprint);  // USER_ID
  vouchers::save(mine, *l.voucher, "BEN", written);
}

// Two clerks at the purchase screen on one document: the one who saves second has not seen the
// first one's change, and neither his save nor his delete may undo it.
TEST(OtherWorkstation, ThePurchaseScreenRefusesToSaveOrDeleteOverAnotherClerksSave) {
  DocumentDesk d(DocumentSide::Purchase);
  ASSERT_TRUE(d.show());
  d.account("320.001");
  d.addLine("PMESE14");
  d.typeLine(DocumentLinesModel::Column::Fiyat, "100");
  d.typeLine(DocumentLinesModel::Column::Miktar, "2");
  d.screen->ButKayClick();
  const qint64 number = d.header().EVRAK;
  ASSERT_EQ(number, 1);

  ASSERT_TRUE(d.show(number));
  // The other clerk opens the same purchase, changes the price and saves first.
  auto theirs = documents::load(d.c(), DocumentSide::Purchase, number, test::kDay);
  theirs.document.lines[0].Fiyat = 120;
  documents::save(d.c(), theirs.document, "DIGER", theirs.fingerprint);
  const QStringList saved = d.rows();

  d.typeLine(DocumentLinesModel::Column::Miktar, "3");
  d.screen->ButKayClick();
  EXPECT_EQ(d.shell.ui.messages.back().caption, "U Y A R I");
  EXPECT_TRUE(
      d.shell.ui.lastText().startsWith("1 numaralı evrak siz açtıktan sonra başka bir iş "
                                       "istasyonunda değiştirilmiş."))
      << d.shell.ui.lastText().toStdString();
  EXPECT_EQ(d.rows(), saved);
  EXPECT_EQ(d.doc().lines[0].Miktar, 3);  // the clerk's typing stays to be looked at

  d.shell.ui.answers = {Answer::Yes};
  d.screen->ButKaySilClick();
  EXPECT_TRUE(d.shell.ui.lastText().contains("değiştirilmiş"))
      << d.shell.ui.lastText().toStdString();
  EXPECT_EQ(d.rows(), saved);

  // Opened again, it is the other clerk's purchase, and this clerk's change goes in over it.
  ASSERT_TRUE(d.show(number));
  EXPECT_EQ(d.doc().lines[0].Fiyat, 120);
  d.typeLine(DocumentLinesModel::Column::Miktar, "3");
  d.screen->ButKayClick();
  EXPECT_EQ(d.c().scalar("SELECT Giris FROM tlvks WHERE EvrakNo = 1").toDouble(), 3);
  // Saved again from the same screen: its own save is no other workstation's.
  d.screen->ButKayClick();
  EXPECT_EQ(d.shell.ui.lastText(), "Evrak Kayıt İşlemi Tamamlandı !");
}

// The voucher screen takes its number when the clerk starts a new voucher; a purchase opened on
// that still empty number and saved first is not overwritten by the voucher.
TEST(OtherWorkstation, AVouchersHeldNumberUsedMeanwhileByAPurchaseIsRefused) {
  DocumentDesk d(DocumentSide::Purchase);
  TDekont* v = d.shell.program->dekont;
  v->openModal();
  v->ButYeniClick();
  const qint64 number = v->ENo->text().toLongLong();
  ASSERT_GE(number, 1);

  auto purchase = documents::load(d.c(), DocumentSide::Purchase, number, test::kDay);
  ASSERT_FALSE(purchase.found);
  purchase.document.header.FIRMAKOD = "320.001";
  purchase.document.lines.push_back({"PMESE14", test::kDay, 0, "", 2, 100, 0, 18, 0, ""});
  documents::save(d.c(), purchase.document, "DIGER", purchase.fingerprint);
  const QStringList saved = d.rows();

  d.saveVoucher("120.001", "320.001", 100);
  EXPECT_EQ(d.shell.ui.messages.back().caption, "U Y A R I");
  EXPECT_TRUE(d.shell.ui.lastText().contains("siz hazırlarken başka bir iş istasyonunda"))
      << d.shell.ui.lastText().toStdString();
  EXPECT_EQ(d.rows(), saved);
}

// A card refused over another clerk's save shows what is stored now: the clerk changes that, and
// the next save goes in over it.
TEST(OtherWorkstation, ARefusedCardShowsTheStoredCardAgain) {
  DocumentDesk d(DocumentSide::Purchase);
  THesapPlan* card = d.shell.program->hesapPlan;
  ASSERT_TRUE(card->FormShow());
  card->HesKod->setText("120.001");
  card->HesKodExit();
  ASSERT_EQ(card->HesAdi->text(), "Akdeniz Yapı");
  d.c().exec("UPDATE tlvkh SET TANIM = 'Akdeniz Yapı A.Ş.' WHERE HESAPKOD = '120.001'");
  card->HesAdi->setText("Akdeniz İnşaat");
  card->ButKayClick();
  EXPECT_EQ(d.shell.ui.messages.back().caption, "U Y A R I");
  EXPECT_TRUE(d.shell.ui.lastText().endsWith(msg::cardShownAgain))
      << d.shell.ui.lastText().toStdString();
  EXPECT_EQ(card->HesAdi->text(), "Akdeniz Yapı A.Ş.");
  auto stored = [&] {
    return d.c().scalar("SELECT TANIM FROM tlvkh WHERE HESAPKOD = '120.001'").toString();
  };
  EXPECT_EQ(stored(), "Akdeniz Yapı A.Ş.");
  card->HesAdi->setText("Akdeniz İnşaat");
  card->ButKayClick();
  EXPECT_EQ(stored(), "Akdeniz İnşaat");
}
