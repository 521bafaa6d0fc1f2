/*
 * Reads, checks, prices and writes production slips: documents of type '8' with a header row in
 * tlvkc, notes in tlvkx and tlvkg, group rows in tlvks and line rows in tlvkd. Each stored row is
 * either consumed (its amount in Cikis) or produced (its amount in Giris). loadSlip reads the
 * header and then readHalves, which sorts rows into the two halves by which column is larger.
 * saveSlip works inside a locked DocumentSave unit: it reprices with priceSlip, renumbers with
 * numberRows, deletes the old rows unless the number was seen empty, and writes with insertRows.
 * The editing helpers keep each group's Miktar equal to the sum of its lines through
 * recomputeGroups.
 */
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "app/Rights.h"
#include "app/TDM.h"
#include "data/CodeValues.h"
#include "data/Connection.h"
#include "data/DocumentCounter.h"
#include "data/DocumentSave.h"
#include "data/MultiRowInsert.h"
#include "data/StoredText.h"
#include "documents/Document.h"
#include "production/Machines.h"
#include "production/Slip.h"
#include "stock/StockCost.h"

namespace tolvek::production {

namespace {

// Threshold for "nothing". If the consumed value or the produced quantity is below it, priceSlip
// leaves produced prices alone. A produced group at or below it is priced 0.
constexpr double kSmall = 0.0009;

// Giris 5 and Cikis 0 give a produced row holding 5; the reverse gives a consumed row. Rows with
// equal values never reach this test, because readHalves skips them.
bool isProducedRow(double giris, double cikis) { return giris > cikis; }

// The order must match the values insertRows passes to groups.add. Reordering one list without the
// other stores values under the wrong columns.
const QStringList kGroupColumns = {"GrupKodu", "Tarih", "EvrakTip", "EvrakNo", "Sira", "Dvz",
                                   "Fiyat",    "Giris", "Cikis",    "Indirim", "Kdv",  "Kalitein"};
// The order must match the values insertRows passes to lines.add.
const QStringList kLineColumns = {"GrupKodu", "UrunKodu", "Tarih", "EvrakNo", "Sira",
                                  "Brmik",    "Giris",    "Cikis", "Onay",    "Sevk"};

// Turns textProblem's message into an error refusal; no message gives no refusal.
MaybeRefusal textRefusal(const std::optional<QString>& problem) {
  if (problem) return Refusal::error(*problem);
  return std::nullopt;
}

// A half is named as a posted slip names it ("CikG", "GirG"), its groups counted in their list
// and each line under its group, as the lines grid shows them; `pieces` is the field the lines
// carry their pieces in.
MaybeRefusal checkHalf(const SlipHalf& half, const QString& halfName, const QString& list,
                       const QString& pieces) {
  // For example "CikG grubu". The group rows and the fallback place of an orphan line are named
  // with it.
  const QString noun = QStringLiteral("%1 grubu").arg(list);
  for (std::size_t i = 0; i < half.groups.size(); ++i) {
    const SlipGroup& g = half.groups[i];
    const QString place = rowPlace(i, noun);
    // A whitespace-only code counts as empty.
    if (g.GrupKodu.trimmed().isEmpty()) {
      return Refusal::error(
          aboutField(place, QStringLiteral("GrupKodu"),
                     QStringLiteral("%1 bölümünde grup kodu boş bir satır var.").arg(halfName)));
    }
    // Magnitude counts, so a large negative quantity is refused as well.
    if (std::abs(g.Miktar) >= kLargestAmount) {
      return Refusal::error(
          aboutField(place, {},
                     QStringLiteral("%1 bölümünde %2 grubunun miktarı saklanamayacak kadar büyük.")
                         .arg(halfName, g.GrupKodu)));
    }
  }
  // Only the first problem found is returned. Groups are all checked before any line.
  for (std::size_t index = 0; index < half.lines.size(); ++index) {
    const SlipLine& l = half.lines[index];
    // This is a linear search, so the first group with the line's code wins. setGroup keeps codes
    // unique within a half.
    const auto group = std::find_if(half.groups.begin(), half.groups.end(),
                                    [&](const SlipGroup& g) { return g.GrupKodu == l.GrupKodu; });
    QString place = rowPlace(index, QStringLiteral("%1 satırı").arg(list));
    if (group != half.groups.end()) {
      // Counts the earlier lines of the same group, giving the line's position under its group.
      // The group's third line gets within = 2 whatever other groups' lines lie between.
      const auto within =
          std::count_if(half.lines.begin(), half.lines.begin() + index,
                        [&](const SlipLine& o) { return o.GrupKodu == l.GrupKodu; });
      place = joinPlaces(rowPlace(static_cast<std::size_t>(group - half.groups.begin()), noun),
                         rowPlace(static_cast<std::size_t>(within)));
    }
    // The product code is tested before the group's existence, so a line lacking both is refused
    // for its product code.
    if (l.UrunKodu.trimmed().isEmpty()) {
      return Refusal::error(
          aboutField(place, QStringLiteral("UrunKodu"),
                     QStringLiteral("%1 bölümünde %2 grubunun ürün kodu boş bir satırı var.")
                         .arg(halfName, l.GrupKodu)));
    }
    // Here `place` still names the line by its index in the whole list, since no group row exists
    // to name it under.
    if (group == half.groups.end()) {
      return Refusal::error(
          aboutField(place, QStringLiteral("GrupKodu"),
                     QStringLiteral("%1 bölümünde %2 ürününün grubu (%3) listede yok.")
                         .arg(halfName, l.UrunKodu, l.GrupKodu)));
    }
    if (std::abs(l.Adet) >= kLargestAmount) {
      return Refusal::error(
          aboutField(place, pieces,
                     QStringLiteral("%1 bölümünde %2 ürününün adedi saklanamayacak kadar büyük.")
                         .arg(halfName, l.UrunKodu)));
    }
  }
  return std::nullopt;
}

// The group query is scoped in its own block so that query object is gone before the line query
// runs. Both queries are read in code order, so groups keep GrupKodu, Sira order within each half.
void readHalves(Connection& c, qint64 number, Slip& s, const QString& doing) {
  {
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT S.GrupKodu, S.Tarih, S.Sira, S.Fiyat, S.Giris, S.Cikis, U.Tanim "
                       "FROM tlvks AS S LEFT JOIN tlvku AS U ON U.GrupKodu = S.GrupKodu "
                       "WHERE S.EvrakNo = :n ORDER BY S.GrupKodu, S.Sira"),
        {{":n", number}}, doing);
    while (q.next()) {
      const double giris = col::number(q, 4);
      const double cikis = col::number(q, 5);
      // Rows with equal Giris and Cikis, both zero included, belong to neither half and are
      // dropped.
      if (giris == cikis) continue;
      SlipGroup g;
      g.GrupKodu = col::text(q, 0);
      g.Tarih = col::date(q, 1);
      g.Sira = col::whole(q, 2);
      g.Fiyat = col::number(q, 3);
      g.Tanim = col::text(q, 6);
      const bool produced = isProducedRow(giris, cikis);
      // The larger column becomes the quantity. The following line sets the half's date from each
      // group read, so the last group of each half decides CTarih or GTarih.
      g.Miktar = produced ? giris : cikis;
      (produced ? s.GTarih : s.CTarih) = g.Tarih;
      (produced ? s.produced : s.consumed).groups.push_back(std::move(g));
    }
  }
  // Product names come from tlvkp matched on both group and product code. The LEFT JOIN keeps
  // lines that have no tlvkp row.
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT D.GrupKodu, D.UrunKodu, D.Tarih, D.Sira, D.Giris, D.Cikis, D.Onay, "
                     "D.Sevk, P.BirimMik, P.Tanim FROM tlvkd AS D LEFT JOIN tlvkp AS P ON "
                     "P.UrunKodu = D.UrunKodu AND P.GrupKodu = D.GrupKodu "
                     "WHERE D.EvrakNo = :n ORDER BY D.GrupKodu, D.UrunKodu, D.Sira"),
      {{":n", number}}, doing);
  while (q.next()) {
    const double giris = col::number(q, 4);
    const double cikis = col::number(q, 5);
    if (giris == cikis) continue;
    SlipLine l;
    l.GrupKodu = col::text(q, 0);
    l.UrunKodu = col::text(q, 1);
    l.Tarih = col::date(q, 2);
    l.Sira = col::whole(q, 3);
    const bool produced = isProducedRow(giris, cikis);
    // The line keeps only its pieces. Its quantity comes from Miktar(), computed from the line and
    // not stored here.
    l.Adet = produced ? giris : cikis;
    l.Onay = col::text(q, 6);
    l.Sevk = col::date(q, 7);
    l.BirimMik = col::number(q, 8);
    l.Tanim = col::text(q, 9);
    (produced ? s.produced : s.consumed).lines.push_back(std::move(l));
  }
}

