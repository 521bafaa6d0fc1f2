// Production slips read, priced and written as one unit, and the rules of editing one.
#include <gtest/gtest.h>

#include "../stock/StockRows.h"
#include "app/TDM.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "production/CostUpdate.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "support/Builders.h"
#include "support/CliRunner.h"
#include "support/FreshDatabase.h"

using namespace tolvek;
using namespace tolvek::production;

namespace {

// Exercises the production slip against a fresh database, with kDay as the slip's day. The helpers
// seed stock movements, product cards and the document counter, and sample() builds one slip whose
// consumed and produced halves each hold groups and lines. Most tests save with saveSlip. The save
// numbers the slip from the counter, prices the consumed groups from their movement history and
// spreads that cost over the produced quantity. The tests then check the rows written to tlvkc,
// tlvkx, tlvkg, tlvks and tlvkd, or read them back with loadSlip, while the editing, access and
// completeness rules are called directly on Slip values. The last test posts the same kind of slip
// as JSON through tolvek-cli.
const QDate kDay(2026, 3, 10);

// Adds one stock movement to a group's history. The price comes before the quantities here, so the
// arguments are passed to test::move reordered. sira sets the row's place among rows of the same
// day, which the MDF rows below rely on.
void movement(Connection& c, const QString& group, const QDate& day, const char* type,
              qint64 number, qint64 sira, double price, double in, double out,
              double discount = 0) {
  Movement m = test::move(type, number, in, out, price, discount, day);
  m.Sira = sira;
  test::addMovement(c, group, m);
}

// Adds a product card and sets its Tm1 column to 1200, which the depot chooser later shows as the
// piece's Boy.
void product(Connection& c, const QString& group, const QString& code, double unit) {
  test::addProduct(c, group, code, unit);
  c.exec("UPDATE tlvkp SET Tm1 = 1200 WHERE GrupKodu = :g AND UrunKodu = :u",
         {{":g", group}, {":u", code}});
}

// Leaves tlvkq with the single value `to`. A slip saved afterwards takes the next number (a
// counter of 3 gives slip 4 below), and loadSlip refuses numbers above it as too large.
void raiseCounter(Connection& c, qint64 to) {
  c.exec("DELETE FROM tlvkq");
  c.exec("INSERT INTO tlvkq (SIRA) VALUES (:s)", {{":s", static_cast<double>(to)}});
}

// Builds one line of Adet pieces, each of BirimMik units. recomputeGroups sums Adet × BirimMik per
// group code, so 2 pieces of 3 give an MDF group of 6.
SlipLine line(const QString& group, const QString& code, double pieces, double unit) {
  SlipLine l;
  l.GrupKodu = group;
  l.UrunKodu = code;
  l.Adet = pieces;
  l.BirimMik = unit;
  return l;
}

// One slip of machine "PLN": 10 pieces of 10 m³ timber in, lamellas of 30 and 70 out.
Slip sample() {
  Slip s;
  s.ETarih = kDay;
  s.CTarih = kDay;
  s.GTarih = kDay.addDays(1);
  s.Makine = "PLN";
  // Apostrophes, angle brackets and Turkish letters in the free texts show that the save and the
  // read back carry them unchanged.
  s.EditIz1 = "Açıklama 'bir'";
  s.EditIz2 = "İkinci";
  s.Edit1 = "Serbest <1>";
  s.Edit4 = "ek";
  s.consumed.groups = {{"KERESTE"}};
  s.consumed.lines = {line("KERESTE", "K0001", 6, 10), line("KERESTE", "K0002", 4, 10)};
  s.produced.groups = {{"LAMEL"}, {"LAMEL2"}};
  s.produced.lines = {line("LAMEL", "L-1", 30, 1), line("LAMEL2", "L-2", 35, 2)};
  // Fills each group's Miktar from its lines: KERESTE 6 × 10 + 4 × 10 = 100, LAMEL 30 × 1 = 30,
  // LAMEL2 35 × 2 = 70.
  recomputeGroups(s);
  return s;
}

// Puts the number literally in place of every ":n" in the query, so no parameter is bound. Each
// returned row is its columns joined by "|", as the expected strings show.
QStringList rows(Connection& c, const QString& sql, qint64 number) {
  return test::rowsOf(c, QString(sql).replace(":n", QString::number(number)));
}

}  // namespace

