// The stock opening balance of one group: its group row (number 0) and one depot row per product,
// dated on the company opening date.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"
#include "stock/Stock.h"

namespace tolvek {

class Connection;
class TDM;

// One product of the opening's list.
struct OpeningLine {
  QString DepKodu;      // the product code
  double BirimMik = 0;  // the product's unit quantity (0 when its card is gone)
  double MevAd = 0;     // pieces
  double MevMik() const { return MevAd * BirimMik; }
};

struct StockOpening {
  QString group;
  QDate date;          // the company opening date
  double GFiyat = 0;   // unit price, stored with 2 decimals
  double GToplam = 0;  // group quantity, stored with 3 decimals
  std::vector<OpeningLine> lines;
};

namespace stock {

// Message texts of the opening window.
namespace openingMsg {
inline const QString periodClosed =
    QStringLiteral("Dönem Kapatıldı. Bu işlemi için yetkiniz yok !");
inline const QString noRight = QStringLiteral("Bu işlemi için yetkiniz yok !");
inline const QString duplicate = QStringLiteral("Mükerrer Ürün Kaydı Girilemez !");
inline const QString notOfGroup = QStringLiteral("Seçilen ürün bu gruba ait değil !");
inline const QString saved = QStringLiteral("Kayıt Yapıldı !");
inline const QString removed = QStringLiteral("Devir Kayıtları Silindi !");
}  // namespace openingMsg

// CToplam: the depot total of the list in group units.
double openingDepotTotal(const std::vector<OpeningLine>& lines);

// Whether a save writes rows (CToplam or GToplam at least 0.001) or only deletes the old ones.
bool openingWritesRows(const StockOpening& opening);

// The save's rules for the session: the period lock, then position 1 of the rights above '2';
// then a company opening date to date the rows with.
MaybeRefusal checkOpening(const TDM& dm);

// Stock is brought in, never owed: a negative price, quantity or piece count is refused, and so is
// one too large to be kept to the cent.
MaybeRefusal checkOpeningValues(const StockOpening& opening);

// Adds the chooser's product to the list with 1 piece. Nothing is added for no answer or an answer
// without a product; a product of another group or one already listed is refused.
MaybeRefusal addOpeningLine(std::vector<OpeningLine>& lines, const QString& group,
                            const std::optional<ProductChoice>& chosen);

// The group's opening depot rows with their products' unit quantities, by product code.
std::vector<OpeningLine> openingLines(Connection& connection, const QString& group);
// The stored opening: its price, quantity and lines; zeros and no lines when there is none.
StockOpening storedOpening(Connection& connection, const QString& group);

// The group's opening rows of both tables as stored, for a save to compare.
Fingerprint openingFingerprint(Connection& connection, const QString& group);

// Deletes the group's opening rows of both tables and, when openingWritesRows, writes the group row
// and one depot row per line, in one unit of work. Refused with ChangedElsewhere, nothing written,
// when the rows stored are no longer those `loaded` (the screen's fingerprint); answers the
// fingerprint of what was written.
Fingerprint saveOpening(Connection& connection, const StockOpening& opening,
                        std::optional<Fingerprint> loaded = std::nullopt);

}  // namespace stock
}  // namespace tolvek