// The rows of every table as the slip is written: groups numbered 1… over the consumed and then
// the produced half, lines in a sequence of their own, each half dated by its own date.
void numberRows(Slip& s) {
  // The group counter runs across both halves; lines have their own counter. Two consumed and
  // three produced groups get Sira 1, 2 and then 3, 4, 5.
  qint64 groupSira = 0;
  qint64 lineSira = 0;
  for (SlipHalf* half : {&s.consumed, &s.produced}) {
    // Every row of a half takes that half's date, replacing whatever date it was read or typed
    // with.
    const QDate& date = half == &s.consumed ? s.CTarih : s.GTarih;
    for (SlipGroup& g : half->groups) {
      g.Sira = ++groupSira;
      g.Tarih = date;
    }
    for (SlipLine& l : half->lines) {
      l.Sira = ++lineSira;
      l.Tarih = date;
      // The dispatch date is overwritten with the half's date too.
      l.Sevk = date;
    }
  }
}

// Writes only; the old rows must already be gone. saveSlip calls deleteRows first unless the
// number was seen empty.
void insertRows(Connection& c, const Slip& s, const QString& userId, const QString& currency,
                const QString& doing) {
  // T is fixed to '8', which loadSlip requires when reading back. The machine code is stored in
  // DVZ and the approval state in OK. The rate is 1 and debit and credit are 0.
  c.exec(QStringLiteral(
             "INSERT INTO tlvkc (FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, "
             "USER_ID, VALOR, OK, HESAP) VALUES (:FIRMAKOD, :TARIH, '8', :EVRAK, 1, :DVZ, 1, 0, "
             "0, :USER_ID, :VALOR, :OK, '')"),
         {{":FIRMAKOD", kNoAccount},
          {":TARIH", s.ETarih},
          {":EVRAK", s.ENo},
          {":DVZ", s.Makine},
          {":USER_ID", userId},
          {":VALOR", s.ETarih},
          {":OK", s.EdOnay}},
         doing);
  // The two description fields go to Izahat3 and Izahat4; the other Izahat columns are written
  // empty.
  c.exec(QStringLiteral("INSERT INTO tlvkx (Evrak, Izahat, Izahat2, Izahat3, Izahat4, Izahat5) "
                        "VALUES (:n, '', '', :i3, :i4, '')"),
         {{":n", s.ENo}, {":i3", s.EditIz1}, {":i4", s.EditIz2}}, doing);
  c.exec(QStringLiteral("INSERT INTO tlvkg (EvrakNo, Adres1, Adres2, Adres3, Ek1) VALUES (:n, "
                        ":a1, :a2, :a3, :ek)"),
         {{":n", s.ENo}, {":a1", s.Edit1}, {":a2", s.Edit2}, {":a3", s.Edit3}, {":ek", s.Edit4}},
         doing);
  // Both multi-row inserts are filled for both halves and then finished together at the end.
  MultiRowInsert groups(c, QStringLiteral("tlvks"), kGroupColumns, doing);
  MultiRowInsert lines(c, QStringLiteral("tlvkd"), kLineColumns, doing);
  for (const SlipHalf* half : {&s.consumed, &s.produced}) {
    const bool produced = half == &s.produced;
    for (const SlipGroup& g : half->groups) {
      // A produced group puts its quantity in Giris and 0 in Cikis, and a consumed group the
      // reverse. readHalves tells them apart by exactly this. Discount, VAT and Kalitein are
      // written as 0.
      groups.add({g.GrupKodu, g.Tarih, QStringLiteral("8"), s.ENo, g.Sira, currency, g.Fiyat,
                  produced ? g.Miktar : 0.0, produced ? 0.0 : g.Miktar, 0.0, 0.0, 0.0});
    }
    for (const SlipLine& l : half->lines) {
      // The same Giris/Cikis split applies to lines. BirimMik is stored per line from the chosen
      // product's unit quantity.
      lines.add({l.GrupKodu, l.UrunKodu, l.Tarih, s.ENo, l.Sira, l.BirimMik,
                 produced ? l.Adet : 0.0, produced ? 0.0 : l.Adet, l.Onay, l.Sevk});
    }
  }
  groups.finish();
  lines.finish();
}

}  // namespace