TEST(Slip, SavedToFiveTablesPricedAndReadBackWhole) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addCompany(c, "Yıldız Parke");
  // 100 at 10.00 less 10 %, 40 sold before the consumption: V = 900 − 360, Q = 60 → 9.00.
  movement(c, "KERESTE", kDay.addDays(-5), "1", 1, 1, 10, 100, 0, 10);
  // The sale's own price of 20 plays no part: it takes its 40 out at the running average, 40 × 9 =
  // 360.
  movement(c, "KERESTE", kDay.addDays(-2), "5", 2, 1, 20, 0, 40);
  movement(c, "KERESTE", kDay.addDays(1), "1", 3, 1, 99, 50, 0);  // after the consumption
  // With the counter at 3, the save gives the slip number 4.
  raiseCounter(c, 3);
  // A card for machine PLN whose 2.5 is added to each produced group's price.
  saveMachine(c, {"PLN", "Planya", 2.5});

  Slip s = sample();
  // saveSlip writes back into s: the number, the state and each group's Fiyat. "7" lands in
  // USER_ID and "YTL" in each tlvks row's Dvz.
  saveSlip(c, s, "7", "YTL");
  ASSERT_EQ(s.ENo, 4);
  // sample() sets no state; with every group given a cost, the save sets "1".
  EXPECT_EQ(s.EdOnay, "1");
  EXPECT_DOUBLE_EQ(s.consumed.groups[0].Fiyat, 9.0);
  // 100 m³ consumed at 9.00 over 30 + 70 produced, plus the machine's price per minute.
  EXPECT_DOUBLE_EQ(s.produced.groups[0].Fiyat, 9.0 + 2.5);
  // Both produced groups get the same price per unit, because the 900 of timber is spread over all
  // 100 produced units whatever their group.
  EXPECT_DOUBLE_EQ(s.produced.groups[1].Fiyat, 9.0 + 2.5);

  // A single header row of type 8: the machine code goes into DVZ, the user into USER_ID and the
  // state into OK, and both TARIH and VALOR take the document date.
  EXPECT_EQ(rows(c,
                 "SELECT FIRMAKOD, DATE(TARIH), T, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, "
                 "DATE(VALOR), OK, HESAP FROM tlvkc WHERE EVRAK = :n",
                 4),
            QStringList{"zzzzz|2026-03-10|8|1|PLN|1|0|0|7|2026-03-10|1|"});
  // EditIz1 and EditIz2 are the fourth and fifth columns of tlvkx.
  EXPECT_EQ(rows(c, "SELECT * FROM tlvkx WHERE Evrak = :n", 4),
            QStringList{"4|||Açıklama 'bir'|İkinci|"});
  // Edit1 is the second column of tlvkg (Adres1, as later queries name it) and Edit4 the fifth.
  EXPECT_EQ(rows(c, "SELECT * FROM tlvkg WHERE EvrakNo = :n", 4),
            QStringList{"4|Serbest <1>|||ek"});
  // One tlvks row per group, numbered 1 to 3 across both halves. The consumed group is dated at
  // CTarih with its quantity in Cikis, the produced ones at GTarih with theirs in Giris, each at
  // its saved price.
  EXPECT_EQ(rows(c,
                 "SELECT GrupKodu, DATE(Tarih), EvrakTip, Sira, Dvz, Fiyat, Giris, Cikis "
                 "FROM tlvks WHERE EvrakNo = :n ORDER BY Sira",
                 4),
            (QStringList{"KERESTE|2026-03-10|8|1|YTL|9|0|100", "LAMEL|2026-03-11|8|2|YTL|11.5|30|0",
                         "LAMEL2|2026-03-11|8|3|YTL|11.5|70|0"}));
  // One tlvkd row per line, numbered 1 to 4 across both halves. Giris and Cikis hold pieces, not
  // units; Brmik holds the units per piece, and Sevk repeats the half's date.
  EXPECT_EQ(rows(c,
                 "SELECT GrupKodu, UrunKodu, DATE(Tarih), Sira, Brmik, Giris, Cikis, Onay, "
                 "DATE(Sevk) FROM tlvkd WHERE EvrakNo = :n ORDER BY Sira",
                 4),
            (QStringList{"KERESTE|K0001|2026-03-10|1|10|0|6|E|2026-03-10",
                         "KERESTE|K0002|2026-03-10|2|10|0|4|E|2026-03-10",
                         "LAMEL|L-1|2026-03-11|3|1|30|0|E|2026-03-11",
                         "LAMEL2|L-2|2026-03-11|4|2|35|0|E|2026-03-11"}));

  // Read back: units per piece come from the cards as they are now.
  product(c, "KERESTE", "K0001", 10);
  product(c, "KERESTE", "K0002", 10);
  product(c, "LAMEL", "L-1", 1);
  product(c, "LAMEL2", "L-2", 2);
  // The last two arguments give what a slip that is not found would start from; number 4 is found
  // here.
  const SlipLoaded back = loadSlip(c, 4, Slip{}, kDay);
  ASSERT_TRUE(back.found);
  const Slip& r = back.slip;
  EXPECT_EQ(r.Makine, "PLN");
  EXPECT_EQ(r.EditIz1, s.EditIz1);
  EXPECT_EQ(r.Edit1, s.Edit1);
  EXPECT_EQ(r.CTarih, kDay);
  EXPECT_EQ(r.GTarih, kDay.addDays(1));
  ASSERT_EQ(r.consumed.groups.size(), 1u);
  // Rebuilt from the card units: 6 × 10 + 4 × 10 = 100.
  EXPECT_DOUBLE_EQ(r.consumed.groups[0].Miktar, 100);
  ASSERT_EQ(r.produced.groups.size(), 2u);
  // 35 pieces × 2 from the L-2 card.
  EXPECT_DOUBLE_EQ(r.produced.groups[1].Miktar, 70);
  EXPECT_EQ(r.produced.lines.size(), 2u);
  EXPECT_EQ(r.consumed.lines[1].UrunKodu, "K0002");

  // Saved again, the slip's own rows stay out of its history: the same prices.
  Slip again = r;
  // again still carries number 4 from the read, so this save goes under the same number.
  saveSlip(c, again, "7", "YTL");
  EXPECT_DOUBLE_EQ(again.consumed.groups[0].Fiyat, 9.0);
  // 9 + 2.5 as before: the rows written by the first save were not counted in KERESTE's history.
  EXPECT_DOUBLE_EQ(again.produced.groups[0].Fiyat, 11.5);
}

