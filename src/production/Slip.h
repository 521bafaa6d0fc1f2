// A production slip (document type "8"): what one machine was given and what it produced, as
// groups with the product pieces under them, kept whole in memory while it is edited and written
// back to its five tables as one unit.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"
#include "documents/DocumentMessages.h"

namespace tolvek {

class Connection;
class TDM;

// One group row of a half: its quantity in the group's unit is always the sum of its lines.
struct SlipGroup {
  QString GrupKodu;
  QDate Tarih{};
  qint64 Sira = 0;
  double Fiyat = 0;
  double Miktar = 0;  // Cikis of a consumed group, Giris of a produced one
  QString Tanim{};    // the group's name
};

// One product line of a half, in pieces.
struct SlipLine {
  QString GrupKodu;
  QString UrunKodu;
  QDate Tarih;
  qint64 Sira = 0;
  double Adet = 0;  // Cikis of a consumed line, Giris of a produced one
  QString Onay = QStringLiteral("E");
  QDate Sevk;
  double BirimMik = 0;
  QString Tanim;  // the product's name

  double Miktar() const { return Adet * BirimMik; }
};

struct SlipHalf {
  std::vector<SlipGroup> groups;
  std::vector<SlipLine> lines;
};

struct Slip {
  qint64 ENo = 0;
  QDate ETarih;
  QString Makine;
  QString EdOnay;
  QString EditIz1, EditIz2;     // explanations (tlvkx Izahat3, Izahat4)
  QString Edit1, Edit2, Edit3;  // free text (tlvkg Adres1..3)
  QString Edit4;                // tlvkg Ek1
  QDate CTarih;                 // the goods given to production
  QDate GTarih;                 // the goods produced
  SlipHalf consumed;            // CikG, CikD
  SlipHalf produced;            // GirG, GirD
  QString USER_ID;
};

namespace production {

// The slip's messages, one definition each.
namespace slipmsg {
inline const QString& refused = msg::notPermitted;
inline const QString periodClosed =
    QStringLiteral("Kayıtlar Kapatıldı. Bu işlem için yetkiniz yok !");
inline const QString locked = QStringLiteral("Kayıtlar Kilitli. Bu işlem için yetkiniz yok !");
inline const QString numberTooLarge = QStringLiteral("Evrak no büyük !");
inline const QString otherKind = QStringLiteral("Farklı tipte evrak mevcut!");
inline const QString incomplete = QStringLiteral("Eksil Bilgi ... Kayıt Yapılamaz !");
inline const QString incompleteCaption = QStringLiteral("K A Y I T   H A T A S I");
inline const QString linesFirst = QStringLiteral("Önce depo çıkışlarını iptal edin !");
inline const QString groupTwice =
    QStringLiteral("Bu grup bu bölümde zaten var; miktarı iki kez sayılırdı.");
inline const QString confirmDelete = QStringLiteral("Mevcut belge silinsin mi ?");
inline const QString confirmDeleteCaption = QStringLiteral("D i k k a t  !");
inline const QString& deleted = msg::deleted;
inline const QString& deleteFailed = docmsg::deleteFailed;
inline const QString noPieces = QStringLiteral("Toplam Ürün Miktarı Yok ! ");
}  // namespace slipmsg

// What the slip's access table guards.
enum class SlipAction {
  NewSlip,     // " Yeni Evrak "
  Read,        // " Fiş Oku "
  Edit,        // " Kaydet " and picking groups and lines
  Delete,      // " Kayıt Sil "
  DepotStock,  // " Depo mevcudu gör "
};
// The refusal of `action` for the session, tested in the table's order (period, lock, rights);
// nothing when allowed. Refusals are warnings ("U Y A R I").
MaybeRefusal checkAccess(SlipAction action, const TDM& dm, bool locked);

// A slip counts as locked while the period is closed or it is closed ("X").
bool isLocked(const Slip& slip, bool periodClosed);

// A new slip after `previous`: no number, no rows or texts, dated `today`; the consumption and
// production dates, the machine and the state stay as they were.
Slip newSlip(const Slip& previous, const QDate& today);

// Σ Miktar of the half's lines of `group`.
double groupQuantity(const SlipHalf& half, const QString& group);
// Every group's quantity set to the sum of its lines.
void recomputeGroups(Slip& slip);

// Puts `code` into group row `row` of the half; refused when another row of the half has that
// group already (its lines would be counted twice), or when the row has lines already.
MaybeRefusal setGroup(SlipHalf& half, std::size_t row, const QString& code);
// Removes group row `row` and every line of its group.
void removeGroup(SlipHalf& half, std::size_t row);

// The date rules after a change: document date ≤ consumption date ≤ production date.
void consumptionDateChanged(Slip& slip);
void productionDateChanged(Slip& slip);

struct SlipLoaded {
  enum class Failure { None, NumberTooLarge, OtherKind };
  Slip slip;  // the stored slip, or an empty one numbered N (a free number), or an empty one
  MaybeRefusal refusal;  // "Evrak no büyük !" / "Farklı tipte evrak mevcut!" (errors, "H A T A")
  Failure failure = Failure::None;
  bool found = false;
  // The stored rows of the number as they were read, for the save and the delete to compare.
  Fingerprint fingerprint;
};
// Reads slip N. `previous` gives what an empty slip keeps (see newSlip). Group names, product
// names and unit quantities come from the cards as they are now.
// `checkCounter` false reads a number above the counter too (a slip chosen from a list).
SlipLoaded loadSlip(Connection& connection, qint64 number, const Slip& previous, const QDate& today,
                    bool checkCounter = true);

// The save's own tests after the access table: the dates and the machine are all given, then
// what the tables cannot hold as it is (texts too long, dates out of range, no line at all).
MaybeRefusal checkComplete(const Slip& slip);

// The price every consumed group gets: the running average cost of its history up to the
// consumption date in history order, the slip's own rows left out. Nothing when the history runs
// negative or the cost stays below 0.001.
std::optional<double> consumedGroupCost(Connection& connection, const QString& group,
                                        const QDate& until, qint64 slipNumber);

// Prices the slip as the save does: an empty or "0" state becomes "1"; each consumed group at
// its cost, 0.001 and state "0" when it has none; each produced group at consumed value ÷
// produced quantity + `machinePrice` when both totals are at least 0.0009, else left alone.
void priceSlip(Connection& connection, Slip& slip, double machinePrice);

// Saves the slip as one unit: a number taken when it has none, priced (the machine price is the
// slip machine's per-minute price now, 0 when it has no card), every row of its number replaced.
// Throws on failure, leaving the stored slip as it was: ChangedElsewhere when the rows stored
// are no longer those `loaded` (the screen's fingerprint); without `loaded` whatever is stored is
// replaced. Answers the fingerprint of what was written.
Fingerprint saveSlip(Connection& connection, Slip& slip, const QString& userId,
                     const QString& stockCurrency,
                     std::optional<Fingerprint> loaded = std::nullopt);

// Deletes every row of the number as one unit; refused as `saveSlip` is when `loaded` is given.
void removeSlip(Connection& connection, qint64 number,
                std::optional<Fingerprint> loaded = std::nullopt);

// The depot chooser's rows: the products of the group with pieces in stock over all dates.
struct DepotPiece {
  QString DepKodu;
  QString Boy;  // the card's Tm1
  double BirimMik = 0;
  double MevAd = 0;  // pieces in stock
  double MevMik() const { return MevAd * BirimMik; }
  double CikAd = 0;  // typed: pieces to give to production
};
std::vector<DepotPiece> depotPieces(Connection& connection, const QString& group);
// The consumed lines the chooser appends for the rows with pieces typed.
std::vector<SlipLine> linesFromPieces(const QString& group, const QDate& date,
                                      const std::vector<DepotPiece>& pieces);

}  // namespace production

}  // namespace tolvek