// NewSlip, Read and DepotStock need production right '2'. For Edit and Delete the checks run in
// order: closed period first, then a locked slip without userType right '3', then production right
// '2' for Edit or '3' for Delete. The first failure is the one reported.
MaybeRefusal checkAccess(SlipAction action, const TDM& dm, bool locked) {
  switch (action) {
    case SlipAction::NewSlip:
    case SlipAction::Read:
    case SlipAction::DepotStock:
      if (!dm.right(area::production, '2')) return Refusal::warning(slipmsg::refused);
      return std::nullopt;
    case SlipAction::Edit:
    case SlipAction::Delete:
      if (dm.periodIsClosed()) return Refusal::warning(slipmsg::periodClosed);
      if (locked && !dm.right(area::userType, '3')) return Refusal::warning(slipmsg::locked);
      if (!dm.right(area::production, action == SlipAction::Edit ? '2' : '3')) {
        return Refusal::warning(slipmsg::refused);
      }
      return std::nullopt;
  }
  // Reached only for an action value outside the cases above, which is let through.
  return std::nullopt;
}

// A closed period locks every slip; otherwise only the state code "X" does.
bool isLocked(const Slip& slip, bool periodClosed) {
  return periodClosed || slip.EdOnay == QLatin1String("X");
}

// A new slip keeps the previous slip's half dates, machine and approval state; its document date
// is today. Groups, lines, notes and number are not carried over.
Slip newSlip(const Slip& previous, const QDate& today) {
  Slip s;
  s.ETarih = today;
  s.CTarih = previous.CTarih;
  s.GTarih = previous.GTarih;
  s.Makine = previous.Makine;
  s.EdOnay = previous.EdOnay;
  return s;
}