TEST(Slip, PricingRulesAndTheMendedOnes) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addCompany(c, "Yıldız Parke");
  // Document 1 is a purchase: a new slip's history keeps it.
  movement(c, "KERESTE", kDay.addDays(-5), "1", 1, 1, 8, 100, 0);
  // Same-day rows in history order: bought at 10 then at 20 before the sale of number 3.
  movement(c, "MDF", kDay, "1", 2, 2, 20, 10, 0);
  // Added second but given Sira 1, so in history order the purchase at 10 comes before the one at
  // 20.
  movement(c, "MDF", kDay, "1", 2, 1, 10, 10, 0);
  // MDF averages (10 × 10 + 10 × 20) / 20 = 15. The same-day sale of 5 takes 75 out at that
  // average and leaves it at 15, the price checked below.
  movement(c, "MDF", kDay, "5", 3, 1, 50, 0, 5);
  // A history that runs negative.
  movement(c, "OSB", kDay.addDays(-1), "1", 4, 1, 10, 5, 0);
  // OSB's quantity ends at 5 − 9 = −4.
  movement(c, "OSB", kDay.addDays(-1), "5", 5, 1, 10, 0, 9);
  // No saveMachine call in this test, so neither YOK nor PLN has a machine card here.
  raiseCounter(c, 5);

  Slip s = sample();
  s.Makine = "YOK";  // no card: no machine price
  // A state set before the save.
  s.EdOnay = "2";
  s.consumed.groups = {{"KERESTE"}, {"MDF"}};
  s.consumed.lines = {line("KERESTE", "K0001", 10, 1), line("MDF", "M-1", 10, 1)};
  recomputeGroups(s);
  saveSlip(c, s, "7", "YTL");
  EXPECT_EQ(s.EdOnay, "2");  // a state set by hand stays while every group has a cost
  // KERESTE's only row before the consumption is the purchase of 100 at 8.
  EXPECT_DOUBLE_EQ(s.consumed.groups[0].Fiyat, 8);
  EXPECT_DOUBLE_EQ(s.consumed.groups[1].Fiyat, 15);
  // (10 × 8 + 10 × 15) / 100 produced, and no machine price for a machine without a card.
  EXPECT_DOUBLE_EQ(s.produced.groups[0].Fiyat, 2.3);

  // The cost update agrees with the save on every consumed price.
  const auto repriced = updateCosts(c, 1);
  // One entry comes back, and none of its rows change, because the save already wrote the same
  // prices.
  ASSERT_EQ(repriced.size(), 1u);
  EXPECT_EQ(repriced[0].changedRows, 0);

  Slip bad = sample();
  bad.EdOnay = "2";
  bad.consumed.groups = {{"OSB"}};
  bad.consumed.lines = {line("OSB", "O-1", 1, 1)};
  // A price set beforehand is overwritten by the save, as the 0.0001 below shows.
  bad.produced.groups[0].Fiyat = 4;
  bad.produced.lines = {line("LAMEL", "L-1", 10, 1)};
  // Only the LAMEL group, with its single line of 10, stays on the produced side.
  bad.produced.groups.resize(1);
  recomputeGroups(bad);
  saveSlip(c, bad, "7", "YTL");
  // OSB gets no real cost, so the hand-set "2" falls to "0".
  EXPECT_EQ(bad.EdOnay, "0");
  // The negative history is priced at 0.001.
  EXPECT_DOUBLE_EQ(bad.consumed.groups[0].Fiyat, 0.001);
  // Even 1 × 0.001 prices the produced group.
  EXPECT_DOUBLE_EQ(bad.produced.groups[0].Fiyat, 0.0001);

  // No consumed group: produced prices left as they are.
  Slip none = sample();
  // Clears both the groups and the lines of the consumed half.
  none.consumed = {};
  saveSlip(c, none, "7", "YTL");
  // sample() sets no produced Fiyat, so it stays 0.
  EXPECT_DOUBLE_EQ(none.produced.groups[0].Fiyat, 0);
}

TEST(Slip, AFailingStatementKeepsTheStoredSlip) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addCompany(c, "Yıldız Parke");
  movement(c, "KERESTE", kDay.addDays(-5), "1", 1, 1, 8, 100, 0);
  // The counter is at 1, so the first save takes number 2.
  raiseCounter(c, 1);
  Slip s = sample();
  // The first save stores the slip whose rows the snapshot records.
  saveSlip(c, s, "7", "YTL");
  // Edit1's column in tlvkg plus the group and line rows, read afresh on each call.
  const auto snapshot = [&] {
    return rows(c, "SELECT GrupKodu, Fiyat, Giris, Cikis FROM tlvks WHERE EvrakNo = :n", s.ENo) +
           rows(c, "SELECT UrunKodu, Giris, Cikis FROM tlvkd WHERE EvrakNo = :n", s.ENo) +
           rows(c, "SELECT Adres1 FROM tlvkg WHERE EvrakNo = :n", s.ENo);
  };
  const QStringList before = snapshot();
  // A trigger that raises an error for any tlvkd row with product code BOZUK, so the second save
  // fails when it writes that line.
  c.exec(
      "CREATE TRIGGER kirik BEFORE INSERT ON tlvkd FOR EACH ROW IF NEW.UrunKodu = 'BOZUK' THEN "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kırık'; END IF");
  Slip changed = s;
  changed.Edit1 = "değişti";
  // The new line adds a row the trigger refuses, while the new Edit1 changes a column of tlvkg.
  changed.produced.lines.push_back(line("LAMEL", "BOZUK", 1, 1));
  EXPECT_THROW(saveSlip(c, changed, "7", "YTL"), DbError);
  // Neither the new Edit1 nor any group or line row reached the tables: the failed save leaves the
  // stored slip as it was.
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(changed.Edit1, "değişti");  // the screen keeps what the clerk typed
}