// Sums Miktar() of every line in the half whose group code equals `group`; it is 0 when none
// match.
double groupQuantity(const SlipHalf& half, const QString& group) {
  double sum = 0;
  for (const SlipLine& l : half.lines) {
    if (l.GrupKodu == group) sum += l.Miktar();
  }
  return sum;
}

// Must run after any change to lines or group codes, since nothing else keeps group quantities in
// step with lines.
void recomputeGroups(Slip& slip) {
  for (SlipHalf* half : {&slip.consumed, &slip.produced}) {
    for (SlipGroup& g : half->groups) g.Miktar = groupQuantity(*half, g.GrupKodu);
  }
}

// An out-of-range row gives a silent refusal. An empty or unchanged code is accepted with no
// change. A group that already has lines cannot be recoded, and no two rows may share a code. On
// success the name is cleared for the caller to fill, and the quantity is taken from any lines
// already carrying the new code.
MaybeRefusal setGroup(SlipHalf& half, std::size_t row, const QString& code) {
  if (row >= half.groups.size()) return Refusal::quiet();
  SlipGroup& g = half.groups[row];
  if (code.trimmed().isEmpty() || code == g.GrupKodu) return std::nullopt;
  const bool hasLines = !g.GrupKodu.isEmpty() &&
                        std::any_of(half.lines.begin(), half.lines.end(),
                                    [&](const SlipLine& l) { return l.GrupKodu == g.GrupKodu; });
  if (hasLines) return Refusal::error(slipmsg::linesFirst);
  for (std::size_t i = 0; i < half.groups.size(); ++i) {
    if (i != row && half.groups[i].GrupKodu == code) return Refusal::error(slipmsg::groupTwice);
  }
  g.GrupKodu = code;
  g.Tanim.clear();
  g.Miktar = groupQuantity(half, code);
  return std::nullopt;
}