TEST(Slip, ReadingByNumber) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addCompany(c, "Yıldız Parke");
  // Document 1 is taken by an account posting of type K, so reading it as a slip is refused as
  // another kind.
  test::addPosting(c, test::posting("120", kDay, "K", 1, 10, 0));
  raiseCounter(c, 5);
  Slip previous = sample();
  // The previous slip handed to each read; its machine and consumption date are what the empty
  // slip keeps.
  previous.EdOnay = "X";
  const struct {
    qint64 number;
    SlipLoaded::Failure failure;
    qint64 eno;
  } cases[] = {
      {6, SlipLoaded::Failure::NumberTooLarge, 0},
      {5, SlipLoaded::Failure::None, 5},  // the counter's own number, free: empty under it
      {1, SlipLoaded::Failure::OtherKind, 0},
  };
  // Each case is a read that yields an empty new slip, whether the number is refused or free.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.number);
    const SlipLoaded r = loadSlip(c, k.number, previous, kDay);
    EXPECT_EQ(r.failure, k.failure);
    // Number 5 is kept on the empty slip; a refused number leaves it at 0.
    EXPECT_EQ(r.slip.ENo, k.eno);
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.slip.consumed.groups.empty());
    EXPECT_TRUE(r.slip.Edit1.isEmpty());
    // What a new slip keeps.
    EXPECT_EQ(r.slip.Makine, "PLN");
    // The consumption date comes from the sample's kDay.
    EXPECT_EQ(r.slip.CTarih, previous.CTarih);
  }
  // With the default last argument, a number above the counter is refused with this text.
  EXPECT_EQ(loadSlip(c, 6, previous, kDay).refusal->text, slipmsg::numberTooLarge);
  EXPECT_EQ(loadSlip(c, 1, previous, kDay).refusal->text, slipmsg::otherKind);
  // Chosen from a list, a number above the counter is read as any other.
  const SlipLoaded listed = loadSlip(c, 6, previous, kDay, false);
  EXPECT_FALSE(listed.refusal);
  // The number is taken as given, though nothing is stored under it.
  EXPECT_EQ(listed.slip.ENo, 6);
}

TEST(Slip, AccessTableInItsOrder) {
  // Each case is an action, a rights string, the period and lock states, and the refusal text
  // expected.
  const struct {
    SlipAction action;
    const char* rights;
    bool periodClosed;
    bool locked;
    QString said;  // empty: allowed
  } cases[] = {
      {SlipAction::Read, "0100", false, false, slipmsg::refused},
      {SlipAction::Read, "0020", false, false, {}},
      {SlipAction::NewSlip, "0010", false, false, slipmsg::refused},
      {SlipAction::DepotStock, "0020", true, true, {}},
      {SlipAction::Edit, "3030", true, true, slipmsg::periodClosed},
      {SlipAction::Edit, "2030", false, true, slipmsg::locked},
      {SlipAction::Edit, "3010", false, true, slipmsg::refused},
      {SlipAction::Edit, "3020", false, true, {}},
      {SlipAction::Edit, "0020", false, false, {}},
      {SlipAction::Delete, "0020", false, false, slipmsg::refused},
      {SlipAction::Delete, "0030", false, false, {}},
      {SlipAction::Delete, "0030", false, true, slipmsg::locked},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.rights) + " " + std::to_string(static_cast<int>(k.action)));
    // A fresh data module per case, with only the rights and the period state set.
    TDM dm;
    dm.rights = k.rights;
    dm.periodClosed = k.periodClosed ? 1 : 0;
    // A Read with "0100" is refused and one with "0020" allowed. For Edit, a closed period is
    // reported ahead of the lock ("3030"). "2030" is stopped by the lock, while "3010" and "3020"
    // get past it, the first then being refused by rights. DepotStock is allowed despite both a
    // closed period and a lock.
    const MaybeRefusal r = checkAccess(k.action, dm, k.locked);
    EXPECT_EQ(r ? r->text : QString(), k.said);
    if (r) {
      // Each refusal here carries the same caption.
      EXPECT_EQ(r->caption, "U Y A R I");
    }
  }
}

TEST(Slip, EditingRules) {
  Slip s = sample();
  s.consumed.groups.push_back({"MDF"});
  s.consumed.lines.push_back(line("MDF", "M-1", 2, 3));
  // The line's Sira is numbered apart from the group list, as after a read; recomputeGroups still
  // matches the line to MDF by its group code.
  s.consumed.lines.back().Sira = 7;  // a read slip: lines and groups numbered apart
  recomputeGroups(s);
  // 2 pieces × 3 units.
  EXPECT_DOUBLE_EQ(s.consumed.groups[1].Miktar, 6);

  // A group with lines is not changed under them; a group already in the half is refused.
  EXPECT_EQ(setGroup(s.consumed, 1, "OSB")->text, slipmsg::linesFirst);
  // An empty group to set codes on.
  s.consumed.groups.push_back({});
  EXPECT_EQ(setGroup(s.consumed, 2, "KERESTE")->text, slipmsg::groupTwice);
  // No refusal, and the code is written into the group.
  EXPECT_FALSE(setGroup(s.consumed, 2, "OSB"));
  EXPECT_EQ(s.consumed.groups[2].GrupKodu, "OSB");
  // The same group in the other half is what a slip that consumes and produces it holds.
  s.produced.groups.push_back({});
  EXPECT_FALSE(setGroup(s.produced, 2, "KERESTE"));

  // Removes MDF, the group at index 1, together with its line.
  removeGroup(s.consumed, 1);
  EXPECT_EQ(s.consumed.groups.size(), 2u);
  EXPECT_EQ(s.consumed.lines.size(), 2u);  // M-1 went with its group
  // A group code no longer present gives 0.
  EXPECT_DOUBLE_EQ(groupQuantity(s.consumed, "MDF"), 0);

  // Document date ≤ consumption date ≤ production date.
  s.ETarih = QDate(2026, 3, 10);
  s.CTarih = QDate(2026, 3, 12);
  s.GTarih = QDate(2026, 3, 8);
  // A production date before both others pulls the consumption date and the document date back to
  // it.
  productionDateChanged(s);
  EXPECT_EQ(s.CTarih, QDate(2026, 3, 8));
  EXPECT_EQ(s.ETarih, QDate(2026, 3, 8));
  s.CTarih = QDate(2026, 3, 1);
  consumptionDateChanged(s);
  EXPECT_EQ(s.ETarih, QDate(2026, 3, 1));

  // A new slip keeps dates, machine and state, and nothing else.
  s.ENo = 9;
  s.EdOnay = "2";
  // Copies from s, with kDay as the new document date.
  const Slip n = newSlip(s, kDay);
  EXPECT_EQ(n.ENo, 0);
  // The document date comes from the day passed, not from s.
  EXPECT_EQ(n.ETarih, kDay);
  EXPECT_EQ(n.GTarih, s.GTarih);
  EXPECT_EQ(n.EdOnay, "2");
  EXPECT_TRUE(n.EditIz1.isEmpty() && n.Edit4.isEmpty() && n.produced.lines.empty());

  const struct {
    void (*change)(Slip&);
    QString said;
  } refusals[] = {
      // Each refusal names its field as the window and a posted slip name it, and a line by its
      // group and its place under it; a long Edit1 was once "Adres1", the column's name.
      {[](Slip& x) { x.Makine.clear(); }, "\"Makine\": " + slipmsg::incomplete},
      {[](Slip& x) { x.GTarih = {}; }, "\"GTarih\": " + slipmsg::incomplete},
      {[](Slip& x) { x.Edit1 = QString(41, 'a'); }, "\"Edit1\" en çok 40 karakter"},
      {[](Slip& x) { x.EditIz2 = QString(41, 'a'); }, "\"EditIz2\" en çok 40 karakter"},
      {[](Slip& x) { x.consumed.lines[1].UrunKodu.clear(); },
       "1. CikG grubu, 2. satır, \"UrunKodu\": İmalata verilenler bölümünde KERESTE grubunun "
       "ürün kodu boş"},
      {[](Slip& x) { x.produced.groups[1].GrupKodu.clear(); },
       "2. GirG grubu, \"GrupKodu\": İmal edilenler bölümünde grup kodu boş"},
      {[](Slip& x) { x.produced.lines[1].Adet = 1e13; },
       "2. GirG grubu, 1. satır, \"Giris\": İmal edilenler bölümünde L-2 ürününün adedi"},
  };
  // The untouched sample passes.
  EXPECT_FALSE(checkComplete(sample()));
  for (const auto& k : refusals) {
    SCOPED_TRACE(k.said.toStdString());
    Slip x = sample();
    k.change(x);
    const MaybeRefusal r = checkComplete(x);
    ASSERT_TRUE(r);
    // Checked with contains rather than equality, as the text may say more than the part compared.
    EXPECT_TRUE(r->text.contains(k.said)) << r->text.toStdString();
  }
  // A cleared consumption date is refused under the incomplete-data caption.
  EXPECT_EQ(checkComplete([] {
              Slip x = sample();
              x.CTarih = {};
              return x;
            }())
                ->caption,
            slipmsg::incompleteCaption);
}