void removeGroup(SlipHalf& half, std::size_t row) {
  if (row >= half.groups.size()) return;
  // The code is copied before the erase, because the erased group's storage is gone afterwards.
  const QString code = half.groups[row].GrupKodu;
  half.groups.erase(half.groups.begin() + static_cast<std::ptrdiff_t>(row));
  // A stored slip numbers its group rows and lines in sequences of their own, so the lines are
  // found by their group, never by a matching Sira.
  std::erase_if(half.lines, [&](const SlipLine& l) { return l.GrupKodu == code; });
}

// Pulls the document date back to the consumption date when that is earlier. ETarih the 10th and
// CTarih the 8th give ETarih the 8th. An invalid date on either side changes nothing.
void consumptionDateChanged(Slip& s) {
  if (s.CTarih.isValid() && s.ETarih.isValid() && s.CTarih < s.ETarih) s.ETarih = s.CTarih;
}

// A production date earlier than the consumption date pulls the consumption date back to it. That
// change then cascades to the document date through consumptionDateChanged.
void productionDateChanged(Slip& s) {
  if (s.GTarih.isValid() && s.CTarih.isValid() && s.GTarih < s.CTarih) {
    s.CTarih = s.GTarih;
    consumptionDateChanged(s);
  }
}

SlipLoaded loadSlip(Connection& c, qint64 number, const Slip& previous, const QDate& today,
                    bool checkCounter) {
  // Every outcome starts from a fresh slip built from `previous`. A refused load therefore still
  // returns a usable empty slip with the previous dates.
  SlipLoaded out;
  out.slip = newSlip(previous, today);
  // Skipped for slips chosen from a list. lastNumber is the highest number issued so far.
  if (checkCounter && number > lastNumber(c)) {
    out.refusal = Refusal::error(slipmsg::numberTooLarge);
    out.failure = SlipLoaded::Failure::NumberTooLarge;
    return out;
  }
  const QString doing = QStringLiteral("İmalat fişi %1 okunurken").arg(number);
  // Before the rows: a save that lands between the two reads makes this screen's later save a
  // refusal, never an overwrite.
  out.fingerprint = Fingerprint::read(c, documentRows(number), doing);
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT C.T, C.TARIH, C.DVZ, C.OK, C.USER_ID, G.Adres1, G.Adres2, G.Adres3, "
                     "G.Ek1, I.Izahat3, I.Izahat4 FROM tlvkc AS C "
                     "LEFT JOIN tlvkx AS I ON C.EVRAK = I.Evrak "
                     "LEFT JOIN tlvkg AS G ON C.EVRAK = G.EvrakNo "
                     "WHERE C.EVRAK = :OEvrak LIMIT 1"),
      {{":OEvrak", number}}, doing);
  Slip& s = out.slip;
  const bool header = q.next();
  // Without a header but with rows, the number is taken as another kind of document, not an empty
  // slip.
  if (!header && out.fingerprint.none()) {  // an issued number without rows: an empty slip
    s.ENo = number;
    return out;
  }
  // Covers both a header of another type and rows with no header. `s.ENo` stays unset here, which
  // the screen uses to drop the fingerprint.
  if (!header || col::text(q, 0) != QLatin1String("8")) {
    out.refusal = Refusal::error(slipmsg::otherKind);
    out.failure = SlipLoaded::Failure::OtherKind;
    return out;
  }
  out.found = true;
  s.ENo = number;
  s.ETarih = col::date(q, 1);
  s.Makine = col::text(q, 2);
  s.EdOnay = col::text(q, 3);
  s.USER_ID = col::text(q, 4);
  s.Edit1 = col::text(q, 5);
  s.Edit2 = col::text(q, 6);
  s.Edit3 = col::text(q, 7);
  s.Edit4 = col::text(q, 8);
  s.EditIz1 = col::text(q, 9);
  s.EditIz2 = col::text(q, 10);
  // The header query is finished before readHalves issues its own queries on the same connection.
  q.finish();
  readHalves(c, number, s, doing);
  // The group quantities stored in tlvks are replaced by the sums of the lines that were read.
  recomputeGroups(s);
  return out;
}