TEST(Slip, DepotChooserListsWhatIsInStock) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  product(c, "KERESTE", "K0001", 0.5);
  product(c, "KERESTE", "K0002", 0.25);
  product(c, "KERESTE", "K-3", 1);
  // Writes a depot row straight into tlvkd with Brmik 1; the balance is later valued with the
  // card's unit instead.
  const auto depot = [&](const QString& code, const QDate& day, double in, double out) {
    c.exec(
        "INSERT INTO tlvkd (GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Brmik, Giris, Cikis, "
        "Onay) VALUES ('KERESTE', :u, :t, 1, 0, 1, :i, :o, 'E')",
        {{":u", code}, {":t", day}, {":i", in}, {":o", out}});
  };
  depot("K0001", kDay, 10, 0);
  depot("K0001", kDay.addYears(1), 0, 4);  // every date counts
  depot("K0002", kDay, 3, 3);              // nothing left
  depot("K-3", kDay, 1, 2);                // below zero
  depot("K0009", kDay, 5, 0);              // no card
  // Only K0001 is listed: K0002 nets to 0, K-3 to −1, and K0009 has no card.
  std::vector<DepotPiece> pieces = depotPieces(c, "KERESTE");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].DepKodu, "K0001");
  // 10 in − 4 out, whatever their dates.
  EXPECT_DOUBLE_EQ(pieces[0].MevAd, 6);
  // 6 pieces × 0.5 from the card, not × the row's Brmik of 1.
  EXPECT_DOUBLE_EQ(pieces[0].MevMik(), 3);
  // Tm1, set to 1200 by product().
  EXPECT_EQ(pieces[0].Boy, "1200");
  // Four of the six pieces chosen for consumption.
  pieces[0].CikAd = 4;
  const auto lines = linesFromPieces("KERESTE", kDay, pieces);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].UrunKodu, "K0001");
  // 4 pieces × 0.5.
  EXPECT_DOUBLE_EQ(lines[0].Miktar(), 2);
  // Lines made from pieces are approved and dated on the day passed.
  EXPECT_EQ(lines[0].Onay, "E");
  EXPECT_EQ(lines[0].Sevk, kDay);
}