// Fields are named as the slip window's fields are, which is how a posted slip names them too.
MaybeRefusal checkComplete(const Slip& s) {
  // Checks presence first, in field order, and reports only the first missing field.
  for (const auto& [given, field] :
       {std::pair{s.ETarih.isValid(), "ETarih"}, std::pair{s.CTarih.isValid(), "CTarih"},
        std::pair{s.GTarih.isValid(), "GTarih"}, std::pair{!s.Makine.isEmpty(), "Makine"}}) {
    if (!given) {
      return Refusal{slipmsg::incompleteCaption,
                     aboutField({}, QLatin1String(field), slipmsg::incomplete), false};
    }
  }
  for (const auto& [date, field, label] :
       {std::tuple{&s.ETarih, "ETarih", "Evrak tarihi"},
        std::tuple{&s.CTarih, "CTarih", "İmalata verilme tarihi"},
        std::tuple{&s.GTarih, "GTarih", "İmal edilme tarihi"}}) {
    // Valid dates that storableDate rejects are refused separately, naming the field's label.
    if (!storableDate(*date)) {
      return Refusal::error(aboutField(
          {}, QLatin1String(field), QStringLiteral("%1 geçersiz.").arg(QString::fromUtf8(label))));
    }
  }
  // Each text is measured against the column it is written to by insertRows; the first too-long
  // text is refused.
  for (const auto& [table, column, field, value] :
       {std::tuple{"tlvkc", "DVZ", "Makine", &s.Makine},
        std::tuple{"tlvkx", "Izahat3", "EditIz1", &s.EditIz1},
        std::tuple{"tlvkx", "Izahat4", "EditIz2", &s.EditIz2},
        std::tuple{"tlvkg", "Adres1", "Edit1", &s.Edit1},
        std::tuple{"tlvkg", "Adres2", "Edit2", &s.Edit2},
        std::tuple{"tlvkg", "Adres3", "Edit3", &s.Edit3},
        std::tuple{"tlvkg", "Ek1", "Edit4", &s.Edit4}}) {
    if (auto r = textRefusal(textProblem(QLatin1String(table), QLatin1String(column),
                                         QLatin1String(field), *value))) {
      return r;
    }
  }
  // The consumed half is checked first, so its problems are reported before the produced half's.
  if (auto r = checkHalf(s.consumed, QStringLiteral("İmalata verilenler"), QStringLiteral("CikG"),
                         QStringLiteral("Cikis"))) {
    return r;
  }
  return checkHalf(s.produced, QStringLiteral("İmal edilenler"), QStringLiteral("GirG"),
                   QStringLiteral("Giris"));
}

std::optional<double> consumedGroupCost(Connection& c, const QString& group, const QDate& until,
                                        qint64 slipNumber) {
  // A slip not yet numbered has no rows of its own to leave out; openings numbered 0 or below
  // stay in every history.
  Params params = {{":gkodu", group}, {":ktarih", until}};
  QString own;
  if (slipNumber >= 1) {
    own = QStringLiteral(" AND EvrakNo <> :kevrak");
    params.emplace_back(QStringLiteral(":kevrak"), slipNumber);
  }
  QSqlQuery q = c.exec(QStringLiteral("SELECT EvrakTip, EvrakNo, Fiyat, Giris, Cikis, Indirim "
                                      "FROM tlvks WHERE GrupKodu = :gkodu AND Tarih <= :ktarih") +
                           own + QStringLiteral(" ORDER BY ") + QLatin1String(stock::kHistoryOrder),
                       params, QStringLiteral("%1 grubunun maliyeti hesaplanırken").arg(group));
  // Feeds every movement, in history order, to a running average built with the production rules.
  // `m` is reused, so each row overwrites every field it sets.
  RunningAverageCost walk(CostRules::production());
  Movement m;
  m.GrupKodu = group;
  while (q.next()) {
    m.EvrakTip = col::text(q, 0);
    m.EvrakNo = col::whole(q, 1);
    m.Fiyat = col::number(q, 2);
    m.Giris = col::number(q, 3);
    m.Cikis = col::number(q, 4);
    m.Indirim = col::number(q, 5);
    walk.add(m);
  }
  // Without a valid running state there is no cost, and priceSlip falls back to a token price.
  if (!walk.state().valid()) return std::nullopt;
  return static_cast<double>(walk.state().P);
}

void priceSlip(Connection& c, Slip& s, double machinePrice) {
  // An empty or "0" state becomes "1" before pricing. Any consumed group without a cost sets it
  // back to "0", even a state of "X".
  if (s.EdOnay.isEmpty() || s.EdOnay == QLatin1String("0")) s.EdOnay = QStringLiteral("1");
  recomputeGroups(s);
  double consumedValue = 0;
  for (SlipGroup& g : s.consumed.groups) {
    if (const auto cost = consumedGroupCost(c, g.GrupKodu, s.CTarih, s.ENo)) {
      g.Fiyat = *cost;
    } else {
      // The token price 0.001 keeps the group valued and marks the slip unfinished through EdOnay
      // "0".
      g.Fiyat = 0.001;
      s.EdOnay = QStringLiteral("0");
    }
    // Sums price times quantity over consumed groups. For example, 10 at 3 plus 5 at 4 gives 50.
    consumedValue += g.Fiyat * g.Miktar;
  }
  double producedQuantity = 0;
  for (const SlipGroup& g : s.produced.groups) producedQuantity += g.Miktar;
  // With no consumed value or no produced quantity, the produced prices stay as they were in the
  // slip.
  if (consumedValue < kSmall || producedQuantity < kSmall) return;
  for (SlipGroup& g : s.produced.groups) {
    // Each produced group gets the same unit cost. 50 consumed over 25 produced, with machine
    // price 0.5, gives 2 + 0.5 = 2.5. Groups with no quantity get 0.
    g.Fiyat = g.Miktar > kSmall ? consumedValue / producedQuantity + machinePrice : 0;
  }
}