TEST(Slip, PostedFromTheCommandLine) {
  test::FreshDatabase db;
  Connection& c = db.connection();
  test::addCompany(c, "Yıldız Parke");
  // The objects are posted in order: machine, groups and products first, then a stock opening that
  // gives KERESTE its price of 8, then the slip that uses them.
  auto r = test::postJson(db.name(), R"([
    {"kind": "machine", "MakKodu": "PLN", "MakAdi": "Planya", "MakFiyat": 1},
    {"kind": "group", "GrupKodu": "KERESTE", "Tanim": "Kereste"},
    {"kind": "group", "GrupKodu": "LAMEL", "Tanim": "Lamel"},
    {"kind": "product", "GrupKodu": "KERESTE", "UrunKodu": "K0001", "Tanim": "Boy 2 m", "BirimMik": 0.5},
    {"kind": "product", "GrupKodu": "LAMEL", "UrunKodu": "L0001", "Tanim": "Lamel 40", "BirimMik": 0.1},
    {"kind": "stock-opening", "GrKodu": "KERESTE", "GFiyat": 8, "GToplam": 50,
     "lines": [{"DepKodu": "K0001", "MevAd": 100}]},
    {"kind": "production", "ETarih": "2026-02-03", "CTarih": "2026-02-02", "GTarih": "2026-02-04",
     "Makine": "PLN", "Edit1": "Sipariş 'A'",
     "CikG": [{"GrupKodu": "KERESTE", "lines": [{"UrunKodu": "K0001", "Cikis": 20}]}],
     "GirG": [{"GrupKodu": "LAMEL", "lines": [{"UrunKodu": "L0001", "Giris": 400}]}]}
  ])");
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // With no counter raised, the slip takes number 1.
  EXPECT_TRUE(r.out.endsWith("production 1\n")) << r.out.toStdString();
  // The date rule moved the document date back to the consumption; 10 m³ at 8 over 40 produced.
  EXPECT_EQ(test::rowsOf(c, "SELECT DATE(TARIH), DVZ, OK FROM tlvkc WHERE EVRAK = 1"),
            QStringList{"2026-02-02|PLN|1"});
  // 20 pieces × 0.5 = 10 consumed and 400 × 0.1 = 40 produced; 10 × 8 / 40 = 2, plus the machine's
  // 1, gives 3.
  EXPECT_EQ(test::rowsOf(c,
                         "SELECT GrupKodu, Fiyat, Giris, Cikis FROM tlvks WHERE EvrakNo = 1 "
                         "ORDER BY Sira"),
            (QStringList{"KERESTE|8|0|10", "LAMEL|3|40|0"}));

  // Each post is refused with status 1 and a message naming the field or value, including a
  // consumed line that carries Giris.
  const struct {
    const char* json;
    const char* said;
  } cases[] = {
      {R"({"kind": "production", "Makine": "PLN", "CTarih": "2026-02-02"})", "Eksil Bilgi"},
      {R"({"kind": "production", "Makine": "XYZ"})", "Makine bulunamadı: XYZ"},
      {R"({"kind": "production", "CikG": [{"GrupKodu": "YOK"}]})", "grubu bulunamadı: YOK"},
      {R"({"kind": "production", "CikG": [{"GrupKodu": "KERESTE", "lines": [{"UrunKodu": "K0009"}]}]})",
       "1. CikG grubu, 1. satır, \"UrunKodu\": Ürün bulunamadı: KERESTE K0009"},
      {R"({"kind": "production", "ETarih": "2026-02-03", "CTarih": "2026-02-02",
          "GTarih": "2026-02-04", "Makine": "PLN", "Edit1": "12345678901234567890123456789012345678901"})",
       "\"Edit1\" en çok 40 karakter"},
      {R"({"kind": "production", "CikG": [{"GrupKodu": "KERESTE"}, {"GrupKodu": "KERESTE"}]})",
       "2. CikG grubu, \"GrupKodu\": Bu grup bu bölümde zaten var"},
      {R"({"kind": "production", "EdOnay": "7"})", "Evrak durumu \"7\" olamaz"},
      {R"({"kind": "production", "ENo": 99})", "Evrak no büyük"},
      {R"({"kind": "production", "CikG": [{"GrupKodu": "LAMEL", "lines": [{"UrunKodu": "L0001", "Giris": 1}]}]})",
       "Giris"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.json);
    r = test::postJson(db.name(), QString::fromUtf8(k.json));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.said))) << r.err.toStdString();
  }
  // None of the refused posts left a slip behind; only the first is stored.
  EXPECT_EQ(test::rowsOf(c, "SELECT COUNT(*) FROM tlvkc WHERE T = '8'"), QStringList{"1"});

  // Under its number the slip keeps what the object does not give.
  r = test::postJson(db.name(), R"({"kind": "production", "ENo": 1, "EdOnay": "X"})");
  // Posting number 1 again with only a state changes OK and keeps the stored Edit1 and both lines.
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(test::rowsOf(c,
                         "SELECT OK, (SELECT Adres1 FROM tlvkg WHERE EvrakNo = 1), "
                         "(SELECT COUNT(*) FROM tlvkd WHERE EvrakNo = 1) FROM tlvkc "
                         "WHERE EVRAK = 1"),
            QStringList{"X|Sipariş 'A'|2"});
}