Fingerprint saveSlip(Connection& c, Slip& slip, const QString& userId, const QString& stockCurrency,
                     std::optional<Fingerprint> loaded) {
  // `slip` is written only after the save succeeds. On an exception it keeps what was typed.
  Slip s = slip;
  const Slip edited = slip;
  // The unit of the slip under `number`: a number seen empty, and found so again under the lock,
  // has nothing to delete.
  auto unit = [&](qint64 number, bool fresh) {
    const QString doing = QStringLiteral("İmalat fişi %1 kaydedilirken").arg(number);
    // The unit may run several times, so each run starts again from the edited copy.
    DocumentSave save{documentLockKey(number), doing, [&, number, fresh, doing] {
                        // Priced inside the unit, again on every retry, so that the prices stored
                        // are those of the history the unit saw.
                        s = edited;
                        s.ENo = number;
                        const auto machine = findMachine(c, s.Makine);
                        priceSlip(c, s, machine ? machine->MakFiyat : 0.0);
                        numberRows(s);
                        // A number seen empty has no old rows. Any other number's rows are deleted
                        // and written again whole.
                        if (!fresh) documents::deleteRows(c, number, doing);
                        insertRows(c, s, userId, stockCurrency, doing);
                      }};
    save.rows = documentRows(number);
    save.subject = QStringLiteral("%1 numaralı imalat fişi").arg(number);
    // Post does not keep what it wrote; a screen does.
    save.answersWritten = loaded.has_value();
    return save;
  };
  Fingerprint written;
  // An unnumbered slip takes one new number and counts as fresh.
  if (edited.ENo < 1) {
    written = saveUnderNewNumbers(c, 1, [&](qint64 first) { return unit(first, true); });
  } else {
    // An existing number is fresh only when the load found no rows. The loaded fingerprint lets
    // saveDocument refuse if the rows changed since.
    DocumentSave save = unit(edited.ENo, loaded && loaded->none());
    save.loaded = loaded;
    save.answersWritten = true;
    written = saveDocument(c, save);
  }
  s.USER_ID = userId;
  // The caller gets the priced, renumbered copy, including the number the unit ran with.
  slip = std::move(s);
  return written;
}

void removeSlip(Connection& c, qint64 number, std::optional<Fingerprint> loaded) {
  documents::remove(c, number, loaded);
}

// Balances are summed over every slip's lines for the group, with no date limit. Products without
// a tlvkp row are left out by the inner join.
std::vector<DepotPiece> depotPieces(Connection& c, const QString& group) {
  std::vector<DepotPiece> out;
  QSqlQuery q = c.exec(
      QStringLiteral("SELECT D.UrunKodu, MAX(P.BirimMik), MAX(P.Tm1), SUM(D.Giris), SUM(D.Cikis) "
                     "FROM tlvkd AS D INNER JOIN tlvkp AS P ON D.GrupKodu = P.GrupKodu AND "
                     "D.UrunKodu = P.UrunKodu WHERE D.GrupKodu = :FIlkHes "
                     "GROUP BY D.UrunKodu ORDER BY D.UrunKodu"),
      {{":FIlkHes", group}}, QStringLiteral("%1 grubunun depo mevcudu okunurken").arg(group));
  while (q.next()) {
    const double in = col::number(q, 3);
    const double outQ = col::number(q, 4);
    // Only products with more in than out are offered. In 10 and out 4 give 6 available pieces.
    if (!(in > outQ)) continue;
    DepotPiece p;
    p.DepKodu = col::text(q, 0);
    p.BirimMik = col::number(q, 1);
    // Tm1 is shown as text in the length column.
    p.Boy = QString::number(col::number(q, 2));
    p.MevAd = in - outQ;
    out.push_back(std::move(p));
  }
  return out;
}

// Pieces with nothing to take out (CikAd 0) give no line. Each other piece becomes an approved
// line in `group`, dated `date`, whose pieces are CikAd.
std::vector<SlipLine> linesFromPieces(const QString& group, const QDate& date,
                                      const std::vector<DepotPiece>& pieces) {
  std::vector<SlipLine> out;
  for (const DepotPiece& p : pieces) {
    if (p.CikAd == 0) continue;
    SlipLine l;
    l.GrupKodu = group;
    l.UrunKodu = p.DepKodu;
    l.BirimMik = p.BirimMik;
    l.Tarih = date;
    l.Sevk = date;
    l.Onay = QStringLiteral("E");
    l.Adet = p.CikAd;
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace tolvek::production
